/*
 * Paints the story's backdrops, characters, buttons and window frame from plain shapes, one frame
 * per call. DrawStoryPicture takes the part of the look after "story:", picks the matching branch
 * and draws on a new clear canvas, handing that to the caller only when the look is known. The
 * branches call the painters above, which mostly build on Fill, Ellipse and Triangle. Painting
 * runs from back to front, so the order of calls decides what covers what. Nothing is kept between
 * calls: each pose follows from the frame number, so frames can be drawn in any order.
 */
#include "tools/content/PicturesStory.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace {

constexpr double kPi = std::numbers::pi;

const Argb kInk = MakeArgb(30, 24, 20);
const Argb kDragon = MakeArgb(90, 180, 80);
const Argb kDragonDark = MakeArgb(50, 120, 50);
const Argb kDragonBelly = MakeArgb(230, 220, 140);
const Argb kGold = MakeArgb(230, 180, 60);
const Argb kWood = MakeArgb(120, 76, 40);
const Argb kWoodDark = MakeArgb(80, 48, 24);

// Fills the pixels of a bounding box whose centres lie inside; small pictures, no blur.
void Fill(Canvas& c, double x0, double y0, double x1, double y1,
          const std::function<bool(double, double)>& inside, Argb colour) {
    // The box is clipped to the canvas, so shapes may hang over its edges or lie wholly outside,
    // where the loops simply don't run. The upper limits are exclusive and one pixel generous: x1
    // = 10.2 gives bx = 12, so x 11 is the last column tested.
    const int ax = std::max(0, static_cast<int>(std::floor(x0)));
    const int ay = std::max(0, static_cast<int>(std::floor(y0)));
    const int bx = std::min(c.Width(), static_cast<int>(std::ceil(x1)) + 1);
    const int by = std::min(c.Height(), static_cast<int>(std::ceil(y1)) + 1);
    for (int y = ay; y < by; ++y) {
        for (int x = ax; x < bx; ++x) {
            if (inside(x + 0.5, y + 0.5)) c.FillRect(x, y, 1, 1, colour);
        }
    }
}

// An ellipse turned by `angle`, with an outline.
void Ellipse(Canvas& c, double cx, double cy, double rx, double ry, double angle, Argb fill,
             Argb edge = kInk, double edgeWidth = 1.5) {
    // The larger radius is used both ways, so the box holds the ellipse at any angle; the extra 1
    // is slack for rounding.
    const double r = std::max(rx, ry) + edgeWidth + 1;
    const double ca = std::cos(angle), sa = std::sin(angle);
    // Makes the test for the ellipse with both radii enlarged by `grow`. The inner lambda must
    // capture by value, because `grow` is gone by the time Fill calls it.
    auto inside = [&](double grow) {
        return [=](double x, double y) {
            const double dx = x - cx, dy = y - cy;
            // The offset from the centre is turned back by `angle` into the ellipse's own axes and
            // divided by the radii, which leaves a plain unit circle test. As y runs down, a
            // positive angle tilts the shape clockwise.
            const double u = (dx * ca + dy * sa) / (rx + grow),
                         v = (-dx * sa + dy * ca) / (ry + grow);
            return u * u + v * v <= 1;
        };
    };
    // The outline is a larger ellipse painted first and then covered by the fill, so it lies
    // outside rx and ry and adds to the size. An edge width of 0 skips it.
    if (edgeWidth > 0) Fill(c, cx - r, cy - r, cx + r, cy + r, inside(edgeWidth), edge);
    Fill(c, cx - r, cy - r, cx + r, cy + r, inside(0), fill);
}

// A filled triangle without an outline. The corners may come in either winding order, and points
// exactly on an edge count as inside.
void Triangle(Canvas& c, double ax, double ay, double bx, double by, double qx, double qy,
              Argb colour) {
    auto side = [](double px, double py, double x1, double y1, double x2, double y2) {
        // The cross product of the edge and the point: its sign tells on which side of the line
        // the point lies, and 0 means on it.
        return (px - x2) * (y1 - y2) - (x1 - x2) * (py - y2);
    };
    Fill(
        c, std::min({ax, bx, qx}), std::min({ay, by, qy}), std::max({ax, bx, qx}),
        std::max({ay, by, qy}),
        [&](double x, double y) {
            const double d1 = side(x, y, ax, ay, bx, by), d2 = side(x, y, bx, by, qx, qy),
                         d3 = side(x, y, qx, qy, ax, ay);
            // A point inside is on the same side of all three edges, so only a mixture of signs
            // rules it out.
            const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
            return !(neg && pos);
        },
        colour);
}

