#include "engine/kit/PictureCover.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A core smaller than this many texels is not worth a piece of its own.
constexpr double kLeastCore = 1024;

// The largest rectangle of texels that pass `full`, row by row over the heights of the runs
// of such texels ending in that row.
template <typename Full>
TexelRect LargestRect(int width, int height, Full full) {
    std::vector<int> run(std::size_t(width) + 1, 0), stack;
    stack.reserve(std::size_t(width) + 1);
    TexelRect best;
    double bestArea = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            run[std::size_t(x)] = full(x, y) ? run[std::size_t(x)] + 1 : 0;
        stack.clear();
        for (int x = 0; x <= width; ++x) {
            const int h = run[std::size_t(x)];  // run[width] stays 0 and empties the stack
            while (!stack.empty() && run[std::size_t(stack.back())] >= h) {
                const int top = run[std::size_t(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const double area = double(top) * double(x - left);
                if (area > bestArea) {
                    bestArea = area;
                    best = {left, y + 1 - top, x, y + 1};
                }
            }
            stack.push_back(x);
        }
    }
    return best;
}

}  // namespace

PictureCover FindCover(const std::uint32_t* pixels, int width, int height, int stride,
                       std::uint32_t alphaMask) {
    PictureCover cover;
    if (pixels == nullptr || width <= 0 || height <= 0) return cover;
    auto at = [&](int x, int y) { return pixels[std::size_t(y) * std::size_t(stride) + x]; };
    int x0 = width, y0 = height, x1 = 0, y1 = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((at(x, y) & alphaMask) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x + 1);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y + 1);
            }
    if (x1 <= x0) return cover;
    cover.visible = {x0, y0, x1, y1};
    cover.opaque = LargestRect(width, height,
                               [&](int x, int y) { return (at(x, y) & alphaMask) == alphaMask; });
    return cover;
}

namespace {

// The opaque texels whose neighbours, as filtering reads them, are opaque too: one texel in
// from each side but those on the picture's edge (there the edge texel is read again).
TexelRect OpaqueCore(const PictureCover& cover, int width, int height) {
    TexelRect r = cover.opaque;
    if (r.Empty()) return {};
    if (r.x0 > 0) ++r.x0;
    if (r.y0 > 0) ++r.y0;
    if (r.x1 < width) --r.x1;
    if (r.y1 < height) --r.y1;
    return r.Empty() ? TexelRect{} : r;
}

// Upright, not mirrored, one colour, texture coordinates along the sides and within the
// picture.
bool UprightRectangle(const KitQuad& q) {
    const KitVertex* v = q.v;
    return v[0].x == v[3].x && v[1].x == v[2].x && v[0].y == v[1].y && v[2].y == v[3].y &&
           v[1].x > v[0].x && v[3].y > v[0].y && v[0].u == v[3].u && v[1].u == v[2].u &&
           v[0].v == v[1].v && v[2].v == v[3].v && v[0].u >= 0 && v[0].u < v[1].u && v[1].u <= 1 &&
           v[0].v >= 0 && v[0].v < v[3].v && v[3].v <= 1 && v[1].colour == v[0].colour &&
           v[2].colour == v[0].colour && v[3].colour == v[0].colour;
}

bool Whole(double value) {
    return value == std::floor(value);
}

// The texture coordinate of texel edge `texel` of `size`: a renderer that truncates the
// coordinate times the size to find the texel finds that one, not the one before.
float EdgeCoordinate(double texel, int size) {
    float c = float(texel / size);
    while (double(c * float(size)) < texel || double(c) * size < texel)
        c = std::nextafter(c, 2.0f);
    return c;
}

}  // namespace

