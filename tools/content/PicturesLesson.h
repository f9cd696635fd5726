#pragma once
// The dragon lesson's pictures. Looks (resources.tsv's last column), all "lesson:":
//   back          the meadow behind the café under a blue sky, where the lesson is played
//   item          a falling addition or the brick, by the path's last word
//   dragon        the little green dragon, facing by the path (Left/Right), its frames
//                 bobbing; the take frames raise its paws, Bricked slumps it, dazed
//   start         a frame of the start panel's little film, by the path's number: five
//                 scenes of ten frames (waiting, running, a catch, a brick, a happy jump)
//   border        the start panel's wooden frame around the film, open inside

#include "tools/content/Canvas.h"
#include "tools/content/ResourceList.h"

// True when the look is one of the above; `out` then holds the picture.
bool DrawLessonPicture(const ResourceSpec& spec, int frame, int frameCount, Canvas& out);
