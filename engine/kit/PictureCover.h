#pragma once
// What of a picture shows on screen and what of it hides what lies under it, found once when
// it is decoded, and a quad of the picture cut to that: the part of the quad over texels that
// are all see-through is left out, and the part over texels that are all opaque can be drawn
// without blending. Pictures with wide see-through borders (a counter whose upper part is
// empty, a lamp in a large frame) then cost only what they show.

#include <cstdint>

#include "engine/kit/Kit.h"

// Texels [x0, x1) x [y0, y1) of a picture.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    double Area() const { return Empty() ? 0 : double(x1 - x0) * double(y1 - y0); }
};

struct PictureCover {
    TexelRect visible;  // every texel outside has alpha 0
    TexelRect opaque;   // every texel inside has full alpha (a large such rectangle)
};

// The cover of A8R8G8B8 words, rows of `stride` words; `alphaMask` selects the alpha bits.
PictureCover FindCover(const std::uint32_t* pixels, int width, int height, int stride,
                       std::uint32_t alphaMask = 0xFF000000u);

// How a quad may be cut: `wholePixels` when the renderer draws on unscaled pixels, where an
// upright 1:1 quad on whole pixels is copied texel for texel; other upright quads are left
// whole (a scaled copy of a part may round otherwise than that of the whole).
struct CoverCut {
    int count = 0;        // pieces; 0 when the quad shows nothing
    KitQuad pieces[5];    // in no particular order: they do not overlap
    bool opaque[5] = {};  // the piece lies over opaque texels only
};

// The pieces of `quad` of a picture of that size and cover: the quad itself when it cannot
// be cut or cutting spares nothing. A pixel left out or drawn unblended would show the same
// as before: a texel's neighbours that filtering reads are kept with it.
CoverCut CutToCover(const KitQuad& quad, int width, int height, const PictureCover& cover,
                    bool wholePixels);
// A quad cut to what of it stays seen when the whole screen pixels `hidden` are drawn over
// with something opaque later, where they hide a band along one of its sides (the
// background behind a counter): false when they hide all of it. Only quads that CutToCover
// would cut (of a picture of that size) and upright quads of no picture on whole pixels are
// cut; others are left as they are.
bool LeaveOutHidden(KitQuad& quad, int width, int height, const TexelRect& hidden);
// Whether every texel that drawing the quad reads is opaque (its coordinates lie within the
// cover's opaque rectangle, less the texels whose neighbours are not).
bool OverOpaque(const KitQuad& quad, int width, int height, const PictureCover& cover);
