#pragma once
// The pictures of the counter's customers and their parts: each character drawn from the
// waist up in its own shape and colours, its pose and mood taken from the animation's name
// and the frame; the order bubble in the weather of its mood; the tray; the witch's
// conjured items. Looks (resources.tsv's last column):
//   customer      a character's frame; the character and the animation come from the path
//   cloud         a frame of the order bubble; the mood comes from the path
//   tray          the tray the served items stand on
//   witchitem     a frame of the witch's conjured item (apple, book, frog or pot)

#include <string>

#include "tools/content/Canvas.h"

// False when the look is none of the above; the canvas is then untouched.
bool DrawCustomerLook(Canvas& c, const std::string& look, const std::string& path, int frame,
                      int frameCount);
