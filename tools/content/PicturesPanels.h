#pragma once
// The modal panels' pictures. Looks (resources.tsv's last column):
//   panel:top, panel:bottom   the wooden rollers at the ends of a panel's parchment
//   panel:middle              the parchment between them, stretched downwards: every row
//                             alike, darker and wood-railed at the sides
//   panel:line                a ribbon divider under a panel's title
//   panel:track               a slider's groove of dark wood
//   panel:knob                a slider's thumb: a round brass plaque; the state word of the
//                             path (Dsbl, Norm, Over, Down) sets grey, plain, lighter, darker
//   complete:cup              the result window's gold cup, a glint sweeping over it
//   complete:firework         a firework burst growing and fading over 16 frames; the type
//                             (the path's last digit) sets its colour

#include "tools/content/Canvas.h"
#include "tools/content/ResourceList.h"

// True when the look is one of the above; `out` then holds the picture.
bool DrawPanelPicture(const ResourceSpec& spec, int frame, int frameCount, Canvas& out);
