#pragma once
// Pictures of the dishes and what the hand and the café's decorations show, in the
// generator's style: flat fills, a dark outline, one highlight. Looks (the list's last
// column), colon-separated:
//   dish:tier:FORM:GLAZE   a cake layer seen from above the front, FORM ring, star or wave,
//                          GLAZE dough, choco, jam, milk or burnt
//   dish:sesametop         sesame seeds strewn over a layer's top
//   dish:ADDITION[:dark]   cherry, lemon, sesame, strawberry, nut or parasol, as carried or
//                          set on a dish (a dark cherry for light glazes)
//   dish:glass:LIQUID      a tumbler, empty or with water, cola or champ
//   dish:rainbow           the Lighting spell's arc, shimmering along the frames
//   dish:sparkle           the Sparkling spell's twinkling stars (white, the game tints them)
//   hand:ANIMATION         the gloved hand cursor, ANIMATION the pose's number 0..11; its
//                          pointing tip stands where the pose puts the pointer
//   trail                  a small star of the spell trail, coloured by its place in the run
//   decor:lamp, decor:flame, decor:bird, decor:logo   the aroma lamp and its flickering
//                          tea-light flame, the bird singing in its cage, the neon sign
//   tip:left, tip:centre, tip:right   the three pieces of the hint bubble

#include <string>

#include "tools/content/Canvas.h"
#include "tools/content/ResourceList.h"

// True for the looks above.
bool IsKitchenLook(const std::string& look);
// Picture `frame` of `frameCount` of an entry with one of those looks.
Canvas DrawKitchenPicture(const ResourceSpec& spec, int frame, int frameCount);
