/*
 * Paints the pictures for dishes, the hand pointer, its trail, the decorations and the hint
 * bubble. DrawKitchenPicture splits a look at its colons; the first parts choose a painter and
 * later ones pick variants such as a layer's form and glaze. Painters describe a shape as a
 * yes-or-no test on a point and hand it to the canvas, and later shapes go over earlier ones, so
 * the order of the calls is the order of depth. Movement is computed from the frame and the frame
 * count alone, and scatter comes from Noise, so no state is kept between pictures.
 */
#include "tools/content/PicturesKitchen.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
const Argb kInk = MakeArgb(40, 28, 22);

using Inside = std::function<bool(double, double)>;
using Points = std::vector<std::pair<double, double>>;

// Cuts at each colon and returns at least one part: "dish:tier:star:choco" gives four, an empty
// look gives one empty part, and two colons in a row give an empty part between them. At the last
// part colon is npos, and substr clips the huge count to the end of the string.
std::vector<std::string> Split(const std::string& look) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t colon = look.find(':', start);
        parts.push_back(look.substr(start, colon - start));
        if (colon == std::string::npos) return parts;
        start = colon + 1;
    }
}

// A missing part reads as an empty string, so a look may leave out its trailing fields and the
// painters then take their fallback branch.
std::string At(const std::vector<std::string>& parts, std::size_t i) {
    return i < parts.size() ? parts[i] : std::string();
}

// Scales the offset by each radius, so the test becomes one against the unit circle, rim included.
// Both radii must be nonzero.
bool InEllipse(double px, double py, double cx, double cy, double rx, double ry) {
    const double dx = (px - cx) / rx, dy = (py - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

// Even-odd rule: a ray to the right of the point flips the flag at each edge it crosses, so an odd
// number of crossings means inside. j trails i and starts at the last point, which closes the
// outline without repeating a point. An empty list gives false because the loop never runs.
bool InPolygon(double px, double py, const Points& pts) {
    bool in = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const auto& a = pts[i];
        const auto& b = pts[j];
        // An edge counts only when its ends lie on different sides of py. That skips horizontal
        // edges, so the division by the height difference below can't be by zero.
        if ((a.second > py) != (b.second > py) &&
            px < (b.first - a.first) * (py - a.second) / (b.second - a.second) + a.first) {
            in = !in;
        }
    }
    return in;
}

// Distance from a point to the segment a-b.
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    // len is the squared length. t is how far along the segment the nearest point lies, clamped so
    // that beyond an end the distance is to that end. A segment of no length takes t = 0 and
    // becomes a single point.
    const double vx = bx - ax, vy = by - ay;
    const double len = vx * vx + vy * vy;
    const double t = len > 0 ? std::clamp(((px - ax) * vx + (py - ay) * vy) / len, 0.0, 1.0) : 0;
    return std::hypot(px - ax - t * vx, py - ay - t * vy);
}

// A thick line with round ends, r being half its thickness. It captures by value, so the returned
// test can be stored after the call, as DrawHand does with its fingers.
Inside Capsule(double ax, double ay, double bx, double by, double r) {
    return [=](double x, double y) { return SegmentDistance(x, y, ax, ay, bx, by) <= r; };
}

// Returns 2 * points corners, alternating between the full radius and the inner share of it. The
// first corner points up, since y grows downward and the angle starts at -90 degrees; five points
// give ten corners 36 degrees apart. Different rx and ry squash the star.
Points StarPoints(double cx, double cy, double rx, double ry, int points, double inner,
                  double turn = 0) {
    Points pts;
    for (int i = 0; i < 2 * points; ++i) {
        const double a = -kPi / 2 + turn + i * kPi / points;
        const double k = (i % 2 == 0) ? 1.0 : inner;
        pts.emplace_back(cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k);
    }
    return pts;
}

// A deterministic pseudo-random value in 0..1 from two integers.
double Noise(int a, int b) {
    // Unsigned arithmetic wraps around by definition, so the hash is the same everywhere. Callers
    // give each use its own second number to keep, say, the x and y of a seed unrelated. Without
    // the 977, the pair (0, 0) would hash to plain 0.
    std::uint32_t h = static_cast<std::uint32_t>(a) * 2654435761u ^
                      static_cast<std::uint32_t>(b + 977) * 2246822519u;
    h ^= h >> 15;
    h *= 2654435761u;
    h ^= h >> 13;
    // Keeps the low 16 bits, so both ends, 0.0 and 1.0, can occur.
    return (h & 0xFFFF) / 65535.0;
}

// ---------------------------------------------------------------------------------------------
// Cakes

Argb GlazeFill(const std::string& glaze) {
    // A glaze not named here, an empty one included, gets the dough colour.
    if (glaze == "choco") return MakeArgb(122, 66, 34);
    if (glaze == "jam") return MakeArgb(214, 28, 72);
    if (glaze == "milk") return MakeArgb(252, 248, 236);
    if (glaze == "burnt") return MakeArgb(44, 38, 34);
    return MakeArgb(232, 196, 124);  // dough
}

// The top of a layer as a shape in the box (x, y, w, h): seen slanted, so squeezed in height.
Inside TopShape(const std::string& form, double x0, double y0, double w, double h) {
    const double cx = x0 + w / 2, cy = y0 + h / 2;
    if (form == "star") {
        // The squashed star is moved down a little because its single top point reaches further
        // from the centre than its two lower ones: it spans from 0.52 h above the middle of the
        // box to about 0.57 h below. The lambda copies the points, which would otherwise die with
        // this block.
        Points star = StarPoints(cx, cy + h * 0.08, w * 0.5, h * 0.6, 5, 0.42);
        return [star](double x, double y) { return InPolygon(x, y, star); };
    }
    if (form == "wave") {
        return [=](double x, double y) {
            const double dx = (x - cx) / (w / 2), dy = (y - cy) / (h / 2);
            const double a = std::atan2(dy, dx);
            // Eight lobes round the rim: the limit swings between 0.76 and 1.0 of the box's half
            // size, so the crests touch the box and the hollows stay inside it.
            return std::hypot(dx, dy) <= 0.88 + 0.12 * std::cos(8 * a);
        };
    }
    // Other forms are plain ellipses. That includes "ring", whose hole DrawTier paints afterwards.
    return [=](double x, double y) { return InEllipse(x, y, cx, cy, w / 2, h / 2); };
}

