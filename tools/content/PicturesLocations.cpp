/*
 * Paints the backdrops and animated props of the three locations, plus the shared counter and the
 * pause plaque, onto a canvas the caller supplies. The entry point at the end matches a resource
 * path and hands over to one painter. Painters work from back to front, so whatever is drawn later
 * covers the seams and ends of what came before, and reordering calls changes the picture. Nearly
 * everything goes through a few shape helpers that turn geometry into single-pixel or row fills.
 * Nothing is remembered between calls: motion comes from the frame number alone, and scatter from
 * a generator seeded afresh in each painter. Coordinates are mostly fixed pixels, so a painter
 * suits one canvas size.
 */
#include "tools/content/PicturesLocations.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
// The outline colour shared by every Ink helper; changing it here changes all the outlines
// together.
constexpr Argb kInk = MakeArgb(40, 28, 24);

struct Pt {
    // Canvas pixels, with y growing downwards, so subtracting from y moves a point up.
    double x, y;
};

// A small fixed generator, so every run draws the same scenery.
class Dice {
  public:
    // The seed fixes the whole sequence. Adding or removing one draw in a painter shifts every
    // later value there and rearranges the rest of its scenery.
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    double Next() {
        // Unsigned arithmetic wraps modulo 2^32, and the generator relies on that wrap.
        state_ = state_ * 1664525u + 1013904223u;
        // The low eight bits are dropped because the low bits of such a generator repeat after
        // short cycles. The remaining 24 bits divided by 2^24 give 0 up to just under 1.
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
    }
    // Uses exactly one step of the generator and gives a value from a up to just below b.
    double Range(double a, double b) { return a + (b - a) * Next(); }

  private:
    std::uint32_t state_;
};

// Blends each channel, alpha included, in a straight line: t = 0 gives a and t = 1 gives b. A
// channel going from 252 to 236 at t = 0.5 becomes 244. t must stay within 0..1, since nothing
// clamps the result.
Argb Mix(Argb a, Argb b, double t) {
    auto ch = [&](int shift) {
        const double va = (a >> shift) & 0xFF, vb = (b >> shift) & 0xFF;
        return static_cast<int>(std::lround(va + (vb - va) * t));
    };
    return MakeArgb(ch(16), ch(8), ch(0), ch(24));
}

// Replaces the alpha rather than scaling it; callers pass 0..255.
Argb WithAlpha(Argb c, int alpha) {
    return (c & 0x00FFFFFFu) | (static_cast<Argb>(alpha) << 24);
}

// Dividing by h - 1 makes the last row exactly the bottom colour. A single row takes the top
// colour instead of dividing by zero, and a height of zero or less draws nothing.
void VGradient(Canvas& c, int x, int y, int w, int h, Argb top, Argb bottom) {
    for (int i = 0; i < h; ++i)
        c.FillRect(x, y + i, w, 1, Mix(top, bottom, h > 1 ? i / double(h - 1) : 0));
}

// Shapes tested only inside their bounding box, four samples a pixel.
template <typename Inside>
void FillBounded(Canvas& c, double x0, double y0, double x1, double y1, Argb colour,
                 Inside inside) {
    // The box is clipped to the canvas, so shapes may hang over any edge. The upper bounds are
    // exclusive, with one spare pixel so that rounding cannot cut off an edge.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int ix1 = std::min(c.Width(), static_cast<int>(std::ceil(x1)) + 1);
    const int iy1 = std::min(c.Height(), static_cast<int>(std::ceil(y1)) + 1);
    // The centres of the pixel's four quarters, in pixel units.
    static const double kOffsets[4][2] = {{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}};
    const int alpha = static_cast<int>(colour >> 24);
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            int hits = 0;
            for (const auto& o : kOffsets)
                hits += inside(x + o[0], y + o[1]) ? 1 : 0;
            // The share of samples hit scales the alpha, which softens edges: two hits of four
            // turn alpha 200 into 100, and three turn 255 into 191.
            if (hits) c.FillRect(x, y, 1, 1, WithAlpha(colour, alpha * hits / 4));
        }
    }
}

void Ellipse(Canvas& c, double cx, double cy, double rx, double ry, Argb colour) {
    // A zero radius would divide by zero in the test below, so a flat or negative ellipse draws
    // nothing.
    if (rx <= 0 || ry <= 0) return;
    FillBounded(c, cx - rx, cy - ry, cx + rx, cy + ry, colour, [&](double x, double y) {
        const double dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1;
    });
}

// An ellipse with the dark outline of the house style.
void InkEllipse(Canvas& c, double cx, double cy, double rx, double ry, Argb fill, double edge = 2) {
    // The outline is a larger ellipse underneath, so it lies outside rx and ry and needs `edge`
    // pixels of room. It is solid, so a translucent fill would let the ink show through.
    Ellipse(c, cx, cy, rx + edge, ry + edge, kInk);
    Ellipse(c, cx, cy, rx, ry, fill);
}

void Polygon(Canvas& c, const std::vector<Pt>& pts, Argb colour) {
    // The box starts inside out, so the first point sets all four sides. An empty list leaves it
    // inverted and nothing is drawn.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Pt& p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    FillBounded(c, x0, y0, x1, y1, colour, [&](double x, double y) {
        bool in = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            // Counts the edges crossed by a ray to the right; an odd count means inside. Testing y
            // on one side only counts a corner shared by two edges once, and it skips level edges,
            // whose height would be a zero divisor.
            if ((pts[i].y > y) != (pts[j].y > y) &&
                x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                in = !in;
        }
        return in;
    });
}