CoverCut CutToCover(const KitQuad& q, int width, int height, const PictureCover& cover,
                    bool wholePixels) {
    CoverCut out;
    out.count = 1;
    out.pieces[0] = q;
    if (width <= 0 || height <= 0 || !wholePixels || !UprightRectangle(q)) return out;
    const KitVertex* v = q.v;
    const double tx0 = double(v[0].u) * width, tx1 = double(v[1].u) * width;
    const double ty0 = double(v[0].v) * height, ty1 = double(v[3].v) * height;
    // Only a copy texel for texel is cut: its parts land where the whole puts them, which
    // holds for whole texels on whole pixels, and on part pixels right of and below the
    // screen's corner (the software renderer takes a copy's place truncated toward zero).
    // A part of a turned or scaled quad may be mapped a little otherwise than the whole, by a
    // texel at places on the software renderer.
    if (!Whole(tx0) || !Whole(ty0) || double(v[1].x) - v[0].x != tx1 - tx0 ||
        double(v[3].y) - v[0].y != ty1 - ty0 || (!Whole(v[0].x) && v[0].x < 0) ||
        (!Whole(v[0].y) && v[0].y < 0))
        return out;
    // The visible texels and the see-through ones beside them that filtering reads.
    const TexelRect& seen = cover.visible;
    const double px0 = std::max(tx0, double(std::max(seen.x0 - 1, 0)));
    const double px1 = std::min(tx1, double(std::min(seen.x1 + 1, width)));
    const double py0 = std::max(ty0, double(std::max(seen.y0 - 1, 0)));
    const double py1 = std::min(ty1, double(std::min(seen.y1 + 1, height)));
    if (seen.Empty() || px0 >= px1 || py0 >= py1) {
        out.count = 0;
        return out;
    }
    const bool full = (v[0].colour >> 24) == 0xFF && (q.blend & KitBlendAlphaBlend) != 0;
    const TexelRect core = full ? OpaqueCore(cover, width, height) : TexelRect{};
    const double cx0 = std::max(px0, double(core.x0)), cx1 = std::min(px1, double(core.x1));
    const double cy0 = std::max(py0, double(core.y0)), cy1 = std::min(py1, double(core.y1));
    const bool hasCore =
        !core.Empty() && cx0 < cx1 && cy0 < cy1 &&
        (cx1 - cx0) * (cy1 - cy0) >= std::min(kLeastCore, (tx1 - tx0) * (ty1 - ty0));
    if (!hasCore && px0 == tx0 && px1 == tx1 && py0 == ty0 && py1 == ty1) return out;

    // A piece over texels [a0, a1) x [b0, b1), a texel a pixel; the quad's own coordinates
    // kept where a side is the quad's.
    auto corner = [&](double a, double b) {
        KitVertex c = v[0];
        c.x = float(v[0].x + (a - tx0));
        c.y = float(v[0].y + (b - ty0));
        c.u = a == tx0 ? v[0].u : a == tx1 ? v[1].u : EdgeCoordinate(a, width);
        c.v = b == ty0 ? v[0].v : b == ty1 ? v[3].v : EdgeCoordinate(b, height);
        return c;
    };
    out.count = 0;
    auto piece = [&](double a0, double a1, double b0, double b1, bool opaque) {
        if (a0 >= a1 || b0 >= b1) return;
        KitQuad& p = out.pieces[out.count];
        p = q;
        p.v[0] = corner(a0, b0);
        p.v[1] = corner(a1, b0);
        p.v[2] = corner(a1, b1);
        p.v[3] = corner(a0, b1);
        out.opaque[out.count] = opaque;
        ++out.count;
    };
    if (!hasCore) {
        piece(px0, px1, py0, py1, false);
        return out;
    }
    piece(cx0, cx1, cy0, cy1, true);
    piece(px0, px1, py0, cy0, false);
    piece(px0, px1, cy1, py1, false);
    piece(px0, cx0, cy0, cy1, false);
    piece(cx1, px1, cy0, cy1, false);
    return out;
}

bool LeaveOutHidden(KitQuad& q, int width, int height, const TexelRect& hidden) {
    if (!UprightRectangle(q)) return true;
    KitVertex* v = q.v;
    const double x0 = v[0].x, x1 = v[1].x, y0 = v[0].y, y1 = v[3].y;
    if (!Whole(x0) || !Whole(x1) || !Whole(y0) || !Whole(y1)) return true;
    const bool textured = q.texture != 0;
    double tx0 = 0, ty0 = 0;
    if (textured) {
        if (width <= 0 || height <= 0) return true;
        tx0 = double(v[0].u) * width;
        ty0 = double(v[0].v) * height;
        if (!Whole(tx0) || !Whole(ty0) || x1 - x0 != double(v[1].u) * width - tx0 ||
            y1 - y0 != double(v[3].v) * height - ty0)
            return true;
    }
    double nx0 = x0, nx1 = x1, ny0 = y0, ny1 = y1;
    if (hidden.x0 <= x0 && hidden.x1 >= x1) {
        if (hidden.y0 <= y0 && hidden.y1 >= y1) return false;
        if (hidden.y0 > y0 && hidden.y0 < y1 && hidden.y1 >= y1) ny1 = hidden.y0;
        if (hidden.y1 > y0 && hidden.y1 < y1 && hidden.y0 <= y0) ny0 = hidden.y1;
    } else if (hidden.y0 <= y0 && hidden.y1 >= y1) {
        if (hidden.x0 > x0 && hidden.x0 < x1 && hidden.x1 >= x1) nx1 = hidden.x0;
        if (hidden.x1 > x0 && hidden.x1 < x1 && hidden.x0 <= x0) nx0 = hidden.x1;
    }
    if (nx0 == x0 && nx1 == x1 && ny0 == y0 && ny1 == y1) return true;
    const float u0 = textured && nx0 != x0 ? EdgeCoordinate(tx0 + (nx0 - x0), width) : v[0].u;
    const float u1 = textured && nx1 != x1 ? EdgeCoordinate(tx0 + (nx1 - x0), width) : v[1].u;
    const float t0 = textured && ny0 != y0 ? EdgeCoordinate(ty0 + (ny0 - y0), height) : v[0].v;
    const float t1 = textured && ny1 != y1 ? EdgeCoordinate(ty0 + (ny1 - y0), height) : v[3].v;
    v[0].x = v[3].x = float(nx0);
    v[1].x = v[2].x = float(nx1);
    v[0].y = v[1].y = float(ny0);
    v[2].y = v[3].y = float(ny1);
    v[0].u = v[3].u = u0;
    v[1].u = v[2].u = u1;
    v[0].v = v[1].v = t0;
    v[2].v = v[3].v = t1;
    return true;
}

bool OverOpaque(const KitQuad& q, int width, int height, const PictureCover& cover) {
    const TexelRect core = OpaqueCore(cover, width, height);
    if (core.Empty()) return false;
    // The coordinates of a piece cut to the core, give or take their rounding.
    constexpr double kSlack = 1e-3;
    for (const KitVertex& c : q.v) {
        const double x = double(c.u) * width, y = double(c.v) * height;
        if (x < core.x0 - kSlack || x > core.x1 + kSlack || y < core.y0 - kSlack ||
            y > core.y1 + kSlack)
            return false;
    }
    return true;
}
