#pragma once
// Which of the two display modes the game opens in, and whether as a window or full screen,
// from the desktop size and the window decoration sizes.

#include <cstdint>

#include "engine/kit/Kit.h"

// A window with a client area of w x h fits the desktop with its frame and caption; the sums
// are taken in 16 bits.
bool WindowFits(std::uint16_t w, std::uint16_t h, const KitDesktopMetrics& metrics);

// Width over height above 1.5.
bool IsWideDesktop(const KitDesktopMetrics& metrics);

struct DisplayModeChoice {
    bool ok = false;  // false: no mode was given
    std::uint16_t width = 0, height = 0;
    bool wide = false;        // the second mode
    bool fullscreen = false;  // full screen, else a window
};

// Mode 1 is width1 x height1, mode 2 width2 x height2; a mode with a 0 is not given.
DisplayModeChoice ChooseDisplayMode(std::uint16_t width1, std::uint16_t height1,
                                    std::uint16_t width2, std::uint16_t height2,
                                    bool fullscreenAsked, const KitDesktopMetrics& metrics);