// A layer: its top in the glaze, its side the sponge with the glaze running down it, and a
// ring form's hole through the middle. Burnt layers are charcoal with embers and smoke.
void DrawTier(Canvas& c, const std::string& form, const std::string& glaze) {
    const double w = c.Width(), h = c.Height();
    // A star gets a taller top and so a lower side. The 2 leaves one pixel free above and below
    // for the outline: at h = 50 a round layer has a top of 29 and a side of 19.
    const double topH = h * (form == "star" ? 0.66 : 0.58), side = h - topH - 2;
    const double x0 = 1, y0 = 1, tw = w - 2;
    const Inside top = TopShape(form, x0, y0, tw, topH);
    const bool burnt = glaze == "burnt";
    const Argb sponge = burnt ? MakeArgb(30, 26, 24) : MakeArgb(214, 170, 100);
    const Argb glazeColour = GlazeFill(glaze);
    // The layer's whole body: a point belongs to it when the top shape, slid down by some distance
    // from 0 to side, covers that point. Any form of top gets a matching side this way. The
    // half-pixel step leaves no gaps, at the price of many tests for each point.
    auto extruded = [&](double x, double y) {
        for (double d = 0; d <= side; d += 0.5)
            if (top(x, y - d)) return true;
        return false;
    };
    c.DrawShape(extruded, sponge, kInk, 1.5);
    // The side's shade toward its bottom edge.
    c.FillShape([&](double x, double y) { return extruded(x, y) && !extruded(x, y - side * 0.35); },
                MakeArgb(0, 0, 0, burnt ? 40 : 50));
    if (glaze != "dough" && !burnt) {
        // Drips of glaze down the side, of varying length.
        c.FillShape(
            [&](double x, double y) {
                // The cast gives five neighbouring pixel columns the same number, so they form one
                // drip of even length. A drip runs down 0.3 to 0.85 of the side: with a side of
                // 20, from 6 to 17 pixels.
                const double drip = side * (0.3 + 0.55 * Noise(static_cast<int>(x / 5), 3));
                for (double d = 0; d <= drip; d += 0.5)
                    if (top(x, y - d)) return true;
                return false;
            },
            Shade(glazeColour, 0.85));
    }
    // Painted after the side and the drips, so it hides their upper parts and the glaze seems to
    // flow from its edge.
    c.DrawShape(top, glazeColour, kInk, 1.5);
    // One highlight on the top.
    c.FillShape(
        [&](double x, double y) {
            // The test against the top keeps the highlight from spilling over the edge of a star
            // or a wave.
            return top(x, y) &&
                   InEllipse(x, y, x0 + tw * 0.34, y0 + topH * 0.34, tw * 0.16, topH * 0.13);
        },
        burnt ? MakeArgb(90, 80, 74, 140) : Shade(glazeColour, 1.35));
    if (form == "ring") {
        // The hole: its far inner wall shows as sponge.
        const double cx = x0 + tw / 2, cy = y0 + topH / 2;
        c.DrawShape(
            [&](double x, double y) { return InEllipse(x, y, cx, cy, tw * 0.2, topH * 0.22); },
            Shade(sponge, 0.7), kInk, 1.2);
        // Taking away the same ellipse moved down leaves a crescent along the hole's upper edge,
        // which reads as glaze running over the rim.
        c.FillShape(
            [&](double x, double y) {
                return InEllipse(x, y, cx, cy, tw * 0.18, topH * 0.2) &&
                       !InEllipse(x, y, cx, cy + topH * 0.12, tw * 0.18, topH * 0.2);
            },
            burnt ? MakeArgb(20, 16, 14) : glazeColour);
    }
    if (burnt) {
        // Five embers spaced evenly from 0.2 to 0.8 of the width; only their height is scattered.
        // The radius is held at one pixel or more so that they still show on a small picture.
        for (int i = 0; i < 5; ++i) {
            const double ex = x0 + tw * (0.2 + 0.15 * i),
                         ey = y0 + topH * (0.35 + 0.3 * Noise(i, 9));
            c.FillCircle(ex, ey, std::max(1.0, h * 0.04), MakeArgb(240, 110, 30, 220));
        }
        for (int i = 0; i < 3; ++i) {
            c.FillCircle(x0 + tw * (0.3 + 0.2 * i), y0 + topH * 0.15, h * 0.12,
                         MakeArgb(150, 150, 150, 110));
        }
    }
}

// A sesame seed: a pale grain with a faint darker rim.
void DrawSeed(Canvas& c, double px, double py, double rx, double ry, double angle) {
    // Builds the test for one size of the grain: the point is turned into the seed's own axes, u
    // along it and v across, and compared with the scaled radii. Painting the full size dark and
    // then 0.7 of it pale leaves the rim. The inner lambda copies its values because scale is gone
    // once this one returns.
    auto seed = [=](double scale) {
        return [=](double x, double y) {
            const double dx = x - px, dy = y - py;
            const double u = dx * std::cos(angle) + dy * std::sin(angle);
            const double v = -dx * std::sin(angle) + dy * std::cos(angle);
            return (u * u) / (rx * rx * scale * scale) + (v * v) / (ry * ry * scale * scale) <= 1.0;
        };
    };
    c.FillShape(seed(1.0), MakeArgb(150, 112, 60));
    c.FillShape(seed(0.7), MakeArgb(255, 246, 216));
}

void DrawSesameTop(Canvas& c) {
    const double w = c.Width(), h = c.Height();
    // Sixteen places are tried, but fewer seeds may appear, since those off the round top are
    // skipped. The fixed numbers passed to Noise give the same scatter each time.
    for (int i = 0; i < 16; ++i) {
        const double px = w * (0.1 + 0.8 * Noise(i, 1)), py = h * (0.18 + 0.64 * Noise(i, 2));
        // The places fill a rectangle whose corners lie outside the layer: at (0.1 w, 0.18 h) the
        // sum is about 0.72 + 0.46 = 1.19, above 1, so a seed there is dropped.
        if (!InEllipse(px, py, w / 2, h / 2, w * 0.47, h * 0.47)) continue;
        // The angle covers half a turn, which is enough because an ellipse looks the same after
        // 180 degrees.
        DrawSeed(c, px, py, std::max(2.0, w * 0.05), std::max(1.3, h * 0.08), Noise(i, 3) * kPi);
    }
}

// ---------------------------------------------------------------------------------------------
// Additions

