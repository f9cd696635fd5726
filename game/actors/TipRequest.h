#pragma once
// How a kitchen object asks for a hint at the pointer when it refuses a click: the scene
// hands each object the hint bubble's ShowTip through this, so the objects need not know
// which bubble shows it (and tests can listen in).

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>

#include "game/actors/CCOTip.h"

using TipRequest = std::function<void(float x, float y, std::int32_t first,
                                      std::span<const std::int32_t> candidates)>;

// Asks for the hint when someone listens; nothing otherwise.
inline void RequestTip(const TipRequest& request, float x, float y, std::int32_t first,
                       std::initializer_list<std::int32_t> candidates) {
    if (request)
        request(x, y, first, std::span<const std::int32_t>(candidates.begin(), candidates.size()));
}

// The request that shows the hint in `tip`, which must outlive the objects that hold it.
inline TipRequest TipTo(CCOTip& tip) {
    return [&tip](float x, float y, std::int32_t first, std::span<const std::int32_t> candidates) {
        tip.ShowTip(x, y, first, candidates);
    };
}
