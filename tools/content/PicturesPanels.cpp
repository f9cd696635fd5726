/*
 * Paints the modal panels' parts and the result window's cup and firework, choosing a painter from
 * the look in the spec. DrawPanelPicture hands a transparent canvas to one painter, or draws the
 * simple shapes itself, and gives the canvas to the caller only once a look has matched. Nothing
 * is kept between calls: each frame is computed afresh from its number, so frames may be asked for
 * in any order. The painters share only the palette and the Mix helper.
 */
#include "tools/content/PicturesPanels.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr Argb kWood = MakeArgb(132, 82, 44);
constexpr Argb kWoodDark = MakeArgb(74, 42, 20);
constexpr Argb kWoodLight = MakeArgb(176, 120, 70);
constexpr Argb kParchment = MakeArgb(206, 176, 124);
constexpr Argb kParchmentEdge = MakeArgb(168, 128, 78);
constexpr Argb kRibbon = MakeArgb(170, 36, 40);
constexpr Argb kGold = MakeArgb(246, 196, 48);
constexpr Argb kGoldDark = MakeArgb(168, 112, 20);

// Blends each channel, alpha included: t = 0 gives a, t = 1 gives b. The clamp keeps a t outside
// that range from spilling one channel into the next. Mixing red 170 and 246 at 0.7 gives 223.2,
// stored as 223.
Argb Mix(Argb a, Argb b, double t) {
    auto channel = [&](int shift) {
        const double x = ((a >> shift) & 0xFF) * (1 - t) + ((b >> shift) & 0xFF) * t;
        return static_cast<Argb>(std::clamp(x, 0.0, 255.0) + 0.5) << shift;
    };
    return channel(24) | channel(16) | channel(8) | channel(0);
}

// A wooden roller across the whole width, with grain and rounded caps.
void DrawRoller(Canvas& c) {
    const double w = c.Width(), h = c.Height();
    // The radius is half of the inset height h - 1, which makes the ends full half circles.
    c.DrawRoundRect(0.5, 0.5, w - 1, h - 1, h / 2 - 0.5, kWood, kWoodDark, 1.5);
    // A light band along the top and grain lines that wander a little.
    c.FillRect(static_cast<int>(h / 2), static_cast<int>(h * 0.25), static_cast<int>(w - h),
               std::max(1, static_cast<int>(h * 0.15)), kWoodLight);
    for (int k = 0; k < 6; ++k) {
        const int x = static_cast<int>(w * (0.1 + 0.15 * k));
        c.FillRect(x, static_cast<int>(h * 0.55), static_cast<int>(w * 0.06), 1, kWoodDark);
    }
    // Brass caps at both ends.
    for (double cx : {h / 2, w - h / 2})
        c.DrawShape(
            [&](double x, double y) {
                return (x - cx) * (x - cx) + (y - h / 2) * (y - h / 2) <= (h / 2.6) * (h / 2.6);
            },
            kGold, kGoldDark, 1);
}

// Paints whole columns, so colour depends on x alone; anything varying with y would smear when the
// picture is stretched downwards.
void DrawParchment(Canvas& c) {
    const int w = c.Width();
    const int rail = std::max(3, w / 60);
    for (int x = 0; x < w; ++x) {
        Argb colour;
        if (x < rail || x >= w - rail) {
            colour = (x == 0 || x == w - 1) ? kWoodDark : kWood;
        } else {
            // Distance from the nearer rail as a share of 12% of the width: at w = 300 the rails
            // are 5 wide and the shading reaches full parchment 36 pixels further in.
            const double edge = std::min(x - rail, w - rail - 1 - x) / (w * 0.12);
            colour = Mix(kParchmentEdge, kParchment, std::clamp(edge, 0.0, 1.0));
        }
        c.FillRect(x, 0, 1, c.Height(), colour);
    }
}

void DrawRibbonLine(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    for (int x = 0; x < w; ++x) {
        const double t = std::min(x, w - 1 - x) / (w * 0.2);
        // The clear end has the ribbon's own red, so only the alpha changes along the fade. At w =
        // 100, column 0 is clear, column 10 half clear, and columns 20 to 79 are solid.
        const Argb colour = Mix(MakeArgb(170, 36, 40, 0), kRibbon, std::clamp(t, 0.0, 1.0));
        c.FillRect(x, 0, 1, h, colour);
    }
    // The gold thread spans the solid middle only; a ribbon under 3 pixels high goes without, as
    // the thread would hide too much of it.
    if (h >= 3) c.FillRect(w / 5, h / 2, w * 3 / 5, 1, Mix(kRibbon, kGold, 0.7));
}

// The state word may stand anywhere in the path and the first match wins; a path with none of the
// three, such as a Norm one, keeps the base colour.
Argb ByState(const std::string& path, Argb base) {
    if (path.find("Dsbl") != std::string::npos) return MakeArgb(150, 150, 150);
    if (path.find("Over") != std::string::npos) return Shade(base, 1.25);
    if (path.find("Down") != std::string::npos) return Shade(base, 0.75);
    return base;
}