// A thick line as a quad with round ends.
void Line(Canvas& c, Pt a, Pt b, double width, Argb colour) {
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // Without a direction there is no normal to compute; a line of no length draws nothing, not
    // even its round ends.
    if (len <= 0) return;
    // The normal, half the width long. A level line of width 4 gets (0, 2), so the quad reaches
    // two pixels above and below it.
    const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    Polygon(
        c, {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
        colour);
    // The ends reach half the width beyond a and b, which also fills the corner where two lines
    // meet at an angle.
    Ellipse(c, a.x, a.y, width / 2, width / 2, colour);
    Ellipse(c, b.x, b.y, width / 2, width / 2, colour);
}

// The edge lies outside the given rectangle. To touch the canvas border with the default edge,
// start at 2, as NightFrame does.
void InkRect(Canvas& c, int x, int y, int w, int h, Argb fill, int edge = 2) {
    c.FillRect(x - edge, y - edge, w + 2 * edge, h + 2 * edge, kInk);
    c.FillRect(x, y, w, h, fill);
}

// s scales offsets and radii alike; the cloud spans about 94 * s pixels. The shaded base goes down
// first and reaches 22 * s below y while the puffs stop at 16 * s, so a darker rim shows
// underneath.
void Cloud(Canvas& c, double x, double y, double s, Argb colour) {
    const Argb shade = Shade(colour, 0.9);
    Ellipse(c, x, y + 6 * s, 46 * s, 16 * s, shade);
    Ellipse(c, x - 24 * s, y, 22 * s, 16 * s, colour);
    Ellipse(c, x + 2 * s, y - 8 * s, 26 * s, 20 * s, colour);
    Ellipse(c, x + 28 * s, y + 2 * s, 20 * s, 14 * s, colour);
}

// --- The café --------------------------------------------------------------------------

void CafeBack(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    VGradient(c, 0, 0, w, h, MakeArgb(252, 240, 212), MakeArgb(236, 212, 168));
    // Ceiling beams in honey wood.
    c.FillRect(0, 0, w, 34, MakeArgb(176, 118, 56));
    c.FillRect(0, 30, w, 6, kInk);
    for (int x = 60; x < w; x += 240)
        InkRect(c, x, 36, 26, 20, MakeArgb(196, 140, 70));
    // Three arched windows on a morning sky.
    for (int i = 0; i < 3; ++i) {
        // Window centres fall at 240, 640 and 1040. Half of ww is the arch's radius, 115, so the
        // round part ends and the straight sides begin at y = 185.
        const double cx = 240 + i * 400, top = 70, ww = 230, bottom = 360;
        // Draws the window outline shrunk by `inset`, or grown when it is negative: a disc for the
        // arch and a rectangle for the rest.
        auto arch = [&](double inset, Argb colour) {
            const double r = ww / 2 - inset;
            Ellipse(c, cx, top + ww / 2, r, r, colour);
            c.FillRect(static_cast<int>(cx - r), static_cast<int>(top + ww / 2),
                       static_cast<int>(2 * r), static_cast<int>(bottom - top - ww / 2 - inset),
                       colour);
        };
        // Largest first: each smaller shape covers the middle of the one before, leaving a thin
        // ink rim, a wooden frame and an inner ink line.
        arch(-6, kInk);
        arch(-3, MakeArgb(196, 140, 70));
        arch(10, kInk);
        FillBounded(c, cx - ww / 2, top, cx + ww / 2, bottom, MakeArgb(150, 205, 245),
                    [&](double x, double y) {
                        const double r = ww / 2 - 12;
                        const double dy = y - (top + ww / 2);
                        // Below the arch's centre the pane is a plain rectangle; above it, the
                        // distance to the centre decides. The inset of 12 against the ink's 10
                        // leaves two pixels of ink visible.
                        return std::abs(x - cx) <= r &&
                               (dy >= 0 ? y <= bottom - 12 : std::hypot(x - cx, dy) <= r);
                    });
        // Haze rising from the horizon, clear at the top. It runs from y = 250 to 348, ending
        // exactly where the pane does.
        VGradient(c, static_cast<int>(cx - ww / 2 + 12), static_cast<int>(bottom - 110),
                  static_cast<int>(ww - 24), 98, WithAlpha(MakeArgb(220, 240, 255), 0),
                  WithAlpha(MakeArgb(225, 242, 255), 200));
        // Painted before the mullions so that the bars pass in front of it.
        Cloud(c, cx - 30 + i * 20, top + 110, 0.8, MakeArgb(255, 255, 255));
        // Mullions.
        c.FillRect(static_cast<int>(cx - 4), static_cast<int>(top + 10), 8,
                   static_cast<int>(bottom - top - 20), MakeArgb(176, 118, 56));
        c.FillRect(static_cast<int>(cx - ww / 2 + 12), static_cast<int>(top + 150),
                   static_cast<int>(ww - 24), 8, MakeArgb(176, 118, 56));
        // Sill with a terracotta pot.
        InkRect(c, static_cast<int>(cx - ww / 2 - 14), static_cast<int>(bottom),
                static_cast<int>(ww + 28), 14, MakeArgb(196, 140, 70));
        Polygon(
            c,
            {{cx + 50, bottom - 36}, {cx + 90, bottom - 36}, {cx + 82, bottom}, {cx + 58, bottom}},
            MakeArgb(200, 100, 60));
        Ellipse(c, cx + 70, bottom - 44, 22, 14, MakeArgb(90, 160, 80));
    }
    // Shelves with jars between the windows.
    for (int i = 0; i < 2; ++i) {
        // Shelves start at 380 and 780. The first, outline included, covers 378 to 502 and so fits
        // between the neighbouring sills, which end at 371 and begin again at 509.
        const int sx = 380 + i * 400;
        for (int row = 0; row < 2; ++row) {
            const int sy = 170 + row * 110;
            InkRect(c, sx, sy, 120, 10, MakeArgb(176, 118, 56));
            for (int j = 0; j < 3; ++j) {
                const Argb jar = j == 1 ? MakeArgb(206, 110, 66) : MakeArgb(240, 200, 120);
                InkRect(c, sx + 10 + j * 38, sy - 46, 28, 44, jar);
                c.FillRect(sx + 14 + j * 38, sy - 42, 6, 36, Shade(jar, 1.2));
                // A lid with its outline is 36 wide and jars stand 38 apart, so neighbouring lids
                // keep a two-pixel gap; wider lids would need a wider step.
                InkRect(c, sx + 8 + j * 38, sy - 54, 32, 8, MakeArgb(150, 96, 48));
            }
        }
    }
    // Wainscot and terracotta floor.
    c.FillRect(0, 400, w, 6, kInk);
    VGradient(c, 0, 406, w, 220, MakeArgb(196, 140, 70), MakeArgb(160, 104, 50));
    for (int x = 0; x < w; x += 160)
        c.FillRect(x, 406, 4, 220, MakeArgb(130, 84, 40));
    // The floor takes whatever height is left below 626, where the wainscot ends.
    VGradient(c, 0, 626, w, h - 626, MakeArgb(204, 110, 70), MakeArgb(170, 84, 54));
    for (int x = 0; x < w; x += 80)
        c.FillRect(x, 626, 3, h - 626, MakeArgb(140, 70, 44));
}

// A glowing orb whose highlight circles as it turns.
void Sphere(Canvas& c, int frame, int frames) {
    // Dividing by the frame count, not one less, stops the last frame one step short of a full
    // turn, so the loop does not show the first position twice. The other looping props do the
    // same.
    const double a = 2 * kPi * frame / std::max(1, frames);
    const double cx = 50, cy = 50;
    Ellipse(c, cx, cy, 46, 46, MakeArgb(255, 230, 170, 60));
    InkEllipse(c, cx, cy, 34, 34, MakeArgb(250, 206, 150), 2);
    Ellipse(c, cx + 6, cy + 8, 24, 22, MakeArgb(236, 160, 120));
    Ellipse(c, cx + 12 * std::cos(a), cy + 12 * std::sin(a), 10, 8, MakeArgb(255, 250, 230));
    Ellipse(c, cx - 12 * std::cos(a), cy - 12 * std::sin(a), 4, 4, MakeArgb(255, 240, 210, 200));
}

// --- The garden ------------------------------------------------------------------------

struct GardenColours {
    // Filled by position in DrawLocationPicture, so a new or moved field must be matched in both
    // palettes there.
    Argb skyTop, skyBottom, hill, hedge, stone, grass;
};

void GardenBack(Canvas& c, const GardenColours& g) {
    const int w = c.Width(), h = c.Height();
    VGradient(c, 0, 0, w, 320, g.skyTop, g.skyBottom);
    // Day and dusk use the same seed and the same draws, so every bush and leaf stands in the same
    // place in both pictures.
    Dice dice(7);
    Ellipse(c, 260, 340, 420, 120, g.hill);
    Ellipse(c, 980, 350, 460, 140, Shade(g.hill, 0.9));
    c.FillRect(0, 330, w, 120, g.hill);
    // A hedge with round bushes.
    c.FillRect(0, 380, w, 80, g.hedge);
    // Bushes are 88 wide and 70 apart, so they overlap into an unbroken hedge; starting left of
    // the canvas covers its edge.
    for (int x = -20; x < w + 40; x += 70)
        Ellipse(c, x, 384, 44, 30 + dice.Range(0, 12), g.hedge);
    for (int x = 0; x < w; x += 35)
        Ellipse(c, x + dice.Range(0, 20), 400 + dice.Range(0, 40), 10, 6, Shade(g.hedge, 1.25));
    // Trees at both sides.
    for (double tx : {90.0, 1190.0}) {
        // A line of 30 under one of 24 leaves three pixels of outline on each side of the trunk.
        Line(c, {tx, 460}, {tx, 200}, 30, kInk);
        Line(c, {tx, 460}, {tx, 200}, 24, MakeArgb(120, 80, 50));
        for (int k = 0; k < 6; ++k)
            InkEllipse(c, tx + dice.Range(-80, 80), 180 + dice.Range(-60, 40), 60, 46,
                       Shade(g.hedge, 1.1 + 0.05 * k));
    }
    // A stone terrace and grass.
    VGradient(c, 0, 460, w, h - 460, g.grass, Shade(g.grass, 0.8));
    // The terrace widens towards the bottom edge to suggest depth.
    Polygon(c,
            {{380, 460}, {900, 460}, {1180, static_cast<double>(h)}, {100, static_cast<double>(h)}},
            g.stone);
    for (int y = 480; y < h; y += 40)
        c.FillRect(0, y, w, 2, WithAlpha(Shade(g.stone, 0.7), 180));
}

void GardenTop(Canvas& c) {
    Dice dice(11);
    const int w = c.Width();
    for (int i = 0; i < 70; ++i) {
        const double x = dice.Range(-20, w + 20), y = dice.Range(-10, 60);
        const double r = dice.Range(26, 48);
        // Later clumps cover earlier ones with their outlines, which gives the overhang its
        // layers. The brighter specks follow in a second pass so that no clump hides them.
        InkEllipse(c, x, y, r, r * 0.75,
                   Mix(MakeArgb(50, 120, 50), MakeArgb(110, 180, 70), dice.Next()));
    }
    for (int i = 0; i < 40; ++i) {
        const double x = dice.Range(0, w), y = dice.Range(10, 80);
        Ellipse(c, x, y, 8, 5, MakeArgb(170, 220, 110));
    }
}

void GardenSky(Canvas& c) {
    Dice dice(13);
    for (int i = 0; i < 5; ++i)
        Cloud(c, 100 + i * 200 + dice.Range(-30, 30), 60 + dice.Range(0, 120), dice.Range(0.9, 1.6),
              MakeArgb(255, 255, 255, 235));
}

void Fountain(Canvas& c, int frame, int frames) {
    // Runs from 0 to just under 1 through the loop and offsets every droplet.
    const double phase = static_cast<double>(frame) / std::max(1, frames);
    const Argb stone = MakeArgb(226, 224, 214);
    // Water jets: droplets along arcs, moving outward with the frame.
    for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 14; ++k) {
            // The remainder sends a droplet that finishes its arc back to the start, where another
            // would have been, so the stream has no visible jump.
            const double t = std::fmod(k / 14.0 + phase, 1.0);
            // A parabola: with the 20 added below, droplets start at y = 120, peak at 30 halfway
            // and fall back to 120, while x moves 80 pixels outwards. The column painted later
            // hides the start.
            const double x = 120 + side * t * 80, y = 40 + 90 * (t - 0.5) * (t - 0.5) * 4 - 30;
            Ellipse(c, x, y + 20, 4, 5, MakeArgb(120, 220, 235, 220));
        }
    }
    for (int k = 0; k < 6; ++k) {
        // The middle spout rises from 60 to 10; the upper bowl, drawn afterwards, covers where it
        // begins.
        const double t = std::fmod(k / 6.0 + phase, 1.0);
        Ellipse(c, 120, 60 - 50 * t, 5, 6, MakeArgb(190, 240, 250, 230));
    }
    InkEllipse(c, 120, 60, 34, 10, stone);
    Ellipse(c, 120, 58, 26, 6, MakeArgb(120, 210, 230));
    InkRect(c, 112, 66, 16, 80, stone);
    InkEllipse(c, 120, 160, 104, 26, stone);
    Ellipse(c, 120, 154, 90, 16, MakeArgb(110, 200, 225));
    Ellipse(c, 100 + 20 * std::sin(2 * kPi * phase), 152, 20, 4, MakeArgb(220, 250, 255));
    // Covers the lower half of the basin's ellipse and the near edge of its water, turning the
    // oval into a tub with a straight front wall.
    c.FillRect(20, 160, 200, 26, stone);
    c.FillRect(18, 184, 204, 3, kInk);
}