void DrawAdditionPicture(Canvas& c, const std::string& kind, bool dark) {
    // The parts of a picture are placed in multiples of r, which leaves a pixel of margin on the
    // shorter side, so a picture scales with its canvas. dark changes only the cherry, and a kind
    // not listed draws nothing.
    const double w = c.Width(), h = c.Height();
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 1;
    // The stem comes first and starts within the ball, at 0.1 r below the centre while the ball's
    // top is 0.23 r above it, so the ball hides the joint.
    if (kind == "cherry") {
        // A red ball on a green stem with a leaf.
        c.FillShape(Capsule(cx + r * 0.05, cy + r * 0.1, cx + r * 0.35, cy - r * 0.9,
                            std::max(0.8, r * 0.08)),
                    MakeArgb(60, 130, 40));
        c.DrawShape(
            [&](double x, double y) {
                return InEllipse(x, y, cx + r * 0.55, cy - r * 0.75, r * 0.3, r * 0.14);
            },
            MakeArgb(80, 170, 60), kInk, 0.8);
        const Argb red = dark ? MakeArgb(120, 0, 24) : MakeArgb(226, 22, 34);
        c.DrawShape(
            [&](double x, double y) {
                return InEllipse(x, y, cx - r * 0.05, cy + r * 0.35, r * 0.6, r * 0.58);
            },
            red, kInk, 1.2);
        c.FillCircle(cx - r * 0.25, cy + r * 0.18, std::max(0.8, r * 0.14),
                     MakeArgb(255, 255, 255, 190));
    } else if (kind == "lemon") {
        // A slice: yellow rind, pale flesh in segments.
        c.DrawShape([&](double x, double y) { return InEllipse(x, y, cx, cy, r, r); },
                    MakeArgb(246, 220, 40), MakeArgb(150, 120, 0), 1.2);
        c.FillShape([&](double x, double y) { return InEllipse(x, y, cx, cy, r * 0.78, r * 0.78); },
                    MakeArgb(255, 246, 160));
        // Eight lines at 45-degree steps from the centre part the flesh into segments; they stop
        // just short of the rind's inner edge.
        for (int i = 0; i < 8; ++i) {
            const double a = i * kPi / 4;
            c.FillShape(Capsule(cx, cy, cx + std::cos(a) * r * 0.76, cy + std::sin(a) * r * 0.76,
                                std::max(0.5, r * 0.05)),
                        MakeArgb(236, 200, 40));
        }
    } else if (kind == "sesame") {
        // A pinch of seeds heaped up.
        for (int i = 0; i < 11; ++i) {
            // Later seeds sit higher and closer to the middle, which makes the heap: the sideways
            // range falls from 1 for the first to about 0.45 for the last, while the base height
            // climbs by about 0.73 r.
            const double spread = 1 - (i / 11.0) * 0.6;
            const double px = cx + r * 0.7 * spread * (Noise(i, 5) * 2 - 1);
            const double py = cy + r * 0.5 - r * 0.8 * (i / 11.0) + r * 0.15 * Noise(i, 6);
            DrawSeed(c, px, py, std::max(2.2, r * 0.3), std::max(1.4, r * 0.17), Noise(i, 7) * kPi);
        }
    } else if (kind == "strawberry") {
        Points berry = {{cx - r * 0.85, cy - r * 0.3},
                        {cx + r * 0.85, cy - r * 0.3},
                        {cx + r * 0.3, cy + r * 0.8},
                        {cx, cy + r * 0.98},
                        {cx - r * 0.3, cy + r * 0.8}};
        // The polygon gives the pointed lower part and the ellipse rounds off its flat top. Joined
        // in one test they get a single outline, with no line where they overlap.
        c.DrawShape(
            [&](double x, double y) {
                return InPolygon(x, y, berry) ||
                       InEllipse(x, y, cx, cy - r * 0.25, r * 0.86, r * 0.4);
            },
            MakeArgb(228, 36, 56), kInk, 1.2);
        for (int i = 0; i < 6; ++i) {
            // Columns repeat every four and rows every three, so the six pips land on six
            // different spots in slanting lines: number 4 is in column 0, row 1, and number 5 in
            // column 1, row 2.
            c.FillCircle(cx + r * (-0.45 + 0.3 * (i % 4)), cy + r * (0.0 + 0.28 * (i % 3)),
                         std::max(0.6, r * 0.06), MakeArgb(255, 236, 120));
        }
        Points leaves = StarPoints(cx, cy - r * 0.5, r * 0.55, r * 0.3, 5, 0.4);
        c.FillShape([&](double x, double y) { return InPolygon(x, y, leaves); },
                    MakeArgb(50, 150, 40));
    } else if (kind == "nut") {
        // A hazelnut: brown body, darker cap.
        c.DrawShape([&](double x,
                        double y) { return InEllipse(x, y, cx, cy + r * 0.15, r * 0.72, r * 0.8); },
                    MakeArgb(176, 112, 56), kInk, 1.2);
        c.DrawShape(
            [&](double x, double y) {
                // The cut at y gives the cap a flat lower edge across the nut; the whole ellipse
                // would reach 0.09 r further down.
                return InEllipse(x, y, cx, cy - r * 0.45, r * 0.68, r * 0.34) && y < cy - r * 0.2;
            },
            MakeArgb(110, 66, 30), kInk, 1.0);
        c.FillCircle(cx - r * 0.25, cy + r * 0.15, std::max(0.8, r * 0.14),
                     MakeArgb(230, 180, 120, 200));
    } else if (kind == "parasol") {
        // A cocktail umbrella: a striped canopy on a stick leaning into the drink.
        const double tipX = cx - r * 0.15, tipY = cy - r * 0.55;
        c.FillShape(Capsule(tipX, tipY, cx + r * 0.6, cy + r * 0.95, std::max(0.7, r * 0.06)),
                    MakeArgb(150, 100, 50));
        // The upper half of an ellipse about 0.95 r wide to each side and 0.55 r high, with its
        // flat edge 0.35 r below the tip of the stick. It is named because the stripes need the
        // same test to stay within the canopy.
        const Inside canopy = [&](double x, double y) {
            const double dx = x - tipX, dy = y - (tipY + r * 0.35);
            return dy <= 0 && dx * dx / (r * r * 0.9) + dy * dy / (r * r * 0.3) <= 1.0;
        };
        c.DrawShape(canopy, MakeArgb(255, 110, 190), kInk, 1.0);
        c.FillShape(
            [&](double x, double y) {
                // floor matters left of the tip, where the offset is negative: a plain cast rounds
                // toward zero and would make the stripe at the tip twice as wide. A stripe is at
                // least two pixels wide.
                return canopy(x, y) &&
                       static_cast<int>(std::floor((x - tipX) / std::max(2.0, r * 0.3))) % 2 == 0;
            },
            MakeArgb(255, 240, 250));
    }
}

// ---------------------------------------------------------------------------------------------
// Glasses and spells

Argb LiquidFill(const std::string& liquid) {
    // The result 0 has no opacity and stands for "no liquid"; DrawGlassPicture tests for it and
    // leaves the glass empty.
    if (liquid == "water") return MakeArgb(120, 196, 255, 220);
    if (liquid == "cola") return MakeArgb(92, 36, 18, 240);
    if (liquid == "champ") return MakeArgb(244, 206, 64, 230);
    return 0;
}

