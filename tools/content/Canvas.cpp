/*
 * Draws smooth-edged shapes into one row-major array of pixels and turns the result into an SDL
 * surface with a palette. The shape and circle routines work out how much of a pixel is covered,
 * from samples or from a distance, and hand that share to BlendPixel, which clips to the picture
 * and composites. An opaque rectangle skips that step and writes its rows directly. Later calls
 * paint over earlier ones, so the order of calls is the order of layers. ToSurface reads the array
 * without changing it, so drawing can go on afterwards.
 */
#include "tools/content/Canvas.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>

// A factor up to 1 multiplies each channel; one above 1 closes that part of the gap to 255. A
// channel of 100 becomes 50 at 0.5 and 177 at 1.5 (100 + 155 * 0.5, cut by the cast). The clamp
// makes factors beyond 2 white.
Argb Shade(Argb colour, double factor) {
    auto channel = [&](int shift) {
        double v = static_cast<double>((colour >> shift) & 0xFF);
        v = factor <= 1.0 ? v * factor : v + (255.0 - v) * (factor - 1.0);
        return static_cast<Argb>(std::clamp(v, 0.0, 255.0)) << shift;
    };
    return (colour & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

Canvas::Canvas(int width, int height, Argb fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

// Source-over compositing on colours that are not premultiplied by their alpha. Pixels off the
// picture are dropped here, so callers may pass coordinates outside it.
void Canvas::BlendPixel(int x, int y, Argb colour, double coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
    Argb& dst = pixels_[static_cast<std::size_t>(y) * width_ + x];
    // The common cases first: a solid colour covering the pixel, or any colour over a clear one.
    if (coverage >= 1.0 && (colour >> 24) == 0xFF) {
        dst = colour;
        return;
    }
    // A clear pixel's colour bits mean nothing, so the new colour is taken unmixed and coverage
    // goes into alpha alone: an opaque colour at 0.25 is stored with alpha 64.
    if ((dst >> 24) == 0) {
        const double a = ((colour >> 24) & 0xFF) * std::min(coverage, 1.0);
        dst = (static_cast<Argb>(std::lround(a)) << 24) | (colour & 0xFFFFFFu);
        return;
    }
    // sa and da are the two opacities, oa the result's. Half an opaque colour over an opaque pixel
    // gives sa 0.5, da 1 and oa 1, so a channel of 200 over 100 becomes 150.
    const double sa = ((colour >> 24) & 0xFF) / 255.0 * std::min(coverage, 1.0);
    const double da = ((dst >> 24) & 0xFF) / 255.0;
    const double oa = sa + da * (1.0 - sa);
    if (oa <= 0) {
        dst = 0;
        return;
    }
    // The division by oa undoes the weighting by alpha, since the array holds plain colours.
    auto mix = [&](int shift) {
        double s = (colour >> shift) & 0xFF;
        double d = (dst >> shift) & 0xFF;
        double v = (s * sa + d * da * (1.0 - sa)) / oa;
        return static_cast<Argb>(std::lround(std::clamp(v, 0.0, 255.0))) << shift;
    };
    dst = (static_cast<Argb>(std::lround(oa * 255.0)) << 24) | mix(16) | mix(8) | mix(0);
}

// The span is half-open and clipped to the picture: bounds from 2.3 to 5.1 give 1 and 7, so pixels
// 1 to 6 are tested. Bounds well off the picture give an empty span.
Canvas::PixelSpan Canvas::SpanOf(const ShapeBounds& bounds) const {
    // A pixel's samples lie within it, so a pixel beyond the bounds and the one round them
    // has none inside.
    auto clampTo = [](double v, int limit) {
        // Clamped before the cast, because converting a double beyond int's range is undefined.
        return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(limit)));
    };
    return {clampTo(std::floor(bounds.left) - 1, width_),
            clampTo(std::floor(bounds.top) - 1, height_),
            clampTo(std::ceil(bounds.right) + 1, width_),
            clampTo(std::ceil(bounds.bottom) + 1, height_)};
}

void Canvas::FillShape(const std::function<bool(double, double)>& inside, Argb colour) {
    FillShape(inside, colour,
              ShapeBounds{0, 0, static_cast<double>(width_), static_cast<double>(height_)});
}

void Canvas::FillShape(const std::function<bool(double, double)>& inside, Argb colour,
                       const ShapeBounds& bounds) {
    // The centres of the pixel's four quarters; three of them inside give a coverage of 0.75.
    static const double kOffsets[4][2] = {{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}};
    const PixelSpan span = SpanOf(bounds);
    for (int y = span.y0; y < span.y1; ++y) {
        for (int x = span.x0; x < span.x1; ++x) {
            int hits = 0;
            for (const auto& o : kOffsets)
                hits += inside(x + o[0], y + o[1]) ? 1 : 0;
            if (hits) BlendPixel(x, y, colour, hits / 4.0);
        }
    }
}

void Canvas::DrawShape(const std::function<bool(double, double)>& inside, Argb fill, Argb edge,
                       double thickness) {
    DrawShape(inside, fill, edge, thickness,
              ShapeBounds{0, 0, static_cast<double>(width_), static_cast<double>(height_)});
}

void Canvas::DrawShape(const std::function<bool(double, double)>& inside, Argb fill, Argb edge,
                       double thickness, const ShapeBounds& bounds) {
    // One test per sample; the fill is the shape's mask worn away by the edge's thickness.
    static const double kOffsets[4][2] = {{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}};
    const PixelSpan span = SpanOf(bounds);
    const int spanWidth = span.x1 - span.x0;
    // Also catches bounds given the wrong way round, whose negative size would turn into a huge
    // count below.
    if (spanWidth <= 0 || span.y1 <= span.y0) return;
    std::vector<std::uint8_t> hits(static_cast<std::size_t>(spanWidth) * (span.y1 - span.y0));
    auto at = [&](int x, int y) -> std::uint8_t& {
        return hits[static_cast<std::size_t>(y - span.y0) * spanWidth + (x - span.x0)];
    };
    // All counts are taken before any pixel is painted, because the edge test looks at neighbours
    // to the right and below as well.
    for (int y = span.y0; y < span.y1; ++y) {
        for (int x = span.x0; x < span.x1; ++x) {
            int n = 0;
            for (const auto& o : kOffsets)
                n += inside(x + o[0], y + o[1]) ? 1 : 0;
            at(x, y) = static_cast<std::uint8_t>(n);
        }
    }
    // Whole pixels, and at least one: 0.3 still draws an edge of 1, and 2.5 rounds to 3.
    const int t = std::max(1, static_cast<int>(std::lround(thickness)));
    // Pixels beyond the span have no sample inside.
    auto full = [&](int x, int y) {
        // The span test must come first, as at() does not check its index.
        return x >= span.x0 && y >= span.y0 && x < span.x1 && y < span.y1 && at(x, y) == 4;
    };
    for (int y = span.y0; y < span.y1; ++y) {
        for (int x = span.x0; x < span.x1; ++x) {
            const int n = at(x, y);
            if (!n) continue;
            // The fill needs full pixels t away on all four sides. In a full row from 10 to 19
            // with t = 2, pixels 12 to 17 are fill and two at each end are edge. A shape cut off
            // by the picture's border gets an edge there too.
            const bool interior =
                full(x - t, y) && full(x + t, y) && full(x, y - t) && full(x, y + t) && full(x, y);
            BlendPixel(x, y, interior ? fill : edge, n / 4.0);
        }
    }
}

void Canvas::DrawRoundRect(double x, double y, double w, double h, double radius, Argb fill,
                           Argb edge, double thickness) {
    // Signed distance to the rounded rectangle gives smooth edges at one test a pixel.
    const int x0 = std::max(0, static_cast<int>(x)), y0 = std::max(0, static_cast<int>(y));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(x + w)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(y + h)));
    // hx and hy are half the sides of the inner rectangle whose corners are the centres of the
    // corner arcs: a width of 100 with radius 10 gives hx = 40.
    const double cx = x + w / 2, cy = y + h / 2, hx = w / 2 - radius, hy = h / 2 - radius;
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            const double qx = std::max(std::fabs(px + 0.5 - cx) - hx, 0.0);
            const double qy = std::max(std::fabs(py + 0.5 - cy) - hy, 0.0);
            // Within the inner rectangle d stays at -radius, so the radius must be at least
            // thickness + 0.5 for the middle to get the plain fill.
            const double d =
                (qx > 0 || qy > 0 ? std::sqrt(qx * qx + qy * qy) : 0.0) - radius;  // < 0 inside
            // The outline itself (d = 0) gets half coverage, fading over one pixel across it.
            const double coverage = std::clamp(0.5 - d, 0.0, 1.0);
            if (coverage <= 0) continue;
            // With a thickness of 3 this is 1 out from d = -2.5, 0 in from d = -3.5, and a mix
            // between.
            const double edgeMix = std::clamp(d + thickness + 0.5, 0.0, 1.0);
            if (edgeMix >= 1) {
                BlendPixel(px, py, edge, coverage);
            } else if (edgeMix <= 0) {
                BlendPixel(px, py, fill, coverage);
            } else {
                // The fill goes down first, so that the edge fades into it and not into the
                // background.
                BlendPixel(px, py, fill, coverage);
                BlendPixel(px, py, edge, coverage * edgeMix);
            }
        }
    }
}

