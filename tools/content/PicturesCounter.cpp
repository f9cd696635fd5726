#include "tools/content/PicturesCounter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
const Argb kInk = MakeArgb(28, 40, 24);

bool InEllipse(double x, double y, double cx, double cy, double rx, double ry) {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

using Points = std::vector<std::pair<double, double>>;

bool InPolygon(double px, double py, const Points& pts) {
    bool in = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const auto [xi, yi] = pts[i];
        const auto [xj, yj] = pts[j];
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

// A thick segment with round ends: a limb.
bool InCapsule(double x, double y, double ax, double ay, double bx, double by, double r) {
    const double vx = bx - ax, vy = by - ay;
    const double len2 = vx * vx + vy * vy;
    double t = len2 > 0 ? ((x - ax) * vx + (y - ay) * vy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (ax + t * vx), y - (ay + t * vy)) <= r;
}

void Ellipse(Canvas& c, double cx, double cy, double rx, double ry, Argb fill, double edge = 1.5) {
    c.DrawShape([&](double x, double y) { return InEllipse(x, y, cx, cy, rx, ry); }, fill, kInk,
                edge);
}

void Limb(Canvas& c, double ax, double ay, double bx, double by, double r, Argb fill) {
    c.DrawShape([&](double x, double y) { return InCapsule(x, y, ax, ay, bx, by, r); }, fill, kInk,
                1.2);
}

void Polygon(Canvas& c, const Points& pts, Argb fill, double edge = 1.5) {
    c.DrawShape([&](double x, double y) { return InPolygon(x, y, pts); }, fill, kInk, edge);
}

// --- Plates ---

void DrawPlate(Canvas& c, bool stock) {
    const double w = c.Width(), h = c.Height();
    const double cx = w / 2, cy = h * 0.62, rx = w / 2 - 1.5, ry = h * 0.34;
    const Argb rim = stock ? MakeArgb(196, 214, 236) : MakeArgb(236, 236, 240);
    // The shadow, the plate's foot and its top: rim, then the hollow.
    c.FillShape([&](double x, double y) { return InEllipse(x, y, cx, cy + ry * 0.35, rx, ry); },
                MakeArgb(0, 0, 0, 60));
    Ellipse(c, cx, cy + ry * 0.18, rx * 0.98, ry * 0.95, Shade(rim, 0.72));
    Ellipse(c, cx, cy, rx, ry, rim);
    Ellipse(c, cx, cy + ry * 0.06, rx * 0.68, ry * 0.62, Shade(rim, 0.9), 1.0);
    c.FillShape(
        [&](double x, double y) {
            return InEllipse(x, y, cx - rx * 0.45, cy - ry * 0.45, rx * 0.2, ry * 0.16);
        },
        MakeArgb(255, 255, 255, 170));
    if (stock) {
        // A blue band marks the store of plain cakes.
        c.FillShape(
            [&](double x, double y) {
                return InEllipse(x, y, cx, cy, rx * 0.9, ry * 0.86) &&
                       !InEllipse(x, y, cx, cy, rx * 0.8, ry * 0.74);
            },
            MakeArgb(70, 110, 200));
    }
}

// --- The spell scroll ---

// Where the lower runes lie on each of the scroll's 15 frames (the game places them so).
constexpr double kRune3Bottom[15] = {233, 233, 235, 237, 239, 241, 243, 245,
                                     247, 249, 247, 243, 241, 239, 235};

void DrawScroll(Canvas& c, int frame) {
    const int f = std::clamp(frame, 0, 14);
    const double left = 58, right = 186, top = 8;
    const double bottom = kRune3Bottom[f] + 6;
    const double sway = std::sin(f * 2 * kPi / 15) * 3;  // the lower end swings a little
    const Argb paper = MakeArgb(238, 222, 178), paperDark = MakeArgb(204, 178, 124);
    // The sheet, wider at the bottom where it hangs.
    Points sheet{
        {left + 4, top + 8}, {right - 4, top + 8}, {right + sway, bottom}, {left + sway, bottom}};
    Polygon(c, sheet, paper, 2);
    // Faint lines of writing between the slots.
    for (double y : {96.0, 164.0}) {
        c.FillRect(static_cast<int>(left + 16), static_cast<int>(y), 90, 1, paperDark);
    }
    // Three slots where the runes lie.
    const double slots[3][2] = {{21, 91},
                                {92, 92 + 70 + (kRune3Bottom[f] - 233) * 0.45},
                                {163 + (kRune3Bottom[f] - 233) * 0.5, kRune3Bottom[f]}};
    for (const auto& s : slots) {
        c.DrawRoundRect(95 + sway * (s[0] / bottom), s[0] + 2, 54, s[1] - s[0] - 4, 10,
                        MakeArgb(226, 206, 156), paperDark, 1.5);
    }
    // The two rolls, the lower one following the sway.
    c.DrawRoundRect(left - 10, top, right - left + 20, 16, 8, MakeArgb(150, 96, 50),
                    MakeArgb(70, 40, 20), 2);
    c.DrawRoundRect(left - 10 + sway, bottom - 6, right - left + 20, 16, 8, MakeArgb(150, 96, 50),
                    MakeArgb(70, 40, 20), 2);
    Ellipse(c, left - 12, top + 8, 6, 9, MakeArgb(200, 160, 60));
    Ellipse(c, right + 12, top + 8, 6, 9, MakeArgb(200, 160, 60));
    Ellipse(c, left - 12 + sway, bottom + 2, 6, 9, MakeArgb(200, 160, 60));
    Ellipse(c, right + 12 + sway, bottom + 2, 6, 9, MakeArgb(200, 160, 60));
}

// --- The glow of a chosen rune ---

}  // namespace

void DrawRuneHalo(Canvas& c, const std::string& spell) {
    const Argb tint = spell == "lighting"    ? MakeArgb(255, 230, 90)
                      : spell == "trembling" ? MakeArgb(210, 120, 255)
                                             : MakeArgb(140, 240, 255);
    const double cx = c.Width() / 2.0, cy = c.Height() / 2.0;
    const double rx = c.Width() / 2.0 - 1, ry = c.Height() / 2.0 - 1;
    // Rings that fade outward; the middle stays clear so the rune shows through.
    for (int i = 0; i < 5; ++i) {
        const double outer = 1.0 - i * 0.08, inner = outer - 0.1;
        const int alpha = 70 + i * 30;
        c.FillShape(
            [&](double x, double y) {
                return InEllipse(x, y, cx, cy, rx * outer, ry * outer) &&
                       !InEllipse(x, y, cx, cy, rx * inner, ry * inner);
            },
            (tint & 0x00FFFFFF) | (static_cast<Argb>(alpha) << 24));
    }
    // Four sparks around it.
    for (int i = 0; i < 4; ++i) {
        const double a = kPi / 4 + i * kPi / 2;
        c.FillCircle(cx + std::cos(a) * rx * 0.78, cy + std::sin(a) * ry * 0.78, 3,
                     MakeArgb(255, 255, 255, 230));
    }
}

// --- The dragon ---

void DrawDragonPose(Canvas& c, const DragonPose& p) {
    const Argb skin = MakeArgb(82, 172, 76), skinDark = MakeArgb(52, 128, 52);
    const Argb belly = MakeArgb(226, 222, 150), wing = MakeArgb(140, 206, 110);
    const double f = std::clamp(p.facing, -1.0, 1.0);
    const double side = std::fabs(f);
    const double drop = p.sit * 24;  // a seated dragon is lower
    const double ax = p.ax, ay = p.ay;
    const double leanX = f * p.lean * 7;
    // A runner bounces at every stride.
    const double bounce = p.running ? -std::fabs(std::sin(p.step)) * 4 : 0;
    const double bodyX = ax + leanX * 0.5, bodyY = ay - 38 + drop * 0.8 + bounce;
    const double headX = ax + leanX + f * 8, headY = ay - 80 + drop + p.bob + bounce;

    // Tail, behind everything, on the side away from the facing.
    const double tailSide = f == 0 ? 1 : -f / side;
    const double sway = p.running ? std::sin(p.step) * 4 : 0;
    Limb(c, bodyX + tailSide * 14, bodyY + 18, bodyX + tailSide * 36, bodyY + 24 + sway, 7,
         skinDark);
    Polygon(c,
            {{bodyX + tailSide * 36, bodyY + 14 + sway},
             {bodyX + tailSide * 50, bodyY + 22 + sway},
             {bodyX + tailSide * 38, bodyY + 32 + sway}},
            MakeArgb(230, 90, 60), 1);

    // Wings from the shoulders; up, spread or down.
    const double tipY = bodyY - 34 - p.wings * 22;
    for (int s : {-1, 1}) {
        const double spread = (1.0 - side * 0.45) * (p.flying ? 54 : 40);
        const double sx = bodyX + s * 10 - f * 6, sy = bodyY - 20;
        Polygon(c,
                {{sx, sy},
                 {sx + s * spread * 0.6, tipY},
                 {sx + s * spread, tipY + 6},
                 {sx + s * spread * 0.8, sy + 12 - p.wings * 6},
                 {sx + s * spread * 0.45, sy + 18},
                 {sx + s * 4, sy + 12}},
                wing, 1.5);
        Limb(c, sx, sy, sx + s * spread * 0.6, tipY, 2, skinDark);
    }

    // Legs and feet: tucked in flight, forward when seated, stepping in a run.
    for (int s : {-1, 1}) {
        double footX = ax + s * (12 - side * 5), footY = ay - 5;
        if (p.running) {
            // Strides along the facing, the foot in front lifted.
            const double phase = p.step + (s > 0 ? kPi : 0);
            footX += f * std::sin(phase) * 14;
            footY -= std::max(0.0, std::cos(phase)) * 10;
        }
        if (p.flying) footY -= 14;
        if (p.sit > 0) {
            // Seated: the feet stick out in front, soles to the viewer.
            footX += s * p.sit * 14;
            footY -= p.sit * 2;
        }
        Limb(c, bodyX + s * 10, bodyY + 14, footX, footY - 2, 6, skinDark);
        Ellipse(c, footX + f * 3, footY, 9 + p.sit * 2, 5 + p.sit * 4, skin, 1.2);
        if (p.sit > 0.5) {
            for (int toe = -1; toe <= 1; ++toe)
                c.FillCircle(footX + toe * 4, footY - 4, 1.5, MakeArgb(246, 236, 204));
        }
    }

    // Body and belly.
    Ellipse(c, bodyX, bodyY, 26 - side * 4, 29 - p.sit * 4, skin, 2);
    Ellipse(c, bodyX + f * 7, bodyY + 4, 15 - side * 4, 21 - p.sit * 3, belly, 1.2);

    // Arms: the left hangs; the right swings as the throw goes.
    const double shoulderY = bodyY - 14;
    Limb(c, bodyX - 18 + f * 4, shoulderY, bodyX - 24 + f * 10, shoulderY + 20, 4.5, skin);
    // Down at rest, wound up over the head for a throw (1), flung out sideways (-1).
    const double armA =
        p.armUp >= 0 ? kPi / 2 - p.armUp * kPi * 0.85 : kPi / 2 + p.armUp * kPi * 0.6;
    const double handX = bodyX + 20 + f * 4 + std::cos(armA) * 24;
    const double handY = shoulderY + std::sin(armA) * 24;
    Limb(c, bodyX + 18 + f * 4, shoulderY, handX, handY, 4.5, skin);
    if (p.holding) Ellipse(c, handX + 2, handY - 6, 7, 7, MakeArgb(224, 32, 44), 1.2);

    // Head: horns, the round head, the snout toward the facing, eyes, mouth.
    for (int s : {-1, 1}) {
        const double hx = headX + s * (10 - side * 4) - f * 4;
        Polygon(c, {{hx - 4, headY - 14}, {hx + s * 5, headY - 30}, {hx + 5, headY - 12}},
                MakeArgb(246, 236, 204), 1.2);
    }
    Ellipse(c, headX, headY, 21, 19, skin, 2);
    const double snoutX = headX + f * 14, snoutY = headY + 9 - side * 2;
    Ellipse(c, snoutX, snoutY, 14 - side * 2, 9, Shade(skin, 1.15), 1.5);
    c.FillCircle(snoutX - 4 + f * 5, snoutY - 3, 1.6, kInk);
    c.FillCircle(snoutX + 4 + f * 5, snoutY - 3, 1.6, kInk);
    const int eyes = side > 0.8 ? 1 : 2;
    for (int i = 0; i < eyes; ++i) {
        const double ex = eyes == 1 ? headX + f * 7 : headX + (i == 0 ? -8 : 8) + f * 5;
        const double ey = headY - 5;
        Ellipse(c, ex, ey, 5, 6, MakeArgb(255, 255, 255), 1);
        c.FillCircle(ex + f * 2, ey + (p.mouth > 0.2 ? -1 : 0.5), 2.4, kInk);
    }
    if (p.mouth > 0.05) {
        Ellipse(c, snoutX + f * 3, snoutY + 6, 8 * p.mouth + 3, 5 * p.mouth + 1,
                MakeArgb(130, 26, 30), 1);
    }
    if (p.food) Ellipse(c, snoutX + f * 3 + 2, snoutY + 9, 6, 6, MakeArgb(224, 32, 44), 1);
    if (p.flame > 0.02) {
        // Fire from the mouth toward the lower left, yellow inside orange.
        const double mx = snoutX - 6, my = snoutY + 6, len = 60 * p.flame;
        const Points outer{{mx, my - 5},
                           {mx - len * 0.6, my - 4 - len * 0.15},
                           {mx - len, my + len * 0.35},
                           {mx - len * 0.55, my + len * 0.3},
                           {mx, my + 6}};
        c.FillShape([&](double x, double y) { return InPolygon(x, y, outer); },
                    MakeArgb(250, 120, 20, 235));
        const Points inner{{mx, my - 2},
                           {mx - len * 0.5, my + len * 0.02},
                           {mx - len * 0.7, my + len * 0.25},
                           {mx, my + 3}};
        c.FillShape([&](double x, double y) { return InPolygon(x, y, inner); },
                    MakeArgb(255, 236, 90, 245));
    }
}

namespace {

// Where each animation's pictures stand from the spot's place (the game offsets them so);
// the dragon's feet are drawn where the still pose has them.
struct AnimationPlace {
    const char* name;
    double offsetX, offsetY;
};
constexpr AnimationPlace kPlaces[] = {
    {"Front", 0, 0},         {"Left", 0, 0},
    {"Right", 0, 0},         {"Eat", -28, -13},
    {"Fire", -24, -4},       {"FlyDown", -60, -12},
    {"FlyUp", -30, -157},    {"LeftToRight", 0, 0},
    {"LeftToRunleft", 0, 0}, {"MoveFront", -24, -1},
    {"RightToLeft", 0, 0},   {"RightToRunright", 0, 0},
    {"Runleft", -23, -12},   {"RunleftToFront", -17, -10},
    {"Runright", -8, -15},   {"RunrightToFront", -11, -13},
    {"Sitdown", -30, -10},   {"Sitting", -18, 30},
    {"Standup", -29, -2},    {"StopLeft", -17, -3},
    {"StopRight", -13, -6},  {"Throw", -22, -7},
};
constexpr double kFeetX = 50, kFeetY = 116;

DragonPose PoseFor(const std::string& name, int frame, int frameCount) {
    DragonPose p;
    double ox = 0, oy = 0;
    for (const AnimationPlace& place : kPlaces) {
        if (name == place.name) {
            ox = place.offsetX;
            oy = place.offsetY;
        }
    }
    p.ax = kFeetX - ox;
    p.ay = kFeetY - oy;
    const double t = frameCount > 1 ? static_cast<double>(frame) / (frameCount - 1) : 0.0;
    const double flap = std::sin(frame * 2 * kPi / 6);  // a wing beat every six frames
    if (name == "Left") p.facing = -1;
    if (name == "Right") p.facing = 1;
    if (name == "Eat") {
        p.mouth = std::fabs(std::sin(t * 3 * kPi));
        p.food = frame < 4;
        p.bob = std::sin(t * 6 * kPi) * 2;
    } else if (name == "Fire") {
        p.mouth = 1;
        p.flame = std::sin(t * kPi) * 0.8 + 0.2;
        p.bob = -2;
    } else if (name == "FlyUp" || name == "FlyDown") {
        // From one row to the other: rows lie 155 apart and the lower one 5 further left.
        const bool up = name == "FlyUp";
        p.flying = true;
        p.wings = flap;
        const double arc = std::sin(t * kPi) * 18;
        if (up) {
            p.ax = 80 + 5 * t;
            p.ay = 273 - 155 * t - arc;
        } else {
            p.ax = 110 - 5 * t;
            p.ay = 128 + 112 * t - arc;
        }
    } else if (name == "LeftToRight") {
        p.facing = -1 + 2 * t;
    } else if (name == "RightToLeft") {
        p.facing = 1 - 2 * t;
    } else if (name == "LeftToRunleft" || name == "RightToRunright") {
        p.facing = name == "LeftToRunleft" ? -1 : 1;
        p.lean = t;
        p.running = true;
        p.step = t * kPi / 2;
    } else if (name == "Runleft" || name == "Runright") {
        p.facing = name == "Runleft" ? -1 : 1;
        p.lean = 1;
        p.running = true;
        p.step = frame * 2 * kPi / frameCount;
    } else if (name == "RunleftToFront" || name == "RunrightToFront") {
        const double from = name == "RunleftToFront" ? -1 : 1;
        p.facing = from * (1 - t);
        p.lean = 1 - t;
        p.running = t < 0.5;
        p.step = t * kPi;
    } else if (name == "StopLeft" || name == "StopRight") {
        p.facing = name == "StopLeft" ? -1 : 1;
        // Braking: leaning back at first, then upright; the feet slide to a halt.
        p.lean = -0.9 * (1 - t) * (1 - t);
        p.running = true;
        p.step = kPi / 2 + (1 - t) * 0.8;
    } else if (name == "MoveFront") {
        p.bob = -std::sin(t * kPi) * 6;
        p.wings = std::sin(t * kPi) * 0.6;
        p.armUp = std::sin(t * 2 * kPi) * 0.3;
    } else if (name == "Sitdown") {
        p.sit = t;
    } else if (name == "Sitting") {
        // Resting: the head nods and the wings rise and fall once over the loop.
        const double phase = frame * 2 * kPi / frameCount;
        p.sit = 1;
        p.bob = std::sin(phase) * 2;
        p.wings = -0.4 + std::cos(phase) * 0.3;
    } else if (name == "Standup") {
        p.sit = 1 - std::clamp(t * 1.6, 0.0, 1.0);
        p.wings = std::sin(t * kPi);  // a stretch on the way up
    } else if (name == "Throw") {
        // The paw winds up to frame 10 and lets go at 11.
        if (frame <= 10) {
            p.armUp = frame / 10.0;
            p.holding = true;
        } else {
            p.armUp = -1 + (frame - 11) / 6.0;
        }
        p.lean = frame == 11 || frame == 12 ? 0.5 : 0;
    }
    return p;
}

}  // namespace

bool DrawCounterPicture(Canvas& c, const ResourceSpec& spec, int frame, int frameCount) {
    const std::string& look = spec.look;
    const std::size_t colon = look.find(':');
    const std::string kind = look.substr(0, colon);
    const std::string variant = colon == std::string::npos ? "" : look.substr(colon + 1);
    if (kind == "plate") {
        DrawPlate(c, variant == "stock");
    } else if (kind == "scroll") {
        DrawScroll(c, frame);
    } else if (kind == "glow") {
        DrawRuneHalo(c, variant);
    } else if (kind == "dragon") {
        DrawDragonPose(c, PoseFor(variant, frame, frameCount));
    } else {
        return false;
    }
    return true;
}
