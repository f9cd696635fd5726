/*
 * Draws smooth-edged shapes into a pixel buffer and hands the result over as a Canvas. A shape
 * comes down to an inside test and a bounding box: Fill tests four points in each pixel of the box
 * and passes the share that hit to Blend, which clips to the picture and composites over what is
 * there. Edged shapes are two such passes, so the order of calls is the stacking order and later
 * drawing covers earlier. The free functions supply the colour arithmetic and the geometry for the
 * tests and keep no state.
 */
#include "tools/content/Raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

int Channel(Argb c, int shift) {
    return static_cast<int>((c >> shift) & 0xFF);
}

// Each channel is interpolated on its own and rounded, so 100 to 200 at t 0.25 gives 125. An
// overshooting t is clamped and yields a or b. The colour bits of a fully transparent end still
// weigh in the mix.
Argb Mix(Argb a, Argb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto m = [&](int shift) {
        return static_cast<int>(std::lround(Channel(a, shift) * (1 - t) + Channel(b, shift) * t));
    };
    return MakeArgb(m(16), m(8), m(0), m(24));
}

// The clamp keeps the value within the eight alpha bits: 300 is stored as 255, -5 as 0.
Argb WithAlpha(Argb c, int alpha) {
    return (c & 0xFFFFFFu) | (static_cast<Argb>(std::clamp(alpha, 0, 255)) << 24);
}

// Both multipliers are odd and each xor-shift can be undone, so two different inputs never share
// an output; 0 stays 0. Changing a constant changes every pattern drawn from it.
std::uint32_t Hash(std::uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}

// Both ends can occur, so an index computed as Unit(s) * n may come out as n itself.
double Unit(std::uint32_t seed) {
    return (Hash(seed) & 0xFFFF) / 65535.0;
}

// Even-odd rule: a ray from the point flips the answer at each side it crosses, so doubly covered
// areas count as outside.
bool InPolygon(double px, double py, const Points& pts) {
    bool in = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const auto& a = pts[i];
        const auto& b = pts[j];
        // Comparing with > on both ends counts a corner shared by two sides once and skips
        // horizontal sides, which would otherwise divide by zero.
        if ((a.second > py) != (b.second > py) &&
            px < (b.first - a.first) * (py - a.second) / (b.second - a.second) + a.first)
            in = !in;
    }
    return in;
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double vx = bx - ax, vy = by - ay;
    const double len2 = vx * vx + vy * vy;
    // t is the place of the nearest point along the segment. A segment of no length keeps t at 0
    // and measures to its start.
    double t = len2 > 0 ? ((px - ax) * vx + (py - ay) * vy) / len2 : 0;
    // Clamping to the ends is what gives Line its round caps.
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * vx), py - (ay + t * vy));
}

bool InRoundRect(double px, double py, double x, double y, double w, double h, double r) {
    if (px < x || py < y || px > x + w || py > y + h) return false;
    // Moves the point to the nearest spot of the inner box shrunk by r; a distance above r is then
    // possible only in the corners. r must not exceed half of w or h, since std::clamp needs its
    // lower bound first.
    const double qx = std::clamp(px, x + r, x + w - r);
    const double qy = std::clamp(py, y + r, y + h - r);
    return (px - qx) * (px - qx) + (py - qy) * (py - qy) <= r * r;
}

Points StarPoints(double cx, double cy, double r, int points, double inner, double turn) {
    constexpr double kPi = std::numbers::pi;
    Points pts;
    for (int i = 0; i < 2 * points; ++i) {
        // y grows downwards, so -pi/2 points up. Tips and notches alternate: with five tips the
        // ten corners lie 36 degrees apart.
        const double a = -kPi / 2 + turn + i * kPi / points;
        const double rr = (i % 2 == 0) ? r : r * inner;
        pts.emplace_back(cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    return pts;
}

// Source-over with colours not premultiplied by alpha. Opaque red at coverage 0.5 over an empty
// pixel stays pure red with alpha 128. Pixels outside the picture are dropped here, so callers may
// draw past its edges.
void Raster::Blend(int x, int y, Argb colour, double coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || coverage <= 0) return;
    Argb& dst = At(x, y);
    const double sa = Channel(colour, 24) / 255.0 * std::min(coverage, 1.0);
    if (sa >= 1.0) {
        dst = colour;
        return;
    }
    const double da = Channel(dst, 24) / 255.0;
    const double oa = sa + da * (1 - sa);
    // Both layers are fully transparent, and dividing by oa would be 0/0.
    if (oa <= 0) return;
    auto mix = [&](int shift) {
        const double v = (Channel(colour, shift) * sa + Channel(dst, shift) * da * (1 - sa)) / oa;
        return static_cast<int>(std::lround(v));
    };
    dst = MakeArgb(mix(16), mix(8), mix(0), static_cast<int>(std::lround(oa * 255)));
}

void Raster::Fill(double x0, double y0, double x1, double y1,
                  const std::function<bool(double, double)>& inside, Argb colour) {
    // The centres of the pixel's four quarters, so coverage moves in steps of 0.25.
    static const double kOffsets[4][2] = {{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}};
    // Clipping the box first keeps the loops short for shapes that lie partly or wholly outside
    // the picture.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int ix1 = std::min(w_, static_cast<int>(std::ceil(x1)) + 1);
    const int iy1 = std::min(h_, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            int hits = 0;
            for (const auto& o : kOffsets)
                hits += inside(x + o[0], y + o[1]) ? 1 : 0;
            if (hits) Blend(x, y, colour, hits / 4.0);
        }
    }
}