void DrawGlassPicture(Canvas& c, const std::string& liquid) {
    const double w = c.Width(), h = c.Height();
    Points glass = {{1, 1}, {w - 1, 1}, {w * 0.84, h - 1}, {w * 0.16, h - 1}};
    auto inside = [&](double x, double y) { return InPolygon(x, y, glass); };
    c.DrawShape(inside, MakeArgb(220, 240, 255, 90), MakeArgb(70, 100, 130), 1.5);
    const Argb fill = LiquidFill(liquid);
    // The top byte is the opacity, so this skips the liquid, its surface and its bubbles for an
    // empty glass.
    if ((fill >> 24) != 0) {
        const double level = h * 0.2;
        Points inner = {{3, 3}, {w - 3, 3}, {w * 0.82, h - 4}, {w * 0.18, h - 4}};
        // The liquid has its own smaller outline, so it stays clear of the glass's walls. It
        // starts at a fifth of the height, and the next call paints a brighter line about two
        // pixels thick at that level.
        c.FillShape([&](double x, double y) { return y >= level && InPolygon(x, y, inner); }, fill);
        c.FillShape([&](double x,
                        double y) { return std::fabs(y - level) < 1.0 && InPolygon(x, y, inner); },
                    Shade(fill, liquid == "cola" ? 1.6 : 1.25));
        // Only the fizzy drinks get bubbles. They stay between 0.3 and 0.7 of the width, which
        // lies inside the glass even at its narrow bottom.
        if (liquid != "water") {
            for (int i = 0; i < 7; ++i) {
                c.FillCircle(w * (0.3 + 0.4 * Noise(i, 11)),
                             level + (h - level) * (0.15 + 0.75 * Noise(i, 12)),
                             std::max(0.8, w * 0.04), MakeArgb(255, 255, 240, 150));
            }
        }
    }
    // The shine down the left side.
    c.FillShape(Capsule(w * 0.2, h * 0.08, w * 0.3, h * 0.88, std::max(0.8, w * 0.05)),
                MakeArgb(255, 255, 255, 110));
}

void DrawRainbow(Canvas& c, int frame, int frameCount) {
    static const Argb kBands[] = {MakeArgb(232, 48, 48),  MakeArgb(250, 150, 30),
                                  MakeArgb(250, 230, 50), MakeArgb(70, 200, 70),
                                  MakeArgb(60, 130, 240), MakeArgb(150, 70, 220)};
    const double w = c.Width(), h = c.Height();
    const double cx = w / 2, base = h - 1;
    // The smaller limit makes the half circle fit both ways. A band is a tenth of the radius, so
    // six of them leave an opening of 0.4 of the radius below the arc.
    const double outer = std::min(w / 2 - 1, h - 2), band = outer / 10;
    // Runs from 0 up to but not including 1, so the frame after the last one is the first again
    // and the loop has no doubled picture. No frames at all gives 0.
    const double phase = frameCount > 0 ? static_cast<double>(frame) / frameCount : 0;
    for (int i = 0; i < 6; ++i) {
        const double ro = outer - i * band, ri = ro - band;
        c.FillShape(
            [&](double x, double y) {
                const double d = std::hypot(x - cx, y - base);
                return y <= base && d <= ro && d > ri;
            },
            kBands[i]);
    }
    // A glint travels along the arc.
    const double a = kPi * (1 - phase);
    // The angle goes from 180 degrees at the left foot toward 0 at the right one, and three bands
    // inward is the middle of the six. The sine is subtracted because y grows downward.
    const double gx = cx + std::cos(a) * (outer - band * 3),
                 gy = base - std::sin(a) * (outer - band * 3);
    c.FillCircle(gx, gy, band * 2.2, MakeArgb(255, 255, 255, 120));
    c.FillCircle(gx, gy, band * 1.1, MakeArgb(255, 255, 255, 200));
}

void DrawTwinkle(Canvas& c, double x, double y, double r, Argb colour) {
    // A star this small would be no more than a speck, so nothing is drawn, not even the white
    // core.
    if (r < 0.8) return;
    Points star = StarPoints(x, y, r, r, 4, 0.28);
    c.FillShape([&](double px, double py) { return InPolygon(px, py, star); }, colour);
    c.FillCircle(x, y, r * 0.3, MakeArgb(255, 255, 255));
}

void DrawSparkle(Canvas& c, int frame, int frameCount) {
    const double w = c.Width(), h = c.Height();
    const double phase = frameCount > 0 ? static_cast<double>(frame) / frameCount : 0;
    for (int i = 0; i < 9; ++i) {
        const double x = w * (0.12 + 0.76 * Noise(i, 21)), y = h * (0.12 + 0.76 * Noise(i, 22));
        // Every spark has its own offset in the cycle, so they don't flash together. One full sine
        // wave fits the animation, which lets the last frame run on into the first.
        const double s = std::sin(2 * kPi * (phase + Noise(i, 23)));
        // During the lower half of the wave the spark rests at its smallest size instead of
        // shrinking away. On a picture 50 pixels across, r goes from 2 to 6.
        const double r = std::min(w, h) * (0.04 + 0.08 * std::max(0.0, s));
        DrawTwinkle(c, x, y, r, MakeArgb(255, 255, 255, 230));
    }
}

// ---------------------------------------------------------------------------------------------
// The hand

struct HandPose {
    double tipX, tipY;  // where the pointer is
    double open;        // 0 pointing, 1 open and grabbing
    double push;        // 0 pointing, 1 flat palm
    double wand;        // 0 none, 1 holding the wand
};

// Where the pointer stands in each animation's picture: the picture's corner lies at the
// pointer plus (-60, -110) plus the animation's offset.
constexpr double kTips[12][2] = {{15, 22}, {15, 22}, {3, 20},  {15, 22}, {19, 22}, {19, 10},
                                 {21, 22}, {19, 22}, {59, 74}, {10, 76}, {41, 82}, {15, 99}};

// The animation must be within 0..11, since it indexes kTips; DrawHand clamps it. Here t reaches
// exactly 1 on the last frame, unlike the phase of the looping pictures, so that a change of pose
// is complete when its animation ends. A single frame stays at t = 0.
HandPose PoseOf(int animation, int frame, int frameCount) {
    const double t = frameCount > 1 ? static_cast<double>(frame) / (frameCount - 1) : 0;
    HandPose p{kTips[animation][0], kTips[animation][1], 0, 0, 0};
    // Swings between 0 and 1, and is 0.5 at both the first and the last frame, so a held pose
    // repeats without a jump.
    const double wave = 0.5 + 0.5 * std::sin(2 * kPi * t);
    // Each of the three gestures has a way in, a hold and a way out: cases 1 to 3 open the hand, 4
    // to 7 push with the palm, 8 to 11 bring the wand. At most one of open, push and wand is set,
    // and DrawHand's blending counts on that. Case 0 falls to the default and just points.
    switch (animation) {
        case 1:
            p.open = t;
            break;
        case 2:
            p.open = 0.85 + 0.15 * wave;
            break;
        case 3:
            p.open = 1 - t;
            break;
        case 4:
            p.push = t;
            break;
        case 5:
            p.push = 1;
            p.tipY += 2 * wave;
            break;
        case 6:
            p.push = 1;
            p.tipX -= 4 * wave;
            break;
        case 7:
            p.push = 1 - t;
            break;
        case 8:
            p.wand = t;
            break;
        case 9:
            p.wand = 1;
            p.tipY -= 3 * wave;
            break;
        case 10:
            p.wand = 1;
            p.tipX -= 5 * wave;
            break;
        case 11:
            p.wand = 1 - t;
            break;
        default:
            break;
    }
    return p;
}

