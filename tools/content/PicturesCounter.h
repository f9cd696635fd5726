#pragma once
// Pictures of the counter's assembly and stock plates, the spell scroll with the glow of a
// chosen rune, and the dragon's poses and animations.
// Looks (the list's last column):
//   plate:assembly, plate:stock   a plate seen from the front, a little from above
//   scroll                        the spell list: a parchment scroll that sways with its
//                                 frames, three slots where the runes lie
//   glow:SPELL                    the halo alone around a chosen rune (SPELL lighting,
//                                 trembling, sparkling); "halo:SPELL" in Pictures draws the
//                                 rune's sign over it
//   dragon:ANIMATION              a frame of the dragon's animation (Front, Left, Right for
//                                 the still poses, else the animation's name)

#include <string>

#include "tools/content/Canvas.h"
#include "tools/content/ResourceList.h"

// Draws the entry's picture when its look is one of the above; false leaves the canvas alone.
bool DrawCounterPicture(Canvas& canvas, const ResourceSpec& spec, int frame, int frameCount);

// The halo around a glowing rune of the spell (lighting, trembling, sparkling).
void DrawRuneHalo(Canvas& canvas, const std::string& spell);
