#include "engine/kit/PictureCover.h"

#include <algorithm>
#include <cmath>

namespace {

// An opaque piece of fewer texels, or narrower, than this is not worth a piece of its own.
constexpr double kLeastCore = 256;
constexpr int kLeastCoreWidth = 8;
// What another piece costs against one larger piece, in texels drawn (a blended texel counts
// twice): runs of rows are merged while that costs less.
constexpr double kPieceCost = 1024;
// Texel rows taken together, and screen rows a strip is made of at least, for turned quads.
constexpr int kGroupRows = 8;
constexpr int kStripRows = 8;
// Screen pixels a strip is grown by on each side: a renderer that truncates the corners to
// whole pixels maps a pixel up to a pixel and a half away from where they put it.
constexpr int kStripMargin = 2;
// What another strip costs against one larger strip, in pixels.
constexpr double kStripCost = 512;

TexelSpan Hull(const TexelSpan& a, const TexelSpan& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.x0, b.x0), std::max(a.x1, b.x1)};
}

TexelSpan Meet(const TexelSpan& a, const TexelSpan& b) {
    const TexelSpan m{std::max(a.x0, b.x0), std::min(a.x1, b.x1)};
    return m.Empty() ? TexelSpan{} : m;
}

}  // namespace

TexelSpan PictureCover::Shown(int y) const {
    if (rows == nullptr) return {visible.x0, visible.x1};
    const CoverRow& r = (*rows)[std::size_t(y)];
    return {r.shown0, r.shown1};
}

TexelSpan PictureCover::Opaque(int y) const {
    if (rows == nullptr) return {};
    const CoverRow& r = (*rows)[std::size_t(y)];
    return {r.opaque0, r.opaque1};
}

PictureCover FindCover(const std::uint32_t* pixels, int width, int height, int stride,
                       std::uint32_t alphaMask) {
    PictureCover cover;
    if (pixels == nullptr || width <= 0 || height <= 0) return cover;
    auto rows = std::make_shared<std::vector<CoverRow>>(std::size_t(height));
    int x0 = width, y0 = height, x1 = 0, y1 = 0;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels + std::size_t(y) * std::size_t(stride);
        CoverRow& r = (*rows)[std::size_t(y)];
        int first = width, last = -1, run = 0, best = 0, bestEnd = 0;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t a = row[x] & alphaMask;
            if (a != 0) {
                first = std::min(first, x);
                last = x;
            }
            run = a == alphaMask ? run + 1 : 0;
            if (run > best) {
                best = run;
                bestEnd = x + 1;
            }
        }
        if (last >= first) {
            r.shown0 = std::int16_t(first);
            r.shown1 = std::int16_t(last + 1);
            x0 = std::min(x0, first);
            x1 = std::max(x1, last + 1);
            y0 = std::min(y0, y);
            y1 = y + 1;
        }
        r.opaque0 = std::int16_t(bestEnd - best);
        r.opaque1 = std::int16_t(bestEnd);
    }
    if (x1 > x0) cover.visible = {x0, y0, x1, y1};
    cover.rows = std::move(rows);
    return cover;
}

PictureCover OpaqueCover(int width, int height) {
    PictureCover cover;
    if (width <= 0 || height <= 0) return cover;
    cover.visible = {0, 0, width, height};
    const CoverRow full{0, std::int16_t(width), 0, std::int16_t(width)};
    cover.rows = std::make_shared<std::vector<CoverRow>>(std::size_t(height), full);
    return cover;
}

namespace {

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

// The texels of row y that drawing reads around what it shows: the row's and its
// neighbours' shown texels, and one more on each side.
TexelSpan Needed(const PictureCover& cover, int y, int width, int height) {
    TexelSpan s;
    for (int r = std::max(0, y - 1); r <= std::min(height - 1, y + 1); ++r)
        s = Hull(s, cover.Shown(r));
    if (s.Empty()) return {};
    return {std::max(0, s.x0 - 1), std::min(width, s.x1 + 1)};
}

// The texels of row y whose neighbours, as filtering reads them, are opaque too: one in from
// each side but on the picture's edge (there the edge texel is read again).
TexelSpan Core(const PictureCover& cover, int y, int width, int height) {
    TexelSpan s = cover.Opaque(y);
    for (int r = std::max(0, y - 1); r <= std::min(height - 1, y + 1); ++r)
        s = Meet(s, cover.Opaque(r));
    if (s.Empty()) return {};
    if (s.x0 > 0) ++s.x0;
    if (s.x1 < width) --s.x1;
    return s.Width() >= kLeastCoreWidth ? s : TexelSpan{};
}

// Texels drawn by a run of `rows` rows over `shown`, of them `core` unblended; a blended
// texel counts twice.
double RunCost(int rows, const TexelSpan& shown, const TexelSpan& core) {
    return double(rows) * (2.0 * shown.Width() - core.Width());
}

}  // namespace