// The branch bends under the bird: 0 at rest, 1 fully weighed down.
void Branch(Canvas& c, double bend) {
    const Pt root{222, 44};
    // At full bend the tip sinks 22 pixels and the middle 14, while the root stays put.
    const Pt tip{4, 26 + 22 * bend};
    const Pt mid{110, 40 + 14 * bend};
    Line(c, root, mid, 12, kInk);
    Line(c, mid, tip, 8, kInk);
    // Wood goes on only after both ink lines, otherwise the second outline would cut across the
    // joint.
    Line(c, root, mid, 9, MakeArgb(120, 80, 50));
    Line(c, mid, tip, 5, MakeArgb(120, 80, 50));
    for (int i = 0; i < 7; ++i) {
        const double t = 0.1 + i * 0.13;
        const double x = root.x + (tip.x - root.x) * t;
        // The leaves follow a straight line from root to tip plus a sag, to stay near the bent
        // wood. Halfway at full bend that gives about 46 + 6 = 52, against 54 for the middle of
        // the branch.
        const double y = root.y + (tip.y - root.y) * t + 6 * bend * std::sin(t * kPi);
        InkEllipse(c, x, y + ((i % 2) ? 14 : -12), 14, 8,
                   i % 2 ? MakeArgb(90, 170, 70) : MakeArgb(60, 140, 60), 1.5);
    }
}