void Raster::Ellipse(double cx, double cy, double rx, double ry, Argb colour) {
    // Prevents a division by zero, and lets Badge pass a radius used up by its rim: the disc then
    // shows the edge colour alone.
    if (rx <= 0 || ry <= 0) return;
    Fill(
        cx - rx, cy - ry, cx + rx, cy + ry,
        [&](double x, double y) {
            const double u = (x - cx) / rx, v = (y - cy) / ry;
            return u * u + v * v <= 1;
        },
        colour);
}

// The edge grows outwards, so the whole covers rx + t by ry + t, unlike Badge, whose rim lies
// within r.
void Raster::Oval(double cx, double cy, double rx, double ry, Argb fill, double t, Argb edge) {
    Ellipse(cx, cy, rx + t, ry + t, edge);
    Ellipse(cx, cy, rx, ry, fill);
}

void Raster::Badge(double cx, double cy, double r, Argb fill, Argb edge, double rim) {
    Disc(cx, cy, r, edge);
    Disc(cx, cy, r - rim, fill);
}

// The right and bottom sides are exclusive, so touching rectangles never claim the same sample.
// With x 1.5 and w 2, columns 1 and 3 get half coverage and column 2 full.
void Raster::Rect(double x, double y, double w, double h, Argb colour) {
    Fill(
        x, y, x + w, y + h,
        [&](double px, double py) { return px >= x && px < x + w && py >= y && py < y + h; },
        colour);
}

void Raster::Block(double x, double y, double w, double h, Argb fill, Argb edge, double t) {
    Rect(x, y, w, h, edge);
    Rect(x + t, y + t, w - 2 * t, h - 2 * t, fill);
}

void Raster::Round(double x, double y, double w, double h, double r, Argb colour) {
    Fill(
        x, y, x + w, y + h,
        [&](double px, double py) { return InRoundRect(px, py, x, y, w, h, r); }, colour);
}

// The inner radius shrinks by t to keep the edge equally wide round the corners, and stops at 0
// when the edge is thicker than the radius.
void Raster::Plaque(double x, double y, double w, double h, double r, Argb fill, double t,
                    Argb edge) {
    Round(x, y, w, h, r, edge);
    Round(x + t, y + t, w - 2 * t, h - 2 * t, std::max(0.0, r - t), fill);
}

void Raster::Polygon(const Points& pts, Argb colour) {
    // Starting values are inside out, so a list without points leaves an empty box and draws
    // nothing.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& p : pts) {
        x0 = std::min(x0, p.first);
        y0 = std::min(y0, p.second);
        x1 = std::max(x1, p.first);
        y1 = std::max(y1, p.second);
    }
    Fill(
        x0, y0, x1, y1, [&](double x, double y) { return InPolygon(x, y, pts); }, colour);
}

// The sides are stroked after the fill with radius t / 2, so the outline lies half inside and half
// outside the polygon. j trails i by one and starts at the last point, which closes the loop.
void Raster::Shape(const Points& pts, Argb fill, double t, Argb edge) {
    Polygon(pts, fill);
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
        Line(pts[j].first, pts[j].second, pts[i].first, pts[i].second, t / 2, edge);
}

void Raster::Line(double ax, double ay, double bx, double by, double r, Argb colour) {
    Fill(
        std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r,
        [&](double x, double y) { return SegmentDistance(x, y, ax, ay, bx, by) <= r; }, colour);
}

// The ink line goes first and is wider by t, leaving a rim all round, ends included.
void Raster::Limb(double ax, double ay, double bx, double by, double r, Argb colour, double t) {
    Line(ax, ay, bx, by, r + t, kRasterInk);
    Line(ax, ay, bx, by, r, colour);
}

// Each pixel keeps its own alpha, and Blend does the clipping, so x and y may be negative.
void Raster::Over(const Raster& top, int x, int y) {
    for (int yy = 0; yy < top.H(); ++yy) {
        for (int xx = 0; xx < top.W(); ++xx) {
            const Argb p = top.Get(xx, yy);
            if ((p >> 24) != 0) Blend(x + xx, y + yy, p, 1.0);
        }
    }
}

// Fully transparent pixels are skipped and stay as the new canvas started.
Canvas Raster::ToCanvas() const {
    Canvas c(w_, h_, 0);
    for (int y = 0; y < h_; ++y) {
        for (int x = 0; x < w_; ++x) {
            const Argb p = Get(x, y);
            if ((p >> 24) != 0) c.FillRect(x, y, 1, 1, p);
        }
    }
    return c;
}