void DrawHand(Canvas& c, int animation, int frame, int frameCount) {
    // The clamp keeps a number outside the table from indexing past kTips.
    const HandPose p = PoseOf(std::clamp(animation, 0, 11), frame, frameCount);
    const double w = c.Width(), h = c.Height();
    const Argb glove = MakeArgb(250, 250, 246), shade = MakeArgb(214, 216, 226);
    const Argb cuff = MakeArgb(120, 80, 200);
    // The hand reaches from the lower right toward the pointer; the palm stays inside the
    // picture, so where the pointer sits low the wand or the finger grows shorter.
    const double dirX = 0.62, dirY = 0.78;
    const double finger = std::min(w, h) * 0.3;
    const double palmR = std::min(w, h) * 0.17;
    // The palm stands further from the pointer as soon as the wand shows at all, to leave room for
    // its length.
    const double reachOut = p.wand > 0 ? finger * 1.6 : finger * 1.2;
    // Steps back from the pointer along the arm, but no closer to the right or lower edge than 1.3
    // palms. On a canvas of 100 by 120, the first frame of animation 11 would put the palm at y =
    // 99 + 0.78 * 48 = 136.4, and the limit holds it at 97.9.
    const double palmX = std::min(p.tipX + dirX * reachOut, w - palmR * 1.3);
    const double palmY = std::min(p.tipY + dirY * reachOut, h - palmR * 1.3);
    // Collects the fingers, the thumb and the palm, to be drawn as one shape further down.
    std::vector<Inside> parts;
    // The cuff, toward the picture's lower right.
    const double cuffX = palmX + dirX * palmR * 1.1, cuffY = palmY + dirY * palmR * 1.1;
    // Drawn before the glove, so the palm covers the end where they meet.
    c.DrawShape(Capsule(cuffX, cuffY, cuffX + dirX * 14, cuffY + dirY * 14, palmR * 0.9), cuff,
                kInk, 2);
    if (p.wand > 0) {
        // The wand from the fist to the pointer, its star at the tip.
        const double len = p.wand;
        // The wand grows out of the fist: at len 0.5 its end is halfway to the pointer, and at 1
        // it is on it. The star grows along with it, and the added 1 gives it some size from the
        // start.
        const double sx = palmX + (p.tipX - palmX) * len, sy = palmY + (p.tipY - palmY) * len;
        c.DrawShape(Capsule(palmX, palmY, sx, sy, std::max(1.5, palmR * 0.18)),
                    MakeArgb(90, 50, 30), kInk, 1.2);
        Points star = StarPoints(sx, sy, palmR * 0.6 * len + 1, palmR * 0.6 * len + 1, 5, 0.45);
        c.DrawShape([&](double x, double y) { return InPolygon(x, y, star); },
                    MakeArgb(255, 220, 60), kInk, 1.2);
    }
    // Fingers: the index toward the pointer; the others curled, spread open, or laid flat
    // beside it.
    const double pointing = 1 - std::max({p.open, p.push, p.wand});
    // While the wand is out, the index finger ends inside the palm's circle, so it reads as closed
    // round the wand; otherwise it ends exactly at the pointer.
    const double ix = p.wand > 0 ? palmX - dirX * palmR * 0.9 : p.tipX;
    const double iy = p.wand > 0 ? palmY - dirY * palmR * 0.9 : p.tipY;
    const double fingerR = std::max(2.0, palmR * 0.36);
    // The three other fingers start in the direction of the pointer and turn away from it, further
    // for a higher k. Opening spreads them by about 0.23, 0.68 and 1.13 radians, while a push
    // turns them by only 0.18 more for each finger.
    for (int k = 1; k <= 3; ++k) {
        const double spread = (k - 0.5) * 0.45 * p.open;
        const double baseA = std::atan2(-dirY, -dirX) + spread + k * 0.18 * p.push;
        const double reach =
            finger * (0.45 * pointing + 0.95 * p.open + 0.9 * p.push + 0.35 * p.wand);
        // Each root sits at its own angle on the palm, so the fingers don't all grow from one
        // spot.
        const double bx = palmX + std::cos(baseA + 0.5 * k) * palmR * 0.6;
        const double by = palmY + std::sin(baseA + 0.5 * k) * palmR * 0.6;
        parts.push_back(
            Capsule(bx, by, bx + std::cos(baseA) * reach, by + std::sin(baseA) * reach, fingerR));
    }
    if (p.wand < 1) parts.push_back(Capsule(palmX, palmY, ix, iy, fingerR));
    // The thumb.
    const double ta = std::atan2(-dirY, -dirX) - 1.3 + 0.4 * p.open;
    parts.push_back(Capsule(palmX, palmY, palmX + std::cos(ta) * finger * 0.75,
                            palmY + std::sin(ta) * finger * 0.75, fingerR));
    // This test refers to the local palm values instead of copying them, so parts must not be used
    // after this function returns.
    parts.push_back(
        [&](double x, double y) { return InEllipse(x, y, palmX, palmY, palmR, palmR * 1.05); });
    c.DrawShape(
        [&](double x, double y) {
            // One test for the union of the parts gives the hand a single outline; drawn one by
            // one, each finger would have its own line across the palm.
            for (const Inside& part : parts)
                if (part(x, y)) return true;
            return false;
        },
        glove, kInk, 2);
    // Shade on the back of the hand and the glove's seams.
    c.FillShape(
        [&](double x, double y) {
            // The mask on the colour below leaves its red, green and blue alone and lowers only
            // the opacity, to 0xB0 at most.
            return InEllipse(x, y, palmX + palmR * 0.3, palmY + palmR * 0.35, palmR * 0.6,
                             palmR * 0.5);
        },
        shade & 0xB0FFFFFFu);
    // Three thin seams fanned round the direction of the cuff, 0.35 radians apart.
    for (int k = 0; k < 3; ++k) {
        const double a = std::atan2(dirY, dirX) + (k - 1) * 0.35;
        c.FillShape(
            Capsule(palmX + std::cos(a) * palmR * 0.2, palmY + std::sin(a) * palmR * 0.2,
                    palmX + std::cos(a) * palmR * 0.75, palmY + std::sin(a) * palmR * 0.75, 0.6),
            MakeArgb(150, 150, 170));
    }
}

// index picks the colour, repeating after five, and through Noise the size, from 0.7 to 1.0 of the
// half side, so neighbouring pieces differ. It must not be negative, as it ends up as a subscript.
void DrawTrail(Canvas& c, int index) {
    static const Argb kColours[] = {MakeArgb(255, 230, 90), MakeArgb(140, 230, 255),
                                    MakeArgb(255, 150, 220), MakeArgb(255, 255, 255),
                                    MakeArgb(190, 150, 255)};
    const double w = c.Width(), h = c.Height();
    const double r = std::min(w, h) / 2 * (0.7 + 0.3 * Noise(index, 31));
    // A soft halo in the same colour; the mask keeps the colour and cuts the opacity to 0x50 at
    // most.
    c.FillCircle(w / 2, h / 2, r * 0.6, kColours[index % 5] & 0x50FFFFFFu);
    DrawTwinkle(c, w / 2, h / 2, r, kColours[index % 5]);
}