// A band between two rows, shaded from top to bottom.
void Gradient(Canvas& c, int y0, int y1, Argb top, Argb bottom) {
    for (int y = y0; y < y1; ++y) {
        // The last row gets exactly the `bottom` colour, hence the division by one less than the
        // row count: rows 0 to 2 give 0, 0.5 and 1. A band of one row would divide by zero, so it
        // takes the top colour.
        const double s = y1 - 1 > y0 ? static_cast<double>(y - y0) / (y1 - 1 - y0) : 0;
        auto mix = [&](int shift) {
            const int a = static_cast<int>((top >> shift) & 0xFF);
            const int b = static_cast<int>((bottom >> shift) & 0xFF);
            return static_cast<int>(a + (b - a) * s);
        };
        c.FillRect(0, y, c.Width(), 1, MakeArgb(mix(16), mix(8), mix(0)));
    }
}

// Stars at fixed places drawn from a small generator, so every run gives the same sky.
void Stars(Canvas& c, int count, int maxY, std::uint32_t seed) {
    for (int i = 0; i < count; ++i) {
        // Unsigned arithmetic wraps at 32 bits, which the generator relies on. Each star takes two
        // steps, x from the first and y from the second, so an added step would move the stars
        // that follow. The canvas width and maxY must not be 0, since both are divisors.
        seed = seed * 1664525u + 1013904223u;
        const int x = static_cast<int>(seed % static_cast<std::uint32_t>(c.Width()));
        seed = seed * 1664525u + 1013904223u;
        const int y = static_cast<int>(seed % static_cast<std::uint32_t>(maxY));
        // Bit 28 of the second number chooses a radius of 1 or 2.
        c.FillCircle(x, y, 1.0 + (seed >> 28) % 2, MakeArgb(255, 250, 210));
    }
}

// The little dragon, side view, facing right, centred at (cx, cy) with size s (body
// width). `step` moves the legs, `wing` lifts the wing (0..1).
void Dragon(Canvas& c, double cx, double cy, double s, double step, double wing) {
    // Tail.
    Triangle(c, cx - s * 0.45, cy + s * 0.05, cx - s * 0.95, cy + s * 0.25, cx - s * 0.4,
             cy + s * 0.25, kDragonDark);
    // Wing behind the body.
    const double lift = s * (0.15 + 0.45 * wing);
    // The wing's tip stands 0.35 s above the centre at wing 0 and 0.8 s at wing 1; for s = 90 that
    // is 31.5 and 72 pixels. The body comes later and hides the wing's root.
    Triangle(c, cx - s * 0.15, cy - s * 0.1, cx + s * 0.2, cy - s * 0.1, cx - s * 0.25,
             cy - lift - s * 0.2, MakeArgb(120, 200, 110));
    // Legs.
    const double swing = std::sin(step) * s * 0.1;
    // The two legs swing against each other, and a full stride takes 2 pi of `step`. They must
    // come before the body, which covers their tops.
    Ellipse(c, cx - s * 0.22 + swing, cy + s * 0.32, s * 0.09, s * 0.14, 0, kDragonDark);
    Ellipse(c, cx + s * 0.2 - swing, cy + s * 0.32, s * 0.09, s * 0.14, 0, kDragonDark);
    // Body and belly.
    Ellipse(c, cx, cy + s * 0.08, s * 0.45, s * 0.3, 0, kDragon);
    Ellipse(c, cx + s * 0.05, cy + s * 0.15, s * 0.28, s * 0.16, 0, kDragonBelly, kDragonBelly, 0);
    // Head with an eye, a nostril and two small horns.
    Triangle(c, cx + s * 0.38, cy - s * 0.38, cx + s * 0.46, cy - s * 0.55, cx + s * 0.5,
             cy - s * 0.36, kDragonBelly);
    // Painted after the horn so that it hides the horn's base.
    Ellipse(c, cx + s * 0.5, cy - s * 0.25, s * 0.22, s * 0.18, 0.15, kDragon);
    c.FillCircle(cx + s * 0.56, cy - s * 0.3, s * 0.06, MakeArgb(255, 255, 255));
    c.FillCircle(cx + s * 0.58, cy - s * 0.3, s * 0.03, kInk);
    c.FillCircle(cx + s * 0.68, cy - s * 0.2, s * 0.02, kInk);
}