// A small round bird with its feet at (fx, fy); wings up or down.
void Bird(Canvas& c, double fx, double fy, double wing, bool facingLeft) {
    // Every sideways offset that differs between front and back is multiplied by d, which mirrors
    // the bird without moving its feet.
    const double d = facingLeft ? -1 : 1;
    const Argb body = MakeArgb(70, 130, 220), belly = MakeArgb(240, 120, 80);
    Line(c, {fx - 4, fy - 6}, {fx - 4, fy}, 2, kInk);
    Line(c, {fx + 4, fy - 6}, {fx + 4, fy}, 2, kInk);
    InkEllipse(c, fx, fy - 20, 20, 16, body);
    Ellipse(c, fx + 6 * d, fy - 16, 10, 9, belly);
    InkEllipse(c, fx + 14 * d, fy - 34, 11, 10, body);
    Ellipse(c, fx + 17 * d, fy - 36, 2.5, 2.5, kInk);
    Polygon(c, {{fx + 23 * d, fy - 36}, {fx + 33 * d, fy - 33}, {fx + 23 * d, fy - 30}},
            MakeArgb(250, 190, 40));
    // wing lifts the tip: 0 holds it level with the shoulder, 1 raises it 26 pixels.
    Polygon(c, {{fx - 8 * d, fy - 24}, {fx - 30 * d, fy - 24 - 26 * wing}, {fx + 6 * d, fy - 18}},
            Shade(body, 0.8));
    Polygon(c, {{fx - 18 * d, fy - 18}, {fx - 36 * d, fy - 8}, {fx - 16 * d, fy - 12}},
            Shade(body, 0.7));
}

