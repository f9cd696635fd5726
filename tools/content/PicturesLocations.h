#pragma once
// The pictures of the three locations behind the counter (the café, the garden, the night
// town), their animations, and the counter and kitchen art that every location shares.

#include <string>

#include "tools/content/Canvas.h"

// Draws picture `frame` of `frames` of the entry at `path` onto the canvas (its size is the
// entry's); false when the path is not one of these pictures.
bool DrawLocationPicture(Canvas& canvas, const std::string& path, int frame, int frames);