// An egg of scale s, 0.72 s wide and 0.96 s high before its outline. While `open` is 0 it is
// whole, with `tilt` in radians and `cracks` marks; above 0 the hatching picture replaces it and
// both of those are ignored.
void Egg(Canvas& c, double cx, double cy, double s, double tilt, int cracks, double open) {
    const Argb shell = MakeArgb(250, 240, 215);
    if (open > 0) {
        // The shell's two halves part; the dragon's head comes up between them.
        Ellipse(c, cx, cy + s * 0.25, s * 0.5, s * 0.4, 0, shell);
        // The dragon goes between the back shell and the front one, so its lower part stays
        // hidden. It rises with `open`, by a quarter of s at most, and the same value lifts its
        // wing: for s = 150 it climbs 37.5 pixels.
        Dragon(c, cx - s * 0.25, cy - s * 0.25 * open, s * 0.9, 0, open);
        Ellipse(c, cx - s * 0.1, cy + s * 0.35, s * 0.52, s * 0.3, 0, shell);
        Triangle(c, cx - s * 0.6, cy + s * 0.2, cx + s * 0.4, cy + s * 0.2, cx - s * 0.1,
                 cy + s * 0.05, MakeArgb(235, 220, 190));
        return;
    }
    Ellipse(c, cx, cy, s * 0.36, s * 0.48, tilt, shell);
    c.FillCircle(cx - s * 0.1, cy - s * 0.15, s * 0.07, MakeArgb(150, 200, 120));
    c.FillCircle(cx + s * 0.12, cy + s * 0.1, s * 0.09, MakeArgb(150, 200, 120));
    c.FillCircle(cx - s * 0.05, cy + s * 0.25, s * 0.05, MakeArgb(150, 200, 120));
    // The marks run from left to right, alternately a little higher and lower, which makes a
    // zigzag. Each is 0.13 s long but the next starts 0.12 s further on, so they overlap slightly
    // in x.
    for (int k = 0; k < cracks; ++k) {
        const double x = cx - s * 0.25 + k * s * 0.12;
        const double y = cy - s * 0.05 + (k % 2 == 0 ? -1 : 1) * s * 0.05;
        Triangle(c, x, y - s * 0.03, x + s * 0.13, y + s * 0.08, x + s * 0.02, y + s * 0.03, kInk);
    }
}

void Frame(Canvas& c) {
    // Around the window (249, 285, 800, 384 in the wide layout): a starry night backdrop,
    // a carved wooden frame with a gold edge, and the hole for the picture.
    const double wx = 249, wy = 285, ww = 800, wh = 384;
    Gradient(c, 0, c.Height(), MakeArgb(20, 16, 50), MakeArgb(50, 20, 60));
    Stars(c, 160, c.Height(), 0x5107u);
    // Both panels are painted straight across the window; DrawStoryPicture leaves that area out
    // afterwards.
    c.DrawRoundRect(wx - 34, wy - 34, ww + 68, wh + 68, 22, kWood, kWoodDark, 4);
    c.DrawRoundRect(wx - 10, wy - 10, ww + 20, wh + 20, 8, kGold, MakeArgb(150, 110, 30), 2);
    // Corners 0 and 1 are the upper ones and even numbers are on the left. An offset of 22 centres
    // the studs on the wooden band, which runs from 10 to 34 pixels outside the window.
    for (int corner = 0; corner < 4; ++corner) {
        const double x = corner % 2 == 0 ? wx - 22 : wx + ww + 22;
        const double y = corner < 2 ? wy - 22 : wy + wh + 22;
        c.FillCircle(x, y, 10, kGold);
        c.FillCircle(x, y, 5, MakeArgb(200, 60, 60));
    }
}

