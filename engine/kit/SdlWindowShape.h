#pragma once
// A window's outline: the rectangles of a region (client pixels) or, with none, the whole
// window. On X11 this is the shape extension's bounding shape of the window SDL made, which
// clips both what shows and where the pointer hits it.

#include <SDL.h>

#include "engine/kit/Kit.h"

// False when the window system has no window shapes (not X11, or no shape extension).
bool ShapeWindow(SDL_Window* window, const KitWindowRegion* region);