// ---------------------------------------------------------------------------------------------
// Decorations

void DrawLamp(Canvas& c) {
    const double w = c.Width(), h = c.Height();
    const Argb clay = MakeArgb(196, 102, 62), clayDark = MakeArgb(150, 70, 40);
    // Foot, body and the bowl of scented oil on top; an arched opening on the left shows the
    // tea-light.
    c.DrawShape([&](double x, double y) { return InEllipse(x, y, w / 2, h - 8, w * 0.46, 7); },
                clayDark, kInk, 1.5);
    Points body = {{w * 0.18, h * 0.33}, {w * 0.82, h * 0.33}, {w * 0.9, h - 9}, {w * 0.1, h - 9}};
    c.DrawShape([&](double x, double y) { return InPolygon(x, y, body); }, clay, kInk, 2);
    // The right part of the body darkened for roundness; testing the body again keeps the shade
    // within its slanting edge.
    c.FillShape([&](double x, double y) { return InPolygon(x, y, body) && x > w * 0.62; },
                MakeArgb(0, 0, 0, 45));
    // Dots painted round the body.
    for (int i = 0; i < 4; ++i)
        c.FillCircle(w * (0.62 + 0.07 * (i % 2)), h * (0.45 + 0.1 * i), 2.2,
                     MakeArgb(250, 220, 150));
    // The arch and the tea-light are set in pixels, while the body is in shares of the canvas, so
    // a change of the picture's size needs these numbers changed too.
    const double archX = 17, archTop = 98, archBottom = 146;
    c.DrawShape(
        [&](double x, double y) {
            // A straight-sided opening with an ellipse over its upper edge, which forms the round
            // arch.
            return (y >= archTop + 9 && y <= archBottom && std::fabs(x - archX) <= 12) ||
                   InEllipse(x, y, archX, archTop + 9, 12, 10);
        },
        MakeArgb(46, 20, 14), kInk, 1.5);
    c.DrawShape(
        [&](double x, double y) { return y >= 133 && y <= 142 && std::fabs(x - archX) <= 8; },
        MakeArgb(220, 220, 230), kInk, 1);
    // The bowl with oil.
    c.DrawShape(
        [&](double x, double y) {
            // The cut keeps the lower half of the ellipse as the bowl. The oil's flatter ellipse,
            // drawn next at the same height, covers the straight edge this leaves.
            return y >= h * 0.22 && InEllipse(x, y, w / 2, h * 0.22, w * 0.47, 16);
        },
        clay, kInk, 2);
    c.DrawShape([&](double x, double y) { return InEllipse(x, y, w / 2, h * 0.22, w * 0.44, 6); },
                MakeArgb(150, 90, 170), kInk, 1.2);
    c.FillCircle(w * 0.38, h * 0.215, 2.5, MakeArgb(230, 200, 255, 200));
    // A wisp of scent rising.
    for (int i = 0; i < 14; ++i) {
        // Puffs climb 2.6 pixels at a time while they shrink and fade: the last of the fourteen
        // has a radius of 1.1 and an opacity of 42, down from 2.4 and 120.
        const double y = h * 0.18 - i * 2.6;
        const double x = w / 2 + std::sin(i * 0.7) * 7;
        c.FillCircle(x, y, 2.4 - i * 0.1, MakeArgb(220, 200, 240, 120 - i * 6));
    }
}

void DrawFlame(Canvas& c, int frame, int frameCount) {
    const double w = c.Width(), h = c.Height();
    // One full turn over the animation. The sines below take whole multiples of it (3, 5, 7 and
    // 11), so all of them are back at their start when the loop closes; a fraction there would
    // make the flame jump.
    const double t = frameCount > 0 ? 2 * kPi * frame / frameCount : 0;
    const double sway = std::sin(t * 3) * w * 0.08 + std::sin(t * 7) * w * 0.03;
    // The height stays between 0.37 and 0.63 of the canvas.
    const double tall = h * (0.5 + 0.08 * std::sin(t * 5) + 0.05 * std::sin(t * 11));
    const double baseX = w / 2 + 1, baseY = h * 0.86;
    c.FillCircle(baseX, baseY - tall * 0.4, w * 0.45, MakeArgb(255, 190, 80, 50));
    // Makes the flame's test at a given scale. The copies taken by the inner lambda keep it valid
    // after scale is gone.
    auto flame = [&](double scale) {
        return [=](double x, double y) {
            // v is the height within the flame: 0 at the base, 1 at the tip, slightly negative in
            // the rounded foot.
            const double v = (baseY - y) / (tall * scale);
            if (v < -0.12 || v > 1) return false;
            // The square keeps the foot still on the wick and lets the tip swing the most.
            const double cx = baseX + sway * v * v;
            // The root narrows the flame to a point at the top. The last factor grows from 0 at v
            // = -0.12 to 1 near v = 0.17 and so rounds off the foot.
            const double half = w * 0.22 * scale * std::sqrt(std::max(0.0, 1 - v)) *
                                std::min(1.0, (v + 0.12) * 3.5);
            return std::fabs(x - cx) <= half;
        };
    };
    // Three flames, one over the other, share the same base; each smaller scale is both lower and
    // narrower, so the bright core sits at the bottom.
    c.DrawShape(flame(1.0), MakeArgb(250, 140, 30), MakeArgb(170, 60, 10), 1.2);
    c.FillShape(flame(0.7), MakeArgb(255, 214, 80));
    c.FillShape(flame(0.35), MakeArgb(255, 250, 210));
    c.FillShape(Capsule(baseX, baseY + 1, baseX, baseY - 4, 1.0), MakeArgb(40, 30, 30));
}

