#pragma once
// Where the system pointer is relative to a window's client area, also while it is outside
// the window.

#include <SDL.h>

// Window pixels (not the game picture's); false when the position cannot be read.
bool PointerInWindowPixels(SDL_Window* window, int* x, int* y);
