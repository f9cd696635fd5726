#pragma once
// What of a picture shows on screen and what of it hides what lies under it, found row by row
// once when it is decoded, and a quad of the picture cut to that. A quad drawn 1:1 is cut into
// pieces over runs of rows: what lies over see-through texels only is left out, and what lies
// over opaque ones can be drawn without blending. A turned or scaled quad keeps its corners
// (a part of it may be mapped otherwise than the whole, by a texel at places on the software
// renderer) and is drawn within screen strips outside of which it shows nothing. Pictures
// with wide see-through parts (a counter whose upper part is empty, a lamp in a large frame,
// a cone of light) then cost only what they show.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/kit/Kit.h"

// Texels [x0, x1) x [y0, y1) of a picture.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    double Area() const { return Empty() ? 0 : double(x1 - x0) * double(y1 - y0); }
};

// Texels [x0, x1) of a row.
struct TexelSpan {
    int x0 = 0, x1 = 0;
    bool Empty() const { return x1 <= x0; }
    int Width() const { return Empty() ? 0 : x1 - x0; }
};

// One row of a picture: from its first texel that is not see-through to past its last, and
// its longest run of opaque texels.
struct CoverRow {
    std::int16_t shown0 = 0, shown1 = 0, opaque0 = 0, opaque1 = 0;
};

struct PictureCover {
    TexelRect visible;  // every texel outside has alpha 0
    // Of each row (shared: a cover is copied with every batch that draws its picture); none
    // for a picture that could not be read, which then shows all of itself, nothing opaque.
    std::shared_ptr<const std::vector<CoverRow>> rows;

    TexelSpan Shown(int y) const;
    TexelSpan Opaque(int y) const;
};

// The cover of A8R8G8B8 words, rows of `stride` words; `alphaMask` selects the alpha bits.
PictureCover FindCover(const std::uint32_t* pixels, int width, int height, int stride,
                       std::uint32_t alphaMask = 0xFF000000u);
// The cover of a picture opaque through and through.
PictureCover OpaqueCover(int width, int height);

// The pieces a quad is cut into, in no particular order (they do not overlap); none when the
// quad shows nothing.
struct CoverCut {
    std::vector<KitQuad> pieces;
    std::vector<bool> opaque;  // the piece lies over opaque texels only
};

// Cuts `quad` of a picture of that size and cover into `out`: the quad itself when it cannot
// be cut or cutting spares nothing. Only an upright copy texel for texel is cut, with
// `wholePixels` telling that the renderer draws on unscaled pixels. A pixel left out or drawn
// unblended shows the same as before: a texel's neighbours that filtering reads are kept with
// it.
void CutToCover(const KitQuad& quad, int width, int height, const PictureCover& cover,
                bool wholePixels, CoverCut& out);
// A quad cut to what of it stays seen when the whole screen pixels `hidden` are drawn over
// with something opaque later, where they hide a band along one of its sides (the
// background behind a counter): false when they hide all of it. Only quads that CutToCover
// would cut (of a picture of that size) and upright quads of no picture on whole pixels are
// cut; others are left as they are.
bool LeaveOutHidden(KitQuad& quad, int width, int height, const TexelRect& hidden);
// Whether every texel that drawing the quad reads is opaque.
bool OverOpaque(const KitQuad& quad, int width, int height, const PictureCover& cover);

// Screen pixels [x0, x1) x [y0, y1).
struct ScreenRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    double Area() const { return Empty() ? 0 : double(x1 - x0) * double(y1 - y0); }
};

// The strips of the screen within `bounds` (rows of pixels, each with its one span, none
// above another's pixels) outside of which a quad of the picture, drawn with its corners as
// they are, draws only see-through texels; any renderer maps a pixel within a texel or two of
// where the quad's corners put it. False (no strips) when the quad is not one upright
// rectangle of texels on a parallelogram, or the strips would spare little of it.
bool ShownStrips(const KitQuad& quad, int width, int height, const PictureCover& cover,
                 const ScreenRect& bounds, std::vector<ScreenRect>& strips);