void Butterfly(Canvas& c, int frame, int frames) {
    // Falls from 1 to 0.35 at mid-loop and climbs back, so the wings never vanish and the loop
    // closes smoothly.
    const double open = 0.35 + 0.65 * std::abs(std::cos(kPi * frame / std::max(1, frames)));
    const Argb wing = MakeArgb(250, 160, 40), spot = MakeArgb(255, 235, 120);
    for (int side = -1; side <= 1; side += 2) {
        // Offset and radius shrink together, which folds each wing towards the body instead of
        // leaving it floating beside it.
        InkEllipse(c, 20 + side * 9 * open, 15, 9 * open + 1, 9, wing, 1.5);
        InkEllipse(c, 20 + side * 7 * open, 26, 6 * open + 1, 6, Shade(wing, 0.85), 1.5);
        Ellipse(c, 20 + side * 9 * open, 14, 3 * open + 0.5, 3, spot);
    }
    InkEllipse(c, 20, 20, 2.5, 10, MakeArgb(60, 40, 30), 1);
    Line(c, {20, 10}, {15, 3}, 1, kInk);
    Line(c, {20, 10}, {25, 3}, 1, kInk);
}

void Leaf(Canvas& c, int frame, int frames) {
    const double a = 2 * kPi * frame / std::max(1, frames);
    const double ca = std::cos(a), sa = std::sin(a);
    // Turns a point about the leaf's centre, (15, 15). Ellipse can only draw upright ovals, so the
    // outline is built from turned points as a polygon.
    auto rot = [&](double x, double y) { return Pt{15 + x * ca - y * sa, 15 + x * sa + y * ca}; };
    std::vector<Pt> pts;
    for (int i = 0; i <= 16; ++i) {
        const double t = kPi * i / 16;
        pts.push_back(rot(12 * std::cos(t), 6 * std::sin(t)));
    }
    // The second half repeats the point where the first ended; that edge has no height, so the
    // polygon test ignores it.
    for (int i = 0; i <= 16; ++i) {
        const double t = kPi + kPi * i / 16;
        pts.push_back(rot(12 * std::cos(t), 6 * std::sin(t)));
    }
    Polygon(c, pts, MakeArgb(200, 150, 50));
    Line(c, rot(-12, 0), rot(12, 0), 1.2, MakeArgb(130, 90, 30));
}

// --- The night town --------------------------------------------------------------------

void NightBack(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    VGradient(c, 0, 0, w, 460, MakeArgb(16, 20, 64), MakeArgb(74, 40, 112));
    Dice dice(17);
    for (int i = 0; i < 90; ++i)
        Ellipse(c, dice.Range(0, w), dice.Range(0, 260), 1.2, 1.2, MakeArgb(255, 255, 230, 200));
    InkEllipse(c, 1120, 90, 46, 46, MakeArgb(250, 240, 200));
    // A disc in the night sky's colour, shifted up and right, bites the full moon into a crescent.
    Ellipse(c, 1140, 80, 40, 40, MakeArgb(20, 24, 70));
    // Houses with lit windows and neon.
    double x = -20;
    // Each house moves x on by at least 94 pixels, so the row always ends; the last house may run
    // past the edge.
    while (x < w) {
        const double bw = dice.Range(90, 170), top = dice.Range(200, 330);
        const Argb wall = Mix(MakeArgb(34, 30, 70), MakeArgb(56, 40, 90), dice.Next());
        InkRect(c, static_cast<int>(x), static_cast<int>(top), static_cast<int>(bw),
                static_cast<int>(470 - top), wall);
        Polygon(c, {{x - 6, top}, {x + bw / 2, top - 40}, {x + bw + 6, top}}, Shade(wall, 0.8));
        // Windows are 18 wide and start more than 24 before the right wall, so at least six pixels
        // of wall remain beside them.
        for (double wy = top + 20; wy < 440; wy += 44) {
            for (double wx = x + 14; wx < x + bw - 24; wx += 36) {
                const bool lit = dice.Next() < 0.6;
                c.FillRect(static_cast<int>(wx), static_cast<int>(wy), 18, 24,
                           lit ? MakeArgb(250, 214, 110) : MakeArgb(30, 30, 56));
            }
        }
        if (dice.Next() < 0.4) {
            const Argb neon = dice.Next() < 0.5 ? MakeArgb(255, 80, 200) : MakeArgb(60, 240, 250);
            c.FillRect(static_cast<int>(x + 10), static_cast<int>(top + 6),
                       static_cast<int>(bw - 20), 4, neon);
        }
        x += bw + dice.Range(4, 20);
    }
    // The street is painted last and covers the ink below the houses, so they stand directly on
    // it.
    VGradient(c, 0, 470, w, h - 470, MakeArgb(44, 30, 80), MakeArgb(20, 16, 44));
    for (int xx = 0; xx < w; xx += 64)
        c.FillRect(xx, 470, 2, h - 470, MakeArgb(70, 50, 120));
}

