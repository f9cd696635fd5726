#pragma once
// The tip overlay's pictures. Looks (resources.tsv's last column):
//   tutorial:frame   a piece of the tip box, named by its path (TopLeft ... BottomRight):
//                    a cream card with a rounded dark-brown rim and a thin gold inner line;
//                    the edge and centre pieces stretch without seams
//   tutorial:arrow   a fat golden arrow pointing up, with a dark outline

#include "tools/content/Canvas.h"
#include "tools/content/ResourceList.h"

// True when the look is one of the above; `out` then holds the picture.
bool DrawTutorialPicture(const ResourceSpec& spec, Canvas& out);
