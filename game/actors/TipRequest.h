#pragma once
// How a kitchen object asks for a hint at the pointer when it refuses a click: the scene
// hands each object the hint bubble's ShowTip through this, so the objects need not know
// which bubble shows it (and tests can listen in).

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>

using TipRequest = std::function<void(float x, float y, std::int32_t first,
                                      std::span<const std::int32_t> candidates)>;

// Asks for the hint when someone listens; nothing otherwise.
inline void RequestTip(const TipRequest& request, float x, float y, std::int32_t first,
                       std::initializer_list<std::int32_t> candidates) {
    if (request)
        request(x, y, first, std::span<const std::int32_t>(candidates.begin(), candidates.size()));
}