void Canvas::FillRect(int x, int y, int w, int h, Argb colour) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    // Without this, a rectangle beside the picture would hand std::fill a reversed range; rows
    // need no such test, since their loop simply does not run.
    if (x0 >= x1) return;
    // An opaque colour replaces what is there, so whole rows can be written without blending.
    if ((colour >> 24) == 0xFF) {
        for (int yy = y0; yy < y1; ++yy) {
            auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(yy) * width_;
            std::fill(row + x0, row + x1, colour);
        }
        return;
    }
    for (int yy = y0; yy < y1; ++yy) {
        for (int xx = x0; xx < x1; ++xx)
            BlendPixel(xx, yy, colour, 1.0);
    }
}

void Canvas::FillCircle(double cx, double cy, double r, Argb colour) {
    // The box reaches past r + 0.5, where coverage ends; BlendPixel ignores the zero coverage in
    // its corners.
    const int x0 = std::max(0, static_cast<int>(cx - r - 1));
    const int x1 = std::min(width_, static_cast<int>(cx + r + 2));
    const int y0 = std::max(0, static_cast<int>(cy - r - 1));
    const int y1 = std::min(height_, static_cast<int>(cy + r + 2));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // With r = 5, a pixel centre 5.25 away gets 0.25.
            BlendPixel(x, y, colour, std::clamp(r + 0.5 - d, 0.0, 1.0));
        }
    }
}

