#pragma once
// The display mode the engine chose, kept once for every layer: the engine's start-up writes
// it, scenes, panels and components lay themselves out from it. Zero until a mode is chosen.

#include <cstdint>

inline std::uint16_t ScreenWidth = 0;
inline std::uint16_t ScreenHeight = 0;
// 1 in the 1280x800 mode; positions made for it shift left (and sometimes up) otherwise.
inline std::uint8_t WideMode = 0;
