#pragma once
// The story's pictures. Looks (resources.tsv's last column), all "story:NAME":
//   story:frame     the dark wooden frame round the picture window, gold-edged
//   story:button    a round gold button with its sign (pause bars, play triangle, next
//                   arrows, close cross); the state word sets plain, lighter or pressed
//   story:sky, story:bridge, story:rail, story:egg      View 1: night sky with moon and
//                   hills, a wooden bridge and its railing, the glowing egg falling
//   story:book      View 2: an open book on the table (its text is drawn over it)
//   story:kitchen, story:hatch   View 3: the kitchen with a nest, the egg hatching
//   story:shelf, story:hop       View 4: shelves with jars, the little dragon hopping
//   story:cafe, story:wall, story:walk   View 5: the café room, the counter in front, the
//                   dragon walking
//   story:hall, story:counter, story:mage, story:dino, story:crowd   the end: the festive
//                   hall, the counter with cakes, the mage speaking and bowing, the dragon
//                   (idle, then flying), the guests clapping

#include "tools/content/Canvas.h"
#include "tools/content/ResourceList.h"

// True when the look is one of the above; `out` then holds the picture.
bool DrawStoryPicture(const ResourceSpec& spec, int frame, int frameCount, Canvas& out);