// The white disc must come second: it leaves a dark rim 0.35 of the radius wide, 3.5 pixels for r
// = 10.
void Canvas::DrawMarker(double cx, double cy, double r) {
    FillCircle(cx, cy, r, MakeArgb(20, 20, 20));
    FillCircle(cx, cy, r * 0.65, MakeArgb(255, 255, 255));
}

void Canvas::Blend(SDL_Surface* surface, int x, int y) {
    if (!surface) return;
    // A converted copy gives one known pixel layout; the caller keeps its own surface, unchanged.
    // If the conversion fails, nothing is drawn.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    SDL_LockSurface(argb);
    for (int sy = 0; sy < argb->h; ++sy) {
        // Rows are found by pitch, as SDL may pad them.
        const auto* row =
            reinterpret_cast<const Argb*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                          static_cast<std::size_t>(sy) * argb->pitch);
        for (int sx = 0; sx < argb->w; ++sx) {
            Argb c = row[sx];
            if ((c >> 24) == 0) continue;
            // The pixel's alpha is passed as coverage of an opaque colour, so solid pixels take
            // BlendPixel's short way.
            BlendPixel(x + sx, y + sy, c | 0xFF000000u, ((c >> 24) & 0xFF) / 255.0);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
}

SDL_Surface* Canvas::ToSurface(bool opaque, std::size_t maxColours) const {
    // A palette of at most 256 colours keeps the placeholders small: colours are grouped by
    // their top bits, fewer bits until the groups fit, and each group becomes its mean.
    auto normal = [opaque](Argb p) -> Argb {
        if (opaque) return p | 0xFF000000u;
        // Clear pixels may hold any colour bits; making them all 0 keeps them in one group.
        return (p >> 24) == 0 ? 0 : p;
    };
    // Pictures are mostly runs of one colour: count and map by runs.
    std::unordered_map<Argb, std::uint32_t> counts;
    for (std::size_t i = 0; i < pixels_.size();) {
        const Argb p = pixels_[i];
        std::size_t j = i + 1;
        while (j < pixels_.size() && pixels_[j] == p)
            ++j;
        counts[normal(p)] += static_cast<std::uint32_t>(j - i);
        i = j;
    }
    int shift = 0;
    auto keyOf = [&shift](Argb p) {
        // For shift 2 the mask is 0xFC, repeated over the four channels. The lambda sees shift by
        // reference, so after the loop it still makes the keys of the final grouping.
        const Argb mask = (0xFFu >> shift) << shift;
        return p & (mask * 0x01010101u);
    };
    std::map<Argb, std::array<std::uint64_t, 5>> groups;  // key -> a, r, g, b sums and count
    for (;; ++shift) {
        groups.clear();
        for (const auto& [colour, n] : counts) {
            auto& g = groups[keyOf(colour)];
            g[0] += ((colour >> 24) & 0xFF) * static_cast<std::uint64_t>(n);
            g[1] += ((colour >> 16) & 0xFF) * static_cast<std::uint64_t>(n);
            g[2] += ((colour >> 8) & 0xFF) * static_cast<std::uint64_t>(n);
            g[3] += (colour & 0xFF) * static_cast<std::uint64_t>(n);
            g[4] += n;
        }
        // An index is one byte, hence the cap of 256. At shift 7 a channel keeps one bit, which
        // leaves at most 16 groups, so the search ends there.
        if (groups.size() <= std::min<std::size_t>(maxColours, 256) || shift == 7) break;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 8, SDL_PIXELFORMAT_INDEX8);
    if (!surface) return nullptr;
    std::vector<SDL_Color> palette;
    std::unordered_map<Argb, std::uint8_t> index;
    // The map is sorted by key, so equal pictures get equal palettes whatever the order of the
    // counts.
    for (const auto& group : groups) {
        const auto& g = group.second;
        index[group.first] = static_cast<std::uint8_t>(palette.size());
        // Half the count is added to round to nearest: a sum of 7 over 2 pixels gives 4. A group
        // holds at least one pixel, so the count is not zero.
        auto mean = [&g](int i) { return static_cast<Uint8>((g[i] + g[4] / 2) / g[4]); };
        palette.push_back(SDL_Color{mean(1), mean(2), mean(3), mean(0)});
    }
    // A palette of exactly the colours used: the PNG stores every entry it holds.
    SDL_Palette* exact = SDL_AllocPalette(static_cast<int>(palette.size()));
    if (!exact) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    SDL_SetPaletteColors(exact, palette.data(), 0, static_cast<int>(palette.size()));
    SDL_SetSurfacePalette(surface, exact);
    // The surface holds its own reference to the palette; this drops the one from
    // SDL_AllocPalette.
    SDL_FreePalette(exact);
    SDL_LockSurface(surface);
    Argb last = 0;
    // Matches the starting value of last. If no pixel falls in this group, the entry made here
    // goes unused.
    std::uint8_t lastIndex = index[keyOf(normal(0))];
    for (int y = 0; y < height_; ++y) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) +
                    static_cast<std::size_t>(y) * surface->pitch;
        for (int x = 0; x < width_; ++x) {
            const Argb p = pixels_[static_cast<std::size_t>(y) * width_ + x];
            if (p != last) {
                last = p;
                lastIndex = index[keyOf(normal(p))];
            }
            row[x] = lastIndex;
        }
    }
    SDL_UnlockSurface(surface);
    // The caller owns the surface and must free it.
    return surface;
}