void CutToCover(const KitQuad& q, int width, int height, const PictureCover& cover,
                bool wholePixels, CoverCut& out) {
    out.pieces.clear();
    out.opaque.clear();
    auto keepWhole = [&] {
        out.pieces.push_back(q);
        out.opaque.push_back(false);
    };
    if (width <= 0 || height <= 0 || !wholePixels || !UprightRectangle(q)) return keepWhole();
    const KitVertex* v = q.v;
    const double tx0 = double(v[0].u) * width, tx1 = double(v[1].u) * width;
    const double ty0 = double(v[0].v) * height, ty1 = double(v[3].v) * height;
    // Only a copy texel for texel is cut: its parts land where the whole puts them, which
    // holds for whole texels on whole pixels, and on part pixels right of and below the
    // screen's corner (the software renderer takes a copy's place truncated toward zero).
    if (!Whole(tx0) || !Whole(ty0) || !Whole(tx1) || !Whole(ty1) ||
        double(v[1].x) - v[0].x != tx1 - tx0 || double(v[3].y) - v[0].y != ty1 - ty0 ||
        (!Whole(v[0].x) && v[0].x < 0) || (!Whole(v[0].y) && v[0].y < 0))
        return keepWhole();
    const int x0 = int(tx0), x1 = int(tx1), y0 = int(ty0), y1 = int(ty1);
    const TexelSpan columns{x0, x1};
    const bool full = (v[0].colour >> 24) == 0xFF && (q.blend & KitBlendAlphaBlend) != 0;

    // A piece over texels [a0, a1) x [b0, b1), a texel a pixel; the quad's own coordinates
    // kept where a side is the quad's.
    auto corner = [&](int a, int b) {
        KitVertex c = v[0];
        c.x = float(v[0].x + (a - tx0));
        c.y = float(v[0].y + (b - ty0));
        c.u = a == x0 ? v[0].u : a == x1 ? v[1].u : EdgeCoordinate(a, width);
        c.v = b == y0 ? v[0].v : b == y1 ? v[3].v : EdgeCoordinate(b, height);
        return c;
    };
    auto piece = [&](int a0, int a1, int b0, int b1, bool opaque) {
        if (a0 >= a1 || b0 >= b1) return;
        KitQuad p = q;
        p.v[0] = corner(a0, b0);
        p.v[1] = corner(a1, b0);
        p.v[2] = corner(a1, b1);
        p.v[3] = corner(a0, b1);
        out.pieces.push_back(p);
        out.opaque.push_back(opaque);
    };
    // The opaque pieces first, then the blended ones: pieces of a quad do not overlap, and so
    // a renderer draws each kind in one run.
    auto emit = [&](int from, int to, const TexelSpan& shown, const TexelSpan& core,
                    bool opaquePass) {
        if (core.Empty() || double(core.Width()) * (to - from) < kLeastCore) {
            if (!opaquePass) piece(shown.x0, shown.x1, from, to, false);
            return;
        }
        if (opaquePass) {
            piece(core.x0, core.x1, from, to, true);
            return;
        }
        piece(shown.x0, core.x0, from, to, false);
        piece(core.x1, shown.x1, from, to, false);
    };
    // Runs of rows alike, then each taken together with the next while one piece over both
    // costs less than two.
    struct Run {
        int from, to;
        TexelSpan shown, core;
    };
    auto cost = [](const Run& r) { return RunCost(r.to - r.from, r.shown, r.core); };
    // Kept from call to call: a frame cuts hundreds of quads.
    thread_local std::vector<Run> runs;
    runs.clear();
    for (int y = y0; y < y1; ++y) {
        const TexelSpan s = Meet(Needed(cover, y, width, height), columns);
        if (s.Empty()) continue;
        TexelSpan c = full ? Meet(Core(cover, y, width, height), s) : TexelSpan{};
        if (c.Width() < kLeastCoreWidth) c = {};
        if (!runs.empty() && runs.back().to == y && runs.back().shown.x0 == s.x0 &&
            runs.back().shown.x1 == s.x1 && runs.back().core.x0 == c.x0 &&
            runs.back().core.x1 == c.x1) {
            runs.back().to = y + 1;
            continue;
        }
        runs.push_back({y, y + 1, s, c});
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (kept > 0 && runs[kept - 1].to == runs[i].from) {
            Run& last = runs[kept - 1];
            Run both{last.from, runs[i].to, Hull(last.shown, runs[i].shown),
                     Meet(last.core, runs[i].core)};
            if (both.core.Width() < kLeastCoreWidth) both.core = {};
            if (cost(both) <= cost(last) + cost(runs[i]) + kPieceCost) {
                last = both;
                continue;
            }
        }
        runs[kept++] = runs[i];
    }
    runs.resize(kept);
    for (bool opaquePass : {true, false})
        for (const Run& r : runs)
            emit(r.from, r.to, r.shown, r.core, opaquePass);
    if (out.pieces.size() == 1 && !out.opaque[0]) {
        const KitQuad& p = out.pieces[0];
        if (p.v[0].x == v[0].x && p.v[0].y == v[0].y && p.v[2].x == v[2].x && p.v[2].y == v[2].y)
            out.pieces[0] = q;
    }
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
        // A piece of a cut picture has its coordinates a hair past a texel's edge.
        constexpr double kHair = 1e-3;
        auto close = [](double a, double b) { return std::fabs(a - b) <= kHair; };
        tx0 = std::round(double(v[0].u) * width);
        ty0 = std::round(double(v[0].v) * height);
        if (!close(tx0, double(v[0].u) * width) || !close(ty0, double(v[0].v) * height) ||
            !close(x1 - x0, double(v[1].u) * width - tx0) ||
            !close(y1 - y0, double(v[3].v) * height - ty0))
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
    if (cover.rows == nullptr || width <= 0 || height <= 0) return false;
    // The texels of the quad, give or take the rounding of a piece's coordinates.
    constexpr double kSlack = 1e-3;
    double ux0 = q.v[0].u, ux1 = ux0, vy0 = q.v[0].v, vy1 = vy0;
    for (const KitVertex& c : q.v) {
        ux0 = std::min(ux0, double(c.u));
        ux1 = std::max(ux1, double(c.u));
        vy0 = std::min(vy0, double(c.v));
        vy1 = std::max(vy1, double(c.v));
    }
    const int a0 = int(std::floor(ux0 * width + kSlack)), a1 = int(std::ceil(ux1 * width - kSlack));
    const int b0 = int(std::floor(vy0 * height + kSlack));
    const int b1 = int(std::ceil(vy1 * height - kSlack));
    if (a0 < 0 || b0 < 0 || a1 > width || b1 > height || a0 >= a1 || b0 >= b1) return false;
    // With the neighbours that filtering reads.
    const TexelSpan read{std::max(0, a0 - 1), std::min(width, a1 + 1)};
    for (int y = std::max(0, b0 - 1); y < std::min(height, b1 + 1); ++y) {
        const TexelSpan o = cover.Opaque(y);
        if (o.x0 > read.x0 || o.x1 < read.x1) return false;
    }
    return true;
}