// The state and the sign are both read from words in the entry's path, with case counting. A path
// with none of the sign words gets the cross, and one with neither state word gets the normal
// shade.
void Button(Canvas& c, const std::string& path) {
    const auto has = [&](const char* word) { return path.find(word) != std::string::npos; };
    const double shade = has("Over") ? 1.15 : has("Down") ? 0.8 : 1.0;
    const double press = has("Down") ? 1.5 : 0;
    const double cx = 21, cy = 22 + press, r = 19;
    Ellipse(c, cx, cy, r, r, 0, Shade(kGold, shade), MakeArgb(110, 70, 20), 2);
    c.FillCircle(cx - 5, cy - 7, 6, MakeArgb(255, 240, 190, 120));
    const Argb sign = MakeArgb(70, 30, 20);
    if (has("Pause")) {
        // The cast drops the half pixel: the bars start at y 14 normally and at 15 when pressed
        // (23.5 - 8 = 15.5).
        c.FillRect(14, static_cast<int>(cy - 8), 5, 16, sign);
        c.FillRect(23, static_cast<int>(cy - 8), 5, 16, sign);
    } else if (has("Resume")) {
        Triangle(c, 15, cy - 9, 15, cy + 9, 30, cy, sign);
    } else if (has("Next")) {
        Triangle(c, 10, cy - 8, 10, cy + 8, 21, cy, sign);
        Triangle(c, 20, cy - 8, 20, cy + 8, 31, cy, sign);
    } else {
        // The cross is the part of a 16-pixel square that lies near either diagonal. The limit of
        // 2.5 is measured along an axis, so a stroke is about 3.5 pixels thick.
        const double a = 8;
        Fill(
            c, cx - a - 2, cy - a - 2, cx + a + 2, cy + a + 2,
            [&](double x, double y) {
                const double dx = x - cx, dy = y - cy;
                return std::max(std::abs(dx), std::abs(dy)) <= a &&
                       (std::abs(dx - dy) <= 2.5 || std::abs(dx + dy) <= 2.5);
            },
            sign);
    }
}

void Mage(Canvas& c, int frame, int frames) {
    // Speech: the staff hand rises and falls; the last 24 frames are the bow.
    const double t = static_cast<double>(frame);
    const bool bowing = frame >= frames - 24;
    // Half a sine wave, so the mage bends and is upright again on the last frame. With 100 frames,
    // frame 76 gives 0, frames 87 and 88 nearly 0.5, and frame 99 gives 0 again. At the deepest
    // point the head has moved about 15 pixels right and 15 down.
    const double bow = bowing ? std::sin((frame - (frames - 24)) / 23.0 * kPi) * 0.5 : 0;
    const double cx = 75, feet = 146;
    const Argb robe = MakeArgb(90, 60, 170), robeDark = MakeArgb(60, 40, 120);
    Triangle(c, cx - 38, feet, cx + 38, feet, cx, feet - 95, robe);
    for (int k = 0; k < 3; ++k)
        c.FillCircle(cx - 14 + k * 14, feet - 30 + (k % 2) * 14, 3, kGold);
    const double headX = cx + bow * 30, headY = feet - 100 + bow * 30;
    Ellipse(c, headX, headY + 10, 11, 14, 0, MakeArgb(235, 235, 240), MakeArgb(150, 150, 160), 1);
    Ellipse(c, headX, headY, 12, 12, 0, MakeArgb(245, 205, 170));
    c.FillCircle(headX + 4, headY - 2, 1.8, kInk);
    Triangle(c, headX - 18, headY - 6, headX + 18, headY - 6, headX + 6 + bow * 20, headY - 44,
             robeDark);
    c.FillCircle(headX + 2, headY - 22, 3, kGold);
    // While speaking, the arm goes from 0 to 1 and back about every 38 frames (2 pi x 6); during
    // the bow it is held at 0.3.
    const double arm = bowing ? 0.3 : 0.5 + 0.5 * std::sin(t / 6.0);
    // The hand travels between (101, 91) and (111, 61). The staff and its glowing tip are placed
    // from it, so they move along.
    const double hx = cx + 26 + 10 * arm, hy = feet - 55 - 30 * arm;
    c.FillRect(static_cast<int>(hx), static_cast<int>(hy - 20), 3, 70, kWood);
    c.FillCircle(hx + 1, hy - 22, 6, MakeArgb(120, 220, 255));
    Ellipse(c, hx, hy, 5, 5, 0, MakeArgb(245, 205, 170));
}

