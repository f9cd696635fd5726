#pragma once
// The game's own pointer image, which the player may choose over the system's.

#include "engine/ui/CKCImage.h"

// Moves `pointer` to the mouse and shows it while `active` (the scene or panel takes the
// player's input), the mouse is in the window and the drawn pointer is chosen; otherwise it
// is hidden, and the system's pointer shows while `active` without the drawn one.
void UpdateDrawnPointer(CKCImage& pointer, bool active);
