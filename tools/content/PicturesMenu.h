#pragma once
// The pictures of the menu, the loading screen, the logos and the bottom panel. Looks
// (resources.tsv's last column), all "menu:" and a name:
//   castle        the menu's background: the castle on its hill at dawn; a run of frames
//                 brightens the sky, raises the sun and puts the windows' lamps out
//   flag          the pennant on the keep's pole, waving along the run
//   carrier       the little green dragon that carries the small page: flying in, landing,
//                 hovering with the page in its claws, grabbing it and flying off; the
//                 claws sit where the page's top is in each picture
//   rod, rodhole, page, pageedge   the small page: its wooden top rod (with the slot the
//                 claws grip through), its body (even from top to bottom, for stretching)
//                 and its lower edge; rod also serves the big page's top and bottom
//   rule          a gilt line between the rows of a page
//   check         a check box by its state word (Dsbl, Norm, Over, Down, Selected)
//   groove, knob  the slider's track and its knob by state word
//   arrow         the menu's pointer
//   sky, rays, emblem, dragon, trough, fillleft, fillmid, fillright   the loading screen:
//                 its sky, the turning sunburst, the café's emblem, the big dragon, the
//                 bar's trough and the pieces of its green fill
//   splash, maker the full-screen product logo and the maker's logo
//   bar, button   the bottom panel's shelf and its plaques by state word
//   gauge, gaugefill, socket   the bottom panel's progress trough, its fill and a socket
//   plus          the money's plus sign

#include "tools/content/Canvas.h"
#include "tools/content/ResourceList.h"

// True when the look is one of the above; `out` then holds the picture.
bool DrawMenuPicture(const ResourceSpec& spec, int frame, int frameCount, Canvas& out);
