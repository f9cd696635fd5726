#pragma once
// The pointer as the engine loop read it this frame: position in screen pixels of the game
// picture (outside the screen while the pointer is outside the window) and the buttons
// held, left, middle, right. The loop writes them once a frame; components read them.

#include <cstdint>

inline float MouseX = 0;
inline float MouseY = 0;

enum MouseButtonIndex : int { MouseLeft = 0, MouseMiddle = 1, MouseRight = 2 };
inline std::uint8_t MouseButtons[3] = {0, 0, 0};