namespace {

struct Point {
    double x, y;
};

// The least and most x of the convex polygon `p` between the lines y = top and y = bottom;
// false when it does not reach between them.
bool SpanBetween(const Point (&p)[4], double top, double bottom, double& least, double& most) {
    least = 1e300;
    most = -1e300;
    for (int i = 0; i < 4; ++i) {
        const Point a = p[i], b = p[(i + 1) % 4];
        if (a.y >= top && a.y <= bottom) {
            least = std::min(least, a.x);
            most = std::max(most, a.x);
        }
        // Where the side crosses either line.
        for (double line : {top, bottom})
            if ((a.y < line) != (b.y < line)) {
                const double x = a.x + (b.x - a.x) * (line - a.y) / (b.y - a.y);
                least = std::min(least, x);
                most = std::max(most, x);
            }
    }
    return least <= most;
}

}  // namespace

bool ShownStrips(const KitQuad& q, int width, int height, const PictureCover& cover,
                 const ScreenRect& bounds, std::vector<ScreenRect>& strips) {
    strips.clear();
    const KitVertex* v = q.v;
    if (width <= 0 || height <= 0 || cover.rows == nullptr || bounds.Empty()) return false;
    if (v[0].u != v[3].u || v[1].u != v[2].u || v[0].v != v[1].v || v[2].v != v[3].v ||
        !(v[0].u >= 0 && v[0].u < v[1].u && v[1].u <= 1 && v[0].v >= 0 && v[0].v < v[3].v &&
          v[3].v <= 1))
        return false;
    // On a parallelogram a texel's place is one affine map of its coordinates.
    constexpr double kSkew = 1e-2;
    if (std::fabs(double(v[0].x) + v[2].x - v[1].x - v[3].x) > kSkew ||
        std::fabs(double(v[0].y) + v[2].y - v[1].y - v[3].y) > kSkew)
        return false;
    const double tx0 = double(v[0].u) * width, tx1 = double(v[1].u) * width;
    const double ty0 = double(v[0].v) * height, ty1 = double(v[3].v) * height;
    const Point origin{v[0].x, v[0].y};
    const Point along{(double(v[1].x) - v[0].x) / (tx1 - tx0),
                      (double(v[1].y) - v[0].y) / (tx1 - tx0)};
    const Point down{(double(v[3].x) - v[0].x) / (ty1 - ty0),
                     (double(v[3].y) - v[0].y) / (ty1 - ty0)};
    auto place = [&](double x, double y) {
        return Point{origin.x + (x - tx0) * along.x + (y - ty0) * down.x,
                     origin.y + (x - tx0) * along.y + (y - ty0) * down.y};
    };

    // What each group of rows shows, with the texels around it that filtering reads, on the
    // screen.
    struct Shape {
        Point p[4];
        double top, bottom;
    };
    thread_local std::vector<Shape> shapes;
    shapes.clear();
    const int first = std::max(0, int(std::floor(ty0))),
              end = std::min(height, int(std::ceil(ty1)));
    for (int r0 = first; r0 < end; r0 += kGroupRows) {
        const int r1 = std::min(end, r0 + kGroupRows);
        TexelSpan s;
        for (int r = std::max(0, r0 - 1); r < std::min(height, r1 + 1); ++r)
            s = Hull(s, cover.Shown(r));
        if (s.Empty()) continue;
        const double a0 = std::max(tx0, double(s.x0 - 1)), a1 = std::min(tx1, double(s.x1 + 1));
        const double b0 = std::max(ty0, double(r0 - 1)), b1 = std::min(ty1, double(r1 + 1));
        if (a0 >= a1 || b0 >= b1) continue;
        Shape shape{{place(a0, b0), place(a1, b0), place(a1, b1), place(a0, b1)}, 1e300, -1e300};
        for (const Point& p : shape.p) {
            shape.top = std::min(shape.top, p.y);
            shape.bottom = std::max(shape.bottom, p.y);
        }
        shapes.push_back(shape);
    }
    if (shapes.empty()) return true;  // nothing shows
    double top = 1e300, bottom = -1e300;
    for (const Shape& s : shapes) {
        top = std::min(top, s.top);
        bottom = std::max(bottom, s.bottom);
    }
    const int rowFirst = std::max(bounds.y0, int(std::floor(top)) - kStripMargin);
    const int rowEnd = std::min(bounds.y1, int(std::ceil(bottom)) + kStripMargin);
    for (int y0 = rowFirst; y0 < rowEnd; y0 += kStripRows) {
        const int y1 = std::min(rowEnd, y0 + kStripRows);
        // Pixel rows [y0, y1) hold pixel centres from y0 + 0.5 to y1 - 0.5.
        const double from = y0 - kStripMargin, to = y1 + kStripMargin;
        double least = 1e300, most = -1e300;
        for (const Shape& s : shapes) {
            double a = 0, b = 0;
            if (s.bottom < from || s.top > to || !SpanBetween(s.p, from, to, a, b)) continue;
            least = std::min(least, a);
            most = std::max(most, b);
        }
        if (least > most) continue;
        const ScreenRect strip{std::max(bounds.x0, int(std::floor(least)) - kStripMargin), y0,
                               std::min(bounds.x1, int(std::ceil(most)) + kStripMargin), y1};
        if (strip.Empty()) continue;
        if (!strips.empty() && strips.back().y1 == y0) {
            ScreenRect& last = strips.back();
            const ScreenRect hull{std::min(last.x0, strip.x0), last.y0, std::max(last.x1, strip.x1),
                                  y1};
            if (hull.Area() <= last.Area() + strip.Area() + kStripCost) {
                last = hull;
                continue;
            }
        }
        strips.push_back(strip);
    }
    return true;
}