void NightFrame(Canvas& c) {
    const int w = c.Width();
    InkRect(c, 2, 2, w - 4, 40, MakeArgb(70, 40, 100));
    c.FillRect(10, 16, w - 20, 4, MakeArgb(255, 80, 200));
    c.FillRect(10, 28, w - 20, 3, MakeArgb(60, 240, 250));
    // Pennants are as wide as their spacing and meet at the top; the last one is cut off if the
    // width is no multiple of 82.
    for (int x = 0; x < w; x += 82) {
        Polygon(c, {{double(x), 42}, {x + 82.0, 42}, {x + 41.0, 80}}, MakeArgb(150, 50, 140));
        Ellipse(c, x + 41.0, 74, 4, 4, MakeArgb(255, 230, 120));
    }
}

void NightPeople(Canvas& c) {
    // A lit window with dancers behind it; the game tints it.
    InkRect(c, 4, 4, c.Width() - 8, c.Height() - 8, MakeArgb(240, 240, 250, 90));
    Dice dice(19);
    for (int i = 0; i < 11; ++i) {
        // Eleven dancers 65 apart, from about x = 40 to 690, each shifted by up to ten pixels so
        // the row looks uneven.
        const double x = 40 + i * 65 + dice.Range(-10, 10), y = 150;
        Ellipse(c, x, y - 90, 13, 15, MakeArgb(255, 255, 255, 210));
        Polygon(c, {{x - 20, y}, {x - 12, y - 72}, {x + 12, y - 72}, {x + 20, y}},
                MakeArgb(255, 255, 255, 190));
        Line(c, {x - 12, y - 66}, {x - 30, y - 100 + dice.Range(0, 40)}, 7,
             MakeArgb(255, 255, 255, 190));
        Line(c, {x + 12, y - 66}, {x + 30, y - 100 + dice.Range(0, 40)}, 7,
             MakeArgb(255, 255, 255, 190));
    }
}

// One dancer in front, in one of five poses.
void NightPerson(Canvas& c, int pose) {
    const double x = 375, y = 158;
    // Poses 0 to 4 give angles from -1.2 to 1.2 in steps of 0.6.
    const double arm = pose * 0.6 - 1.2;
    const Argb body = MakeArgb(255, 250, 240, 230);
    Ellipse(c, x, y - 118, 18, 20, body);
    Polygon(c, {{x - 28, y}, {x - 18, y - 96}, {x + 18, y - 96}, {x + 28, y}}, body);
    Line(c, {x - 16, y - 88}, {x - 40 - 10 * std::cos(arm), y - 110 - 30 * std::sin(arm)}, 9, body);
    // Sine and cosine are swapped against the other arm, so the arms move differently rather than
    // as mirror images. In pose 2 one hand is at (325, 48) and the other at (415, 78).
    Line(c, {x + 16, y - 88}, {x + 40 + 10 * std::sin(arm), y - 110 + 30 * std::cos(arm)}, 9, body);
}

void Lamp(Canvas& c) {
    Line(c, {180, 0}, {180, 100}, 3, kInk);
    // The shade ends at y = 140 around x = 180, the same place where Ray's cone begins; move both
    // together.
    Polygon(c, {{150, 100}, {210, 100}, {236, 140}, {124, 140}}, kInk);
    Polygon(c, {{153, 103}, {207, 103}, {230, 137}, {130, 137}}, MakeArgb(240, 190, 60));
    c.FillRect(134, 130, 92, 5, MakeArgb(255, 230, 140));
    Ellipse(c, 180, 144, 12, 9, MakeArgb(255, 250, 210));
}

void Ray(Canvas& c) {
    // A cone of light; the game colours it.
    for (int i = 0; i < 6; ++i) {
        // Six faint cones, each wider than the last, lie over one another. The middle is covered
        // by all of them and the rim by one, so the light fades outwards.
        const double spread = 40 + i * 14;
        Polygon(c,
                {{180 - 30 - i * 2.0, 140},
                 {180 + 30 + i * 2.0, 140},
                 {180 + spread + 60, 300},
                 {180 - spread - 60, 300}},
                MakeArgb(255, 255, 255, 18));
    }
}

void NightStar(Canvas& c, int frame, int frames) {
    // The half step keeps the first and last frames above zero and makes them equal in size; a
    // single frame shows the star at its largest.
    const double s = std::sin(kPi * (frame + 0.5) / std::max(1, frames));
    const double r = 4 + 14 * s;
    const Argb col = MakeArgb(255, 250, 210);
    // Long points alternate with corners only two pixels from the centre, which pinches the shape
    // into a four-pointed star. At its largest it reaches 18 pixels each way.
    Polygon(c,
            {{20, 20 - r},
             {22, 18},
             {20 + r, 20},
             {22, 22},
             {20, 20 + r},
             {18, 22},
             {20 - r, 20},
             {18, 18}},
            col);
    Ellipse(c, 20, 20, 3 + 3 * s, 3 + 3 * s, MakeArgb(255, 255, 255));
}

