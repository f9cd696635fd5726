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

// One pose of the little green dragon, drawn around its feet (the kitchen's and the
// lesson's dragon are one).
struct DragonPose {
    double ax = 50, ay = 116;  // the point between its feet, in the picture
    double facing = 0;         // -1 left, 0 front, 1 right (between: turning)
    double lean = 0;           // forward along the facing, as in a run
    double step = 0;           // phase of the legs while running (radians)
    bool running = false;
    double sit = 0;    // 0 standing .. 1 seated
    double wings = 0;  // -1 down .. 1 up
    bool flying = false;
    double mouth = 0;      // 0 shut .. 1 wide open
    double flame = 0;      // length of the fire, 0..1
    double armUp = 0;      // the right arm: 0 down, 1 raised behind the head, -1 thrown forward
    bool holding = false;  // an addition in the raised paw
    bool food = false;     // a morsel at the mouth
    double bob = 0;        // the head's nod, pixels
};

void DrawDragonPose(Canvas& canvas, const DragonPose& pose);

// The halo around a glowing rune of the spell (lighting, trembling, sparkling).
void DrawRuneHalo(Canvas& canvas, const std::string& spell);