void DrawFirework(Canvas& c, const std::string& path, int frame) {
    static constexpr Argb kColours[] = {MakeArgb(255, 80, 80), MakeArgb(255, 210, 60),
                                        MakeArgb(90, 200, 255), MakeArgb(140, 255, 120),
                                        MakeArgb(230, 110, 255)};
    // The clamp keeps the index inside kColours whatever the last character is: '3' gives 3, '7'
    // or a letter gives 4. A further colour needs a higher limit here.
    const int type = std::clamp(path.empty() ? 0 : path.back() - '0', 0, 4);
    // The canvas stays fully transparent, yet the caller still reports success.
    if (frame >= 16) return;  // past the burst: nothing
    const double t = (frame + 1) / 16.0;
    const double cx = c.Width() / 2.0, cy = c.Height() / 2.0;
    const double reach = std::min(cx, cy) * (0.25 + 0.7 * t);
    // Fades slowly at first, then faster: alpha is 200 at frame 7 (t = 0.5) and still 38 at frame
    // 15.
    const int alpha = static_cast<int>(255 * (1 - t * t * 0.85));
    const Argb colour = (kColours[type] & 0x00FFFFFF) | (static_cast<Argb>(alpha) << 24);
    const int rays = 10 + 2 * type;
    for (int r = 0; r < rays; ++r) {
        const double a = 2 * kPi * r / rays + type * 0.3;
        for (int s = 0; s < 4; ++s) {
            // The outermost spark sits at 0.99 of reach, and reach ends at 0.95 of the half size,
            // so spark centres stay on the canvas.
            const double d = reach * (0.45 + 0.18 * s);
            c.FillCircle(cx + std::cos(a) * d, cy + std::sin(a) * d,
                         std::max(1.0, 3.2 - 0.5 * s - t), colour);
        }
    }
    if (frame < 4) c.FillCircle(cx, cy, 6 - frame, MakeArgb(255, 255, 230));
}

void DrawCup(Canvas& c, int frame, int frameCount) {
    const double w = c.Width(), h = c.Height();
    const double cx = w / 2;
    // Bowl, stem, foot and two handles.
    auto bowl = [&](double x, double y) {
        const double top = h * 0.12, bottom = h * 0.58;
        if (y < top || y > bottom) return false;
        const double u = (y - top) / (bottom - top);
        // The half width shrinks from 0.3 w at the rim to about 0.16 w at the bottom, where u = 1.
        const double half = w * 0.3 * std::sqrt(std::max(0.0, 1 - u * u * 0.7));
        return std::abs(x - cx) <= half;
    };
    for (double side : {-1.0, 1.0}) {
        const double hx = cx + side * w * 0.3, hy = h * 0.28;
        c.DrawShape(
            [&](double x, double y) {
                const double d = std::hypot(x - hx, y - hy);
                // Keeps only the half of the ring that faces away from the bowl.
                return d <= w * 0.11 && d >= w * 0.06 && (x - hx) * side >= 0;
            },
            kGold, kGoldDark, 1);
    }
    c.DrawShape(bowl, kGold, kGoldDark, 2);
    // Stem, foot and base each start 0.01 h above the end of the piece before, so no gap opens
    // between them.
    c.DrawRoundRect(cx - w * 0.05, h * 0.57, w * 0.1, h * 0.2, 3, kGold, kGoldDark, 1.5);
    c.DrawRoundRect(cx - w * 0.2, h * 0.76, w * 0.4, h * 0.1, 5, kGold, kGoldDark, 1.5);
    c.DrawRoundRect(cx - w * 0.26, h * 0.85, w * 0.52, h * 0.08, 4, kWood, kWoodDark, 1.5);
    // A glint sweeping across the bowl, once around the loop.
    const double phase = frameCount > 1 ? static_cast<double>(frame) / frameCount : 0.3;
    const double gx = cx - w * 0.35 + w * 0.7 * phase;
    c.FillShape(
        [&](double x, double y) {
            // Testing against the bowl's own shape clips the glint to it; the 0.4 y term makes the
            // band lean right towards the top.
            return bowl(x, y) && std::abs((x - gx) + (y - h * 0.3) * 0.4) < w * 0.035;
        },
        MakeArgb(255, 255, 240, 200));
}

}  // namespace

// An unknown name after a known prefix also returns false, with `out` left untouched.
bool DrawPanelPicture(const ResourceSpec& spec, int frame, int frameCount, Canvas& out) {
    const std::string& look = spec.look;
    if (look.rfind("panel:", 0) != 0 && look.rfind("complete:", 0) != 0) return false;
    Canvas c(spec.width, spec.height, 0);
    if (look == "panel:top" || look == "panel:bottom") {
        DrawRoller(c);
    } else if (look == "panel:middle") {
        DrawParchment(c);
    } else if (look == "panel:line") {
        DrawRibbonLine(c);
    } else if (look == "panel:track") {
        c.DrawRoundRect(0.5, spec.height * 0.3, spec.width - 1, spec.height * 0.4,
                        spec.height * 0.2, kWoodDark, MakeArgb(40, 22, 10), 1);
    } else if (look == "panel:knob") {
        const double r = std::min(spec.width, spec.height) / 2.0 - 1;
        c.DrawShape(
            [&](double x, double y) {
                return std::hypot(x - spec.width / 2.0, y - spec.height / 2.0) <= r;
            },
            ByState(spec.path, kGold), kGoldDark, 2);
    } else if (look == "complete:cup") {
        DrawCup(c, frame, frameCount);
    } else if (look == "complete:firework") {
        DrawFirework(c, spec.path, frame);
    } else {
        return false;
    }
    out = std::move(c);
    return true;
}