void Crowd(Canvas& c, int frame, bool loop) {
    // Three rows of guests seen from behind, hands up in turn.
    const Argb coats[] = {MakeArgb(200, 80, 70), MakeArgb(70, 120, 200), MakeArgb(220, 170, 60),
                          MakeArgb(120, 170, 90)};
    // The hands go up over the first 17 frames and then stay at full height. The looping run
    // starts at full height, so it has no rise of its own.
    const double rise = loop ? 1.0 : std::min(1.0, frame / 17.0);
    // The upper row is painted first, so the lower one, shifted 18 to the right, stands in front
    // of it.
    for (int row = 0; row < 2; ++row) {
        for (int k = 0; k < 4; ++k) {
            const double x = 20 + k * 37 + row * 18, y = 112 + row * 26;
            // Neighbours have opposite parity, and each guest changes over on every frame.
            const bool up = ((frame + k + row) % 2) == 0;
            // With `rise` at 0 both poses start 30 above y; at 1 the raised hand is 42 above and
            // the lowered one 34.
            const double hy = y - 30 - (up ? 12 : 4) * rise;
            c.FillCircle(x - 9, hy, 4, MakeArgb(245, 205, 170));
            c.FillCircle(x + 9, hy + (up ? 0 : 4), 4, MakeArgb(245, 205, 170));
            Ellipse(c, x, y + 6, 15, 18, 0, coats[(k + row) % 4]);
            Ellipse(c, x, y - 18, 9, 9, 0, MakeArgb(90, 60, 40));
        }
    }
}

// Covers the canvas from edge to edge, so it has to be the first thing a scene draws.
void Room(Canvas& c, Argb wall, Argb floor, int floorY) {
    Gradient(c, 0, floorY, wall, Shade(wall, 0.75));
    Gradient(c, floorY, c.Height(), floor, Shade(floor, 0.7));
    for (int x = 0; x < c.Width(); x += 60)
        c.FillRect(x, floorY, 2, c.Height() - floorY, Shade(floor, 0.6));
}

// The bars come after the moon so that they cross in front of it. For the kitchen's window (480,
// 40, 200, 150) the moon sits at (620, 85) with radius 18.
void Window(Canvas& c, int x, int y, int w, int h) {
    c.DrawRoundRect(x, y, w, h, 6, MakeArgb(30, 30, 80), kWoodDark, 5);
    c.FillCircle(x + w * 0.7, y + h * 0.3, h * 0.12, MakeArgb(250, 240, 200));
    c.FillRect(x + w / 2 - 2, y, 4, h, kWoodDark);
    c.FillRect(x, y + h / 2 - 2, w, 4, kWoodDark);
}

}  // namespace

