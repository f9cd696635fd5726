#pragma once
// The shop's pictures. Looks (resources.tsv's last column):
//   shop:back            the shop wall: warm wood panelling with three shelves, one per row
//                        of zones, and a counter along the bottom
//   shop:item:LOOK       an item on its display card: the kitchen picture LOOK (a bottle on
//                        its dispenser, a glazing machine, a cake form, an addition, the bird,
//                        the aroma lamp, the neon sign, a plate or the dragon) standing on a
//                        cream card, a sparkle sweeping across it frame by frame
//   shop:lamp:blue       a step not owned: an unlit blue bulb
//   shop:lamp:green      a step owned: a lit green bulb with a glow
//   shop:border          the purchase window's gilded frame around the item picture

#include <functional>
#include <string>

#include "tools/content/Canvas.h"
#include "tools/content/ResourceList.h"

// Draws one picture of an entry with a look of its own kind.
using LookDrawer = std::function<Canvas(const ResourceSpec& spec)>;

// True when the look is one of the above; `out` then holds the picture. `drawLook` draws
// the kitchen pictures that the item cards show.
bool DrawShopPicture(const ResourceSpec& spec, int frame, int frameCount,
                     const LookDrawer& drawLook, Canvas& out);