void DrawBirdCage(Canvas& c, int frame, int frameCount) {
    const double w = c.Width(), h = c.Height();
    const double cx = w / 2;
    const Argb brass = MakeArgb(206, 160, 60), brassDark = MakeArgb(140, 100, 30);
    // Song: the beak opens and notes rise around frames 19 and 40.
    auto nearFrame = [&](int centre) { return std::abs(frame - centre) <= 3; };
    // A burst of song lasts seven frames, three on either side of its centre. Animations too short
    // to contain frame 40 never sing.
    const bool singing = frameCount >= 41 && (nearFrame(19) || nearFrame(40));
    // Three sine waves over the loop, folded upward, make six hops of up to 4 pixels, and the bird
    // is back on its perch when the loop closes.
    const double hop = std::fabs(std::sin(2 * kPi * frame / std::max(1, frameCount) * 3)) * 4;
    // Back bars, the bird, then the front bars.
    const double top = 26, floorY = h - 20, left = cx - w * 0.36, right = cx + w * 0.36;
    // Height of the cage's roof at x: top in the middle and 18 pixels lower at the sides. The max
    // guards the root against a slightly negative value at the edges.
    auto dome = [&](double x) {
        const double u = (x - cx) / (right - left) * 2;
        return top + 18 * (1 - std::sqrt(std::max(0.0, 1 - u * u)));
    };
    // Hook and ring.
    c.FillShape(Capsule(cx, 0, cx, top - 8, 2), brassDark);
    c.DrawShape(
        [&](double x, double y) {
            const double d = std::hypot(x - cx, y - (top - 10));
            return d <= 7 && d >= 4;
        },
        brass, kInk, 1);
    // Perch.
    c.FillShape(Capsule(cx - 40, floorY - 50, cx + 40, floorY - 50, 2.5), MakeArgb(130, 80, 40));
    // The bird: a yellow canary on the perch.
    const double by = floorY - 72 - hop, bx = cx;
    c.DrawShape(
        [&](double x, double y) {
            return InEllipse(x, y, bx, by, 20, 15) || InEllipse(x, y, bx + 16, by - 14, 11, 10) ||
                   InPolygon(x, y, {{bx - 16, by - 4}, {bx - 38, by + 6}, {bx - 14, by + 8}});
        },
        MakeArgb(250, 214, 40), kInk, 1.5);
    c.FillShape([&](double x, double y) { return InEllipse(x, y, bx - 3, by + 1, 11, 7); },
                MakeArgb(226, 176, 20));
    c.FillCircle(bx + 19, by - 17, 2.2, kInk);
    // How far the beak is open, in pixels: the lower half's tip drops by all of it, the upper
    // one's rises by 0.3 of it.
    const double beak = singing ? 5 : 1;
    c.FillShape(
        [&](double x, double y) {
            return InPolygon(
                       x, y,
                       {{bx + 25, by - 16}, {bx + 35, by - 12 - beak * 0.3}, {bx + 25, by - 12}}) ||
                   InPolygon(x, y,
                             {{bx + 25, by - 11}, {bx + 34, by - 10 + beak}, {bx + 25, by - 9}});
        },
        MakeArgb(240, 130, 30));
    // The feet stay on the perch while the upper ends follow the body, so the legs stretch as the
    // bird hops.
    c.FillShape(Capsule(bx - 4, by + 12, bx - 6, floorY - 50, 1.2), MakeArgb(200, 120, 40));
    c.FillShape(Capsule(bx + 5, by + 12, bx + 7, floorY - 50, 1.2), MakeArgb(200, 120, 40));
    if (singing) {
        const int centre = nearFrame(19) ? 19 : 40;
        // 0 on the first frame of the burst and 4 pixels more on each later one: for the song at
        // 19, frame 16 gives 0 and frame 22 gives 24.
        const double rise = (frame - centre + 3) * 4.0;
        for (int n = 0; n < 2; ++n) {
            const double nx = bx + 40 + n * 16, ny = by - 20 - rise - n * 10;
            c.FillShape([&](double x, double y) { return InEllipse(x, y, nx, ny, 4, 3); },
                        MakeArgb(60, 40, 120));
            c.FillShape(Capsule(nx + 3.5, ny, nx + 3.5, ny - 14, 1), MakeArgb(60, 40, 120));
        }
    }
    // Bars over everything, the dome and the floor tray.
    for (int i = 0; i <= 10; ++i) {
        // Eleven bars from side to side, each reaching up to the roof's height at its own x. They
        // come after the bird and the notes and so pass in front of them.
        const double x = left + (right - left) * i / 10;
        c.FillShape(Capsule(x, dome(x), x, floorY, 1.1), brass);
    }
    c.FillShape([&](double x,
                    double y) { return x >= left && x <= right && std::fabs(y - dome(x)) <= 1.8; },
                brassDark);
    c.DrawShape(
        [&](double x, double y) {
            return x >= left - 6 && x <= right + 6 && y >= floorY && y <= floorY + 12;
        },
        brass, kInk, 1.5);
    c.FillRect(static_cast<int>(left), static_cast<int>(floorY + 4), static_cast<int>(right - left),
               2, brassDark);
}

// A letter of the neon sign as tube segments in a box of width 1 and height 1.
std::vector<std::array<double, 4>> LetterTubes(char letter) {
    // Each segment is x1, y1, x2, y2 in shares of the letter's box, y going down: the bar of the A
    // runs from (0.25, 0.6) to (0.75, 0.6). A letter not listed gives no tubes, so it would leave
    // a blank of the usual width.
    switch (letter) {
        case 'C':
            return {{0.9, 0.1, 0.2, 0.1},
                    {0.2, 0.1, 0.05, 0.5},
                    {0.05, 0.5, 0.2, 0.9},
                    {0.2, 0.9, 0.9, 0.9}};
        case 'A':
            return {{0.05, 1, 0.5, 0}, {0.5, 0, 0.95, 1}, {0.25, 0.6, 0.75, 0.6}};
        case 'F':
            return {{0.1, 1, 0.1, 0}, {0.1, 0, 0.9, 0}, {0.1, 0.5, 0.7, 0.5}};
        case 'E':
            return {{0.1, 1, 0.1, 0}, {0.1, 0, 0.9, 0}, {0.1, 0.5, 0.7, 0.5}, {0.1, 1, 0.9, 1}};
        default:
            return {};
    }
}

