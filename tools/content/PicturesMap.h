#pragma once
// The levels map's pictures. Looks (resources.tsv's last column):
//   map:back                  the map: parchment with the café's warm corner, the garden and
//                             the night town, a river, and the road through every level
//   map:cafe, map:garden, map:town   a location's animated picture (smoke, fountain, lights)
//   map:level                 a level button by its path: open (a cream stone with a blue
//                             rim), locked (grey with a padlock), passed (a silver medal on a
//                             blue ribbon), gold (a gold medal on a red ribbon); spell levels
//                             are star-shaped; the state word (Dsbl, Norm, Over, Down) sets
//                             grey, plain, lighter or darker and pressed
//   map:ring, map:star        the glow around the next level
//   map:bird                  a bird seen from above on its leg (the path names the leg),
//                             flapping

#include <string>

#include "tools/content/Canvas.h"
#include "tools/content/ResourceList.h"

// True when the look is one of the above; `out` then holds the picture.
bool DrawMapPicture(const ResourceSpec& spec, int frame, int frameCount, Canvas& out);