// Returns false, with `out` untouched, both for a look without the "story:" prefix and for an
// unknown name after it. Actors leave the rest of their canvas clear, so they can be laid over a
// backdrop.
bool DrawStoryPicture(const ResourceSpec& spec, int frame, int frameCount, Canvas& out) {
    if (spec.look.rfind("story:", 0) != 0) return false;
    const std::string look = spec.look.substr(6);
    Canvas c(spec.width, spec.height, 0);
    const double w = spec.width, h = spec.height;
    // At least 1, so that f / n below can't divide by zero.
    const double f = frame, n = std::max(1, frameCount);
    if (look == "frame") {
        Frame(c);
        // The window's hole stays clear: the picture shows through it.
        Canvas hole(spec.width, spec.height, 0);
        for (int y = 0; y < spec.height; ++y) {
            for (int x = 0; x < spec.width; ++x) {
                // These limits are Frame's window written out: 249 + 800 = 1049 and 285 + 384 =
                // 669. Change them together, or the hole no longer fits the gilded edge.
                const bool inHole = x >= 249 && x < 1049 && y >= 285 && y < 669;
                if (!inHole) hole.FillRect(x, y, 1, 1, c.Pixel(x, y));
            }
        }
        out = std::move(hole);
        return true;
    } else if (look == "button") {
        Button(c, spec.path);
    } else if (look == "sky") {
        Gradient(c, 0, spec.height, MakeArgb(15, 20, 60), MakeArgb(70, 60, 120));
        Stars(c, 90, 250, 0x51u);
        c.FillCircle(w * 0.78, 70, 34, MakeArgb(250, 240, 200));
        // A second disc in a night-sky tone covers part of the moon and leaves a crescent.
        c.FillCircle(w * 0.78 + 14, 62, 30, MakeArgb(32, 34, 80));
        // The far hills' edge waves between y 240 and 320, and the nearer, darker ones that follow
        // between 290 and 350. Each box must start above its highest crest, or the hilltops would
        // be cut flat.
        Fill(
            c, 0, 220, w, h, [&](double x, double y) { return y > 280 - 40 * std::sin(x / 140.0); },
            MakeArgb(30, 50, 50));
        Fill(
            c, 0, 250, w, h,
            [&](double x, double y) { return y > 320 - 30 * std::sin(x / 90.0 + 1); },
            MakeArgb(20, 35, 35));
    } else if (look == "bridge") {
        // An arch of planks across the picture.
        Fill(
            c, 0, 0, w, h,
            [&](double x, double y) {
                // A parabola with its crown at y 90 in the middle; in a picture 800 wide the ends
                // lie 35.2 lower (0.00022 x 400 x 400).
                const double top = 90 + 0.00022 * (x - w / 2) * (x - w / 2);
                return y >= top && y <= top + 34;
            },
            kWood);
        for (int x = 0; x < spec.width; x += 28)
            c.FillRect(x, 80, 3, 150, kWoodDark);
    } else if (look == "rail") {
        Fill(
            c, 0, 0, w, h,
            [&](double x, double y) {
                // The same curvature as the bridge, so the rail runs parallel to it at equal
                // width. The posts are 7 pixels wide, one every 46, and reach 58 below the rail's
                // upper edge.
                const double top = 40 + 0.00022 * (x - w / 2) * (x - w / 2);
                return (y >= top && y <= top + 8) ||
                       (std::fmod(x, 46.0) < 7 && y >= top && y <= top + 58);
            },
            MakeArgb(150, 96, 50));
    } else if (look == "egg") {
        // Falling with a glowing trail, then rolling: it wobbles as it goes.
        c.FillCircle(w / 2, h / 2, 44, MakeArgb(255, 240, 150, 60));
        // One full turn is spread over the run, with a sway of up to 0.5 radians on top: halfway
        // through, f / n = 0.5 adds pi.
        Egg(c, w / 2, h / 2, 90, std::sin(f / 5.0) * 0.5 + f / n * 2 * kPi, 0, 0);
    } else if (look == "book") {
        Room(c, MakeArgb(110, 70, 50), kWood, 340);
        // The open pages hold the scene's four page lines, 580 wide from x 120 and 80 apart
        // from y 50.
        c.DrawRoundRect(84, 20, 632, 360, 14, MakeArgb(120, 40, 40), MakeArgb(70, 20, 20), 3);
        // The pages meet at x 400, and the spine painted last, from 397 to 403, covers the seam.
        // The text lines, x 120 to 700, fit inside the outer edges at 98 and 702.
        c.DrawRoundRect(98, 30, 302, 340, 6, MakeArgb(245, 232, 200), MakeArgb(180, 160, 120), 2);
        c.DrawRoundRect(400, 30, 302, 340, 6, MakeArgb(245, 232, 200), MakeArgb(180, 160, 120), 2);
        c.FillRect(397, 30, 6, 340, MakeArgb(200, 180, 140));
    } else if (look == "kitchen") {
        Room(c, MakeArgb(200, 130, 80), MakeArgb(150, 100, 60), 300);
        Window(c, 480, 40, 200, 150);
        c.DrawRoundRect(0, 250, 330, 60, 6, kWood, kWoodDark, 3);  // the table with the nest
        Ellipse(c, 150, 252, 95, 26, 0, MakeArgb(170, 130, 70), MakeArgb(110, 80, 40), 3);
    } else if (look == "hatch") {
        // The egg in its nest (the nest's rim is in the background), wobbling, cracking
        // from frame 83, opening at 128 with the dragon coming out.
        const int cracks = frame < 83 ? 0 : std::min(6, (frame - 83) / 8 + 1);
        // A new crack appears every 8 frames, the sixth at frame 123. At frame 128 `open` is still
        // 0, so Egg draws the whole shell once more; the halves show from 129, and the dragon is
        // fully up at 158.
        const double open = frame < 128 ? 0 : std::min(1.0, (frame - 128) / 30.0);
        // The same small tilt throughout, but four times as fast once the shell has begun to
        // crack; it stops when the opening starts.
        const double wobble = frame < 128 ? std::sin(f / (frame < 83 ? 8.0 : 2.0)) * 0.12 : 0;
        Egg(c, 150, 180, 150, wobble, cracks, open);
        if (frame >= 187) c.FillCircle(60 + 10 * std::sin(f), 120, 8, MakeArgb(120, 200, 110));
    } else if (look == "shelf") {
        Room(c, MakeArgb(170, 120, 90), MakeArgb(130, 90, 60), 330);
        const Argb jars[] = {MakeArgb(230, 80, 90), MakeArgb(250, 200, 80), MakeArgb(120, 180, 230),
                             MakeArgb(140, 80, 40)};
        for (int s = 0; s < 3; ++s) {
            // The boards lie at y 80, 170 and 260, and the 44-pixel jars end exactly on them.
            // Adding s shifts the colours by one per shelf, so no jar stands directly below
            // another of its colour.
            const int y = 80 + s * 90;
            c.FillRect(150, y, 500, 10, kWood);
            for (int k = 0; k < 6; ++k)
                c.DrawRoundRect(170 + k * 80, y - 44, 40, 44, 8, jars[(k + s) % 4], kInk, 2);
        }
    } else if (look == "hop") {
        // One hop lasts 10 frames: the dragon leaves the ground at phase 0, is 30 pixels up at
        // frame 5 and starts again at frame 10. The legs make one full stride in that time.
        const double phase = std::fmod(f, 10.0) / 10.0;
        Dragon(c, 70, 95 - 30 * std::sin(phase * kPi), 90, phase * 2 * kPi, phase);
    } else if (look == "cafe") {
        Room(c, MakeArgb(230, 180, 120), MakeArgb(170, 110, 70), 260);
        Window(c, 80, 40, 160, 130);
        Window(c, 560, 40, 160, 130);
        for (int k = 0; k < 3; ++k) {
            const double x = 200 + k * 200;
            Ellipse(c, x, 300, 60, 14, 0, MakeArgb(240, 240, 230));
            c.FillRect(static_cast<int>(x - 4), 300, 8, 60, kWoodDark);
        }
    } else if (look == "wall") {
        // The counter in front, on the left: the dragon walks out from behind it.
        c.DrawRoundRect(-10, 250, 230, 140, 8, kWood, kWoodDark, 4);
        // The counter's body starts at x -10, which puts its rounded left corners outside the
        // picture; this top board overlaps its upper rim by 4 pixels.
        c.FillRect(0, 240, 230, 14, MakeArgb(200, 150, 100));
        Ellipse(c, 110, 232, 30, 14, 0, MakeArgb(230, 120, 160));
    } else if (look == "walk") {
        Dragon(c, 70, 90, 90, f / 2.0, 0.2 + 0.2 * std::sin(f / 3.0));
    } else if (look == "hall") {
        Room(c, MakeArgb(90, 50, 110), MakeArgb(120, 80, 60), 280);
        const Argb flags[] = {MakeArgb(240, 80, 80), MakeArgb(250, 210, 80),
                              MakeArgb(100, 180, 240)};
        for (int k = 0; k < 16; ++k) {
            // The string of flags hangs from y 30 at both ends and sags to almost 50 in the
            // middle. The divisor is one less than the number of flags, so the last one is back at
            // 30.
            const double x = 25 + k * 50, y = 30 + 20 * std::sin(k / 15.0 * kPi);
            Triangle(c, x - 15, y, x + 15, y, x, y + 30, flags[k % 3]);
        }
        Window(c, 320, 70, 160, 130);
    } else if (look == "counter") {
        c.DrawRoundRect(120, 300, 560, 100, 10, kWood, kWoodDark, 4);
        for (int k = 0; k < 5; ++k) {
            const double x = 180 + k * 110;
            Ellipse(c, x, 296, 34, 9, 0, MakeArgb(240, 240, 240));
            Ellipse(c, x, 282, 24, 14, 0,
                    k % 2 == 0 ? MakeArgb(140, 80, 40) : MakeArgb(230, 30, 90));
        }
    } else if (look == "mage") {
        // The bow is counted back from the end, so frameCount must be the length of the whole run.
        Mage(c, frame, frameCount);
    } else if (look == "dino") {
        // Frames 0..7: at rest, breathing; then the flight of the finale.
        if (frame < 8)
            Dragon(c, 75, 85 + std::sin(f / 8 * 2 * kPi) * 2, 100, 0, 0.15);
        else
            Dragon(c, 75, 80, 100, 0, 0.5 + 0.5 * std::sin(f / 2.0));
    } else if (look == "crowd") {
        // Only the path tells the looping run from the one in which the hands first go up.
        Crowd(c, frame, spec.path.find("Loop") != std::string::npos);
    } else {
        return false;
    }
    (void)h;
    out = std::move(c);
    return true;
}