void DrawNeonLogo(Canvas& c, int frame, int frameCount) {
    const double w = c.Width(), h = c.Height();
    // The board.
    c.DrawRoundRect(4, 4, w - 8, h - 8, 24, MakeArgb(34, 26, 60), MakeArgb(14, 10, 26), 3);
    // A chasing light round the border tube.
    const double phase = frameCount > 0 ? static_cast<double>(frame) / frameCount : 0;
    const double inset = 14;
    c.FillShape(
        [&](double x, double y) {
            const bool onX = (std::fabs(y - inset) < 2.5 || std::fabs(y - (h - inset)) < 2.5) &&
                             x > inset && x < w - inset;
            const bool onY = (std::fabs(x - inset) < 2.5 || std::fabs(x - (w - inset)) < 2.5) &&
                             y > inset && y < h - inset;
            return onX || onY;
        },
        MakeArgb(255, 90, 200));
    for (int k = 0; k < 8; ++k) {
        // Eight lights an eighth of the way apart; fmod brings those past the end back to the
        // start.
        const double s = std::fmod(phase + k / 8.0, 1.0);
        const double perimeter = 2 * (w + h - 4 * inset);
        double d = s * perimeter, x = inset, y = inset;
        const double top = w - 2 * inset, side = h - 2 * inset;
        // Walks clockwise from the upper left corner. Each test that fails has already taken the
        // side just passed off d, except the last one, hence the d - top in the final branch. On a
        // board of 500 by 200, s = 0.5 gives d = 644; less 472 and 172 that is 0, the lower right
        // corner.
        if (d < top)
            x += d;
        else if ((d -= top) < side)
            x = w - inset, y += d;
        else if ((d -= side) < top)
            x = w - inset - d, y = h - inset;
        else
            y = h - inset - (d - top);
        c.FillCircle(x, y, 6, MakeArgb(255, 220, 250, 200));
    }
    // "CAFE" in cyan tubes, one letter flickering off in a few frames, and a steaming cup.
    const char* word = "CAFE";
    const double letterW = 62, letterH = 78, gap = 22;
    const double startX = w * 0.5 - (4 * letterW + 3 * gap) / 2 + 50, startY = (h - letterH) / 2;
    // The third letter goes dark on frames 3, 10, 17 and so on; -1 matches no letter.
    const int dark = (frame % 7 == 3) ? 2 : -1;
    for (int i = 0; i < 4; ++i) {
        const Argb tube = i == dark ? MakeArgb(40, 90, 110) : MakeArgb(90, 240, 255);
        const double ox = startX + i * (letterW + gap);
        for (const auto& s : LetterTubes(word[i])) {
            const double ax = ox + s[0] * letterW, ay = startY + s[1] * letterH;
            const double bx = ox + s[2] * letterW, by = startY + s[3] * letterH;
            // A lit tube is three strokes, one inside the other: a wide faint glow, the tube and a
            // thin bright core. The dark letter gets only the middle one, in a dull colour.
            if (i != dark) c.FillShape(Capsule(ax, ay, bx, by, 9), MakeArgb(90, 240, 255, 60));
            c.FillShape(Capsule(ax, ay, bx, by, 4), tube);
            if (i != dark) c.FillShape(Capsule(ax, ay, bx, by, 1.5), MakeArgb(230, 255, 255));
        }
    }
    // The cup on the left, with steam that sways by frame.
    const double cupX = startX - 90, cupY = h / 2 + 10;
    const Argb pink = MakeArgb(255, 120, 210);
    c.FillShape(
        [&](double x, double y) {
            // Two walls 4 pixels thick that lean inward by a quarter pixel for each pixel down, so
            // the outer half width goes from 30 at the rim to 19.5 at the foot.
            const bool bowl = y >= cupY - 20 && y <= cupY + 22 &&
                              std::fabs(x - cupX) <= 30 - (y - cupY + 20) * 0.25 &&
                              std::fabs(x - cupX) >= 26 - (y - cupY + 20) * 0.25;
            const bool rim = std::fabs(y - (cupY - 20)) < 2.5 && std::fabs(x - cupX) <= 30;
            const bool foot = std::fabs(y - (cupY + 22)) < 2.5 && std::fabs(x - cupX) <= 20;
            // Distance from the handle's centre: a ring of radius 7 to 11, cut off on the left
            // where the cup stands.
            const double hd = std::hypot(x - (cupX + 34), y - cupY);
            return bowl || rim || foot || (hd <= 11 && hd >= 7 && x > cupX + 28);
        },
        pink);
    for (int k = 0; k < 3; ++k) {
        const double sx = cupX - 14 + k * 14;
        for (int i = 0; i < 10; ++i) {
            const double y = cupY - 30 - i * 4;
            // The phase adds one full turn over the animation, so the steam loops smoothly; k
            // shifts the columns against each other.
            const double x = sx + std::sin(i * 0.8 + phase * 2 * kPi + k) * 4;
            c.FillCircle(x, y, 2.2, MakeArgb(255, 200, 240, 200));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The hint bubble: a dark violet bubble with a light rim, in three pieces.

void DrawTipPiece(Canvas& c, const std::string& piece) {
    const double w = c.Width(), h = c.Height();
    const Argb fill = MakeArgb(44, 30, 96), rim = MakeArgb(210, 190, 255);
    const double r = h / 2 - 1;
    if (piece == "centre") {
        c.FillRect(0, 0, c.Width(), c.Height(), 0);
        // One pixel stays free above and below and the rim is two pixels thick, the same measures
        // as in the end pieces, so the lines run on across the joints.
        c.FillRect(0, 1, c.Width(), c.Height() - 2, fill);
        c.FillRect(0, 1, c.Width(), 2, rim);
        c.FillRect(0, c.Height() - 3, c.Width(), 2, rim);
        return;
    }
    // Every piece other than "centre" and "left" is drawn as the right end.
    const bool left = piece == "left";
    const double cx = left ? r + 1 : w - r - 1;
    auto inside = [&](double x, double y) {
        // From the middle of the round end toward the joint the piece has its full height, so it
        // meets the centre piece squarely.
        const bool straight = left ? x >= cx : x <= cx;
        return (straight && y >= 1 && y <= h - 1) || InEllipse(x, y, cx, h / 2, r, r);
    };
    // The whole shape goes down in the rim's colour first; the fill, two pixels smaller, then
    // leaves the rim showing. There is no rim at the joint.
    c.FillShape(inside, rim);
    c.FillShape(
        [&](double x, double y) {
            const bool straight = left ? x >= cx : x <= cx;
            return (straight && y >= 3 && y <= h - 3) || InEllipse(x, y, cx, h / 2, r - 2, r - 2);
        },
        fill);
    // A gleam on the left cap.
    if (left) c.FillCircle(cx - r * 0.35, h * 0.3, 2, MakeArgb(255, 255, 255, 160));
}

}  // namespace

// rfind with position 0 can match only at the start, so this is a prefix test. It looks at the
// group alone: an unknown kind after "dish:" still counts. "trail" has to match in full.
bool IsKitchenLook(const std::string& look) {
    for (const char* prefix : {"dish:", "hand:", "decor:", "tip:"}) {
        if (look.rfind(prefix, 0) == 0) return true;
    }
    return look == "trail";
}

// The canvas starts out as 0, and a look with an unknown group returns it that way. The size comes
// from the spec.
Canvas DrawKitchenPicture(const ResourceSpec& spec, int frame, int frameCount) {
    Canvas c(spec.width, spec.height, 0);
    const std::vector<std::string> parts = Split(spec.look);
    const std::string group = At(parts, 0), kind = At(parts, 1);
    if (group == "dish") {
        if (kind == "tier") {
            DrawTier(c, At(parts, 2), At(parts, 3));
        } else if (kind == "sesametop") {
            DrawSesameTop(c);
        } else if (kind == "glass") {
            DrawGlassPicture(c, At(parts, 2));
        } else if (kind == "rainbow") {
            DrawRainbow(c, frame, frameCount);
        } else if (kind == "sparkle") {
            DrawSparkle(c, frame, frameCount);
        } else {
            // Every other dish kind is taken as an addition, with an optional third part "dark".
            DrawAdditionPicture(c, kind, At(parts, 2) == "dark");
        }
    } else if (group == "hand") {
        // atoi gives 0 for an empty or non-numeric part, which is the plain pointing hand.
        DrawHand(c, std::atoi(kind.c_str()), frame, frameCount);
    } else if (group == "trail") {
        // The trail varies with the spec's runIndex, not with the frame.
        DrawTrail(c, spec.runIndex);
    } else if (group == "decor") {
        if (kind == "lamp") DrawLamp(c);
        if (kind == "flame") DrawFlame(c, frame, frameCount);
        if (kind == "bird") DrawBirdCage(c, frame, frameCount);
        if (kind == "logo") DrawNeonLogo(c, frame, frameCount);
    } else if (group == "tip") {
        DrawTipPiece(c, kind);
    }
    return c;
}