void Comet(Canvas& c, int frame, int frames) {
    const double hx = 40, hy = 100;
    for (int i = 0; i < 30; ++i) {
        const double t = i / 30.0;
        // The tail shrinks and fades to the right, from alpha 120 to 4, so the comet appears to
        // fly left.
        Ellipse(c, hx + 20 + t * 340, hy + t * 10, 14 * (1 - t) + 2, 10 * (1 - t) + 1,
                MakeArgb(150, 220, 255, static_cast<int>(120 * (1 - t))));
    }
    // A seed for each frame makes the sparks jump from frame to frame yet come out the same on
    // every run.
    Dice dice(static_cast<std::uint32_t>(23 + frame));
    for (int i = 0; i < 12; ++i) {
        const double t = dice.Next();
        Ellipse(c, hx + 20 + t * 300, hy + dice.Range(-18, 18) + t * 10, 2, 2,
                MakeArgb(255, 255, 255, 220));
    }
    (void)frames;
    Ellipse(c, hx, hy, 20, 20, MakeArgb(200, 240, 255, 120));
    InkEllipse(c, hx, hy, 12, 12, MakeArgb(255, 255, 240), 1.5);
}

// --- The counter and kitchen, shared by every location ---------------------------------

void Workplace(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    const Argb wood = MakeArgb(196, 140, 70), dark = MakeArgb(150, 96, 48);
    // The worktop the kitchen stands on, seen from the cook's side, planks running across.
    VGradient(c, 0, 300, w, h - 340, MakeArgb(238, 212, 160), MakeArgb(214, 178, 120));
    for (int y = 340; y < h - 40; y += 56)
        c.FillRect(0, y, w, 2, MakeArgb(190, 150, 96));
    // Odd rows shift by 150, half the joint spacing of 300, so joints never line up in
    // neighbouring planks.
    for (int row = 0; row * 56 + 300 < h - 40; ++row) {
        for (int x = (row % 2) * 150 + 60; x < w; x += 300)
            c.FillRect(x, 300 + row * 56, 2, 56, MakeArgb(196, 158, 104));
    }
    // The stove under the ovens: a steel top with a hot plate where each form stands (the
    // forms show only while they bake), and the knobs along its front.
    c.DrawRoundRect(882, 310, 274, 132, 10, MakeArgb(150, 156, 168), kInk, 3);
    c.FillRect(892, 318, 254, 6, MakeArgb(200, 206, 216));
    c.FillRect(886, 426, 266, 12, MakeArgb(110, 116, 128));
    for (const auto& [cx, cy] : {std::pair{950.0, 390.0}, {1010.0, 394.0}, {1080.0, 398.0}}) {
        InkEllipse(c, cx, cy, 28, 12, MakeArgb(72, 76, 88));
        // Dark and glowing discs alternate from large to small, leaving one hot ring and a hot
        // centre.
        Ellipse(c, cx, cy, 20, 8, MakeArgb(226, 110, 50));
        Ellipse(c, cx, cy, 13, 5, MakeArgb(72, 76, 88));
        Ellipse(c, cx, cy, 6, 2, MakeArgb(226, 110, 50));
    }
    for (int k = 0; k < 3; ++k) {
        const double kx = 950 + k * 65;
        InkEllipse(c, kx, 432, 7, 4, MakeArgb(236, 238, 244), 1.5);
        c.FillRect(static_cast<int>(kx) - 1, 429, 2, 4, kInk);
    }
    // The counter's rail on the customers' side, behind everything on the worktop.
    c.FillRect(0, 244, w, 58, kInk);
    // The wood is narrower than the ink band behind it, leaving a dark line above and below. That
    // band reaches 302 and so hides the worktop's upper edge at 300.
    VGradient(c, 0, 247, w, 50, Shade(wood, 1.15), dark);
    c.FillRect(0, 250, w, 3, Shade(wood, 1.35));
    // The worktop's front edge.
    c.FillRect(0, h - 42, w, 42, kInk);
    VGradient(c, 0, h - 39, w, 39, wood, Shade(dark, 0.8));
}

void Cookboard(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    c.DrawRoundRect(2, 2, w - 4, h - 4, 10, MakeArgb(200, 206, 216), kInk, 3);
    c.FillRect(10, 10, w - 20, 6, MakeArgb(240, 244, 250));
    for (int i = 0; i < 3; ++i) {
        // Plates are 68 wide with their outlines and 84 apart, leaving 16 pixels of steel between
        // them.
        const double cx = 46 + i * 84, cy = 70;
        InkEllipse(c, cx, cy, 32, 18, MakeArgb(90, 96, 108));
        Ellipse(c, cx, cy, 22, 11, MakeArgb(230, 120, 60));
        Ellipse(c, cx, cy, 14, 6, MakeArgb(90, 96, 108));
    }
}

void WorkplaceWall(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    // The ink stays visible as mortar: each brick is 56 by 20 in a cell of 60 by 24.
    c.FillRect(0, 0, w, h, kInk);
    for (int row = 0; row * 24 < h; ++row) {
        // Every other row shifts by half a brick. Starting a whole brick left of the canvas fills
        // the gap the shift would leave at the edge.
        const int off = (row % 2) ? 0 : 30;
        for (int x = -60 + off; x < w; x += 60) {
            // The sum of row and column picks the darker bricks, so they run in diagonals rather
            // than columns.
            const Argb brick =
                (row + x / 60) % 3 == 0 ? MakeArgb(196, 96, 60) : MakeArgb(206, 110, 70);
            c.FillRect(x + 2, row * 24 + 2, 56, 20, brick);
            c.FillRect(x + 4, row * 24 + 4, 50, 3, Shade(brick, 1.2));
        }
    }
    c.FillRect(0, 0, 6, h, MakeArgb(120, 60, 40));
}

