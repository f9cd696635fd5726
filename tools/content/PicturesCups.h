#pragma once
// The cups' pictures. Looks (resources.tsv's last column):
//   cups:back      the gallery: a cabinet lined with red velvet in a carved wooden frame,
//                  a velvet cushion at each of the twelve cup places
//   cups:small:K   cup K (0..11) standing alone, lit from the left
//   cups:big:K     cup K large, a gleam sweeping across it frame by frame
// Every cup has its own shape, metal and emblem, so no two look alike.

#include "tools/content/Canvas.h"
#include "tools/content/ResourceList.h"

// True when the look is one of the above; `out` then holds the picture.
bool DrawCupsPicture(const ResourceSpec& spec, int frame, int frameCount, Canvas& out);