void PausedPlaque(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    c.DrawRoundRect(3, 3, w - 6, h - 6, 18, MakeArgb(236, 222, 180), MakeArgb(120, 80, 40), 4);
    // Both bars start 12 pixels from the centre line; their height leaves 26 pixels at top and
    // bottom, so the plaque must be taller than 52.
    InkRect(c, w / 2 - 34, 26, 22, h - 52, MakeArgb(120, 80, 40));
    InkRect(c, w / 2 + 12, 26, 22, h - 52, MakeArgb(120, 80, 40));
}

}  // namespace

// Paths must match exactly, apart from the dancers' prefix. An unknown path returns false with the
// canvas untouched. frame counts from 0 to frames - 1.
bool DrawLocationPicture(Canvas& c, const std::string& path, int frame, int frames) {
    const GardenColours day{MakeArgb(110, 180, 245), MakeArgb(200, 232, 250),
                            MakeArgb(120, 180, 90),  MakeArgb(60, 130, 60),
                            MakeArgb(214, 204, 176), MakeArgb(110, 176, 80)};
    const GardenColours dusk{MakeArgb(70, 60, 140), MakeArgb(240, 150, 110), MakeArgb(80, 110, 80),
                             MakeArgb(40, 80, 50),  MakeArgb(170, 150, 140), MakeArgb(70, 110, 60)};
    if (path == "/Location/0/Back") {
        CafeBack(c);
    } else if (path == "/Location/0/Sphere") {
        Sphere(c, frame, frames);
    } else if (path == "/Location/1/Back") {
        GardenBack(c, day);
    } else if (path == "/Location/1/BackTrans") {
        GardenBack(c, dusk);
    } else if (path == "/Location/1/Top") {
        GardenTop(c);
    } else if (path == "/Location/1/Sky") {
        GardenSky(c);
    } else if (path == "/Location/1/Fountain") {
        Fountain(c, frame, frames);
    } else if (path == "/Location/1/Branch/Still/Still") {
        Branch(c, 0);
    } else if (path == "/Location/1/Branch/In") {
        // Weighed down as the bird lands at the end of its approach.
        const double t = frames > 1 ? frame / double(frames - 1) : 1;
        // The branch rests for the first four fifths, then bends evenly: 0.5 at t = 0.9 and 1 on
        // the last frame.
        Branch(c, t > 0.8 ? (t - 0.8) * 5 : 0);
    } else if (path == "/Location/1/Branch/Sit") {
        Branch(c, 0.85 + 0.15 * std::sin(2 * kPi * frame / std::max(1, frames)));
    } else if (path == "/Location/1/Branch/Out") {
        const double t = frames > 1 ? frame / double(frames - 1) : 1;
        // The weight is gone after a third of the frames, while a fading swing goes on. At t =
        // 0.25 that is 0.25 - 0.15 = 0.10; later the sum dips below zero, lifting the tip above
        // its rest, and it ends at 0.
        Branch(c, std::max(0.0, 1 - 3 * t) + 0.2 * std::sin(6 * kPi * t) * (1 - t));
    } else if (path == "/Location/1/Bird/In") {
        const double t = frames > 1 ? frame / double(frames - 1) : 1;
        // The feet glide from (20, 50) to (106, 122). The flap follows the frame number rather
        // than t, so its pace does not change with the length of the animation.
        Bird(c, 20 + 86 * t, 50 + 72 * t, std::abs(std::sin(frame * 1.3)), false);
    } else if (path == "/Location/1/Bird/Sit") {
        // The bird dips one pixel every five frames and turns round every six, a pattern that
        // repeats after 60 frames.
        Bird(c, 50, 40 + (frame % 10 < 5 ? 0 : 1), 0.1, frame % 12 < 6);
    } else if (path == "/Location/1/Bird/Out") {
        const double t = frames > 1 ? frame / double(frames - 1) : 1;
        Bird(c, 150 - 120 * t, 118 - 90 * t, std::abs(std::sin(frame * 1.3)), true);
    } else if (path == "/Location/1/Butterfly") {
        Butterfly(c, frame, frames);
    } else if (path == "/Location/1/Leaf") {
        Leaf(c, frame, frames);
    } else if (path == "/Location/2/Back") {
        NightBack(c);
    } else if (path == "/Location/2/Frame") {
        NightFrame(c);
    } else if (path == "/Location/2/People/Back") {
        NightPeople(c);
    } else if (path.rfind("/Location/2/People/", 0) == 0) {
        // The last character is the pose digit. The exact test for the Back picture has to come
        // first, because that path shares this prefix and ends in a letter.
        NightPerson(c, path.back() - '0');
    } else if (path == "/Location/2/Lamp") {
        Lamp(c);
    } else if (path == "/Location/2/Ray") {
        Ray(c);
    } else if (path == "/Location/2/Star") {
        NightStar(c, frame, frames);
    } else if (path == "/Location/2/Commet") {
        Comet(c, frame, frames);
    } else if (path == "/Location/Workplace") {
        Workplace(c);
    } else if (path == "/Location/Cookboard") {
        Cookboard(c);
    } else if (path == "/Location/WorkplaceWall") {
        WorkplaceWall(c);
    } else if (path == "/Paused") {
        PausedPlaque(c);
    } else {
        return false;
    }
    return true;
}
