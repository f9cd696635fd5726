#include "tools/content/PicturesMenu.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "game/scenes/MenuCarrierTable.h"
#include "tools/content/Raster.h"

namespace {

constexpr double kPi = std::numbers::pi;
const Argb kInk = MakeArgb(34, 24, 30);

Argb Grey(Argb c) {
    const int v = (Channel(c, 16) * 3 + Channel(c, 8) * 5 + Channel(c, 0) * 2) / 10;
    const int g = 90 + v * 2 / 5;
    return MakeArgb(g, g, g + 4, Channel(c, 24));
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The state a control's picture shows, by the path's last word.
enum class State { Normal, Over, Down, Disabled, Selected };

State StateOf(const std::string& path) {
    if (EndsWith(path, "Over")) return State::Over;
    if (EndsWith(path, "Down")) return State::Down;
    if (EndsWith(path, "Dsbl")) return State::Disabled;
    if (EndsWith(path, "Selected")) return State::Selected;
    return State::Normal;
}

// Hover lighter, pressed darker, disabled grey.
Argb InState(Argb c, State s) {
    switch (s) {
        case State::Over:
            return Shade(c, 1.3);
        case State::Down:
            return Shade(c, 0.72);
        case State::Disabled:
            return Grey(c);
        default:
            return c;
    }
}

// --- The dragon --------------------------------------------------------------------------

const Argb kSkin = MakeArgb(82, 172, 76), kSkinDark = MakeArgb(52, 128, 52);
const Argb kBelly = MakeArgb(226, 222, 150), kWing = MakeArgb(140, 206, 110);
const Argb kHorn = MakeArgb(246, 236, 204), kTailTip = MakeArgb(230, 90, 60);

struct FlyingPose {
    double cx = 60;        // the middle of the body
    double feetY = 92;     // the lowest point of the claws
    double s = 1;          // scale: 1 fits the 120 x 100 carrier
    double wings = 0;      // -1 down .. 1 up
    double legs = 1;       // 1 hanging down to grip, 0 tucked up
    double lean = 0;       // the head's turn, -1 left .. 1 right
    double mouth = 0.3;    // a smile's width
    bool gripping = true;  // the claws closed round something below
};

// The small friendly dragon seen from the front in flight, drawn around its claws.
void DrawFlyingDragon(Raster& r, const FlyingPose& p) {
    const double s = p.s;
    const double legLength = (4 + 12 * p.legs) * s;
    const double bodyY = p.feetY - 4 * s - legLength - 17 * s;
    const double cx = p.cx;
    const double headX = cx + p.lean * 4 * s, headY = bodyY - 27 * s;
    const double t = std::max(1.5, 1.6 * s);

    // Tail, curling out behind to one side, its spade tip red.
    r.Limb(cx + 8 * s, bodyY + 12 * s, cx + 26 * s, bodyY + 16 * s, 4 * s, kSkinDark, t * 0.8);
    r.Limb(cx + 26 * s, bodyY + 16 * s, cx + 34 * s, bodyY + 6 * s, 3 * s, kSkinDark, t * 0.8);
    r.Shape({{cx + 34 * s, bodyY - 2 * s},
             {cx + 41 * s, bodyY + 6 * s},
             {cx + 33 * s, bodyY + 11 * s},
             {cx + 30 * s, bodyY + 5 * s}},
            kTailTip, t);

    // Wings from the shoulders, turned about them: raised, spread or swept down as the
    // beat goes.
    for (int side : {-1, 1}) {
        const double sx = cx + side * 10 * s, sy = bodyY - 8 * s;
        const double span = (46 - std::fabs(p.wings) * 8) * s;
        const double turn = p.wings * 0.75;
        const double ca = std::cos(turn), sa = std::sin(turn);
        auto at = [&](double along, double down) {
            // `along` outwards from the shoulder, `down` below the wing's spar.
            const double x = along * ca + down * sa, y = -along * sa + down * ca;
            return std::pair<double, double>{sx + side * x, sy + y};
        };
        const Points wing{at(0, 0),
                          at(span * 0.55, -9 * s),
                          at(span, -5 * s),
                          at(span * 0.9, 9 * s),
                          at(span * 0.68, 7 * s),
                          at(span * 0.45, 14 * s),
                          at(span * 0.2, 11 * s),
                          at(3 * s, 13 * s)};
        r.Shape(wing, kWing, t);
        // The finger bones, darker, from the shoulder to the points of the hem.
        for (int bone : {3, 5}) {
            r.Line(sx, sy, wing[bone].first * 0.85 + sx * 0.15,
                   wing[bone].second * 0.85 + sy * 0.15, std::max(0.8, 0.9 * s), kSkinDark);
        }
        r.Line(sx, sy, wing[1].first, wing[1].second, std::max(1.0, 1.4 * s), kSkinDark);
        r.Line(wing[1].first, wing[1].second, wing[2].first, wing[2].second, std::max(1.0, 1.2 * s),
               kSkinDark);
    }

    // Legs hanging to the claws, or tucked under the body.
    for (int side : {-1, 1}) {
        const double hipX = cx + side * 9 * s, hipY = bodyY + 12 * s;
        const double footX = cx + side * 9 * s, footY = p.feetY - 4 * s;
        r.Limb(hipX, hipY, footX, footY - 2 * s, 3.6 * s, kSkinDark, t * 0.8);
        if (p.gripping) {
            // Claws curled under: three pale hooks.
            for (int toe = -1; toe <= 1; ++toe) {
                r.Limb(footX + toe * 3 * s, footY, footX + toe * 3.6 * s, p.feetY - 1 * s, 1.2 * s,
                       kHorn, 1);
            }
            r.Oval(footX, footY - 1 * s, 5 * s, 3 * s, kSkin, t * 0.7);
        } else {
            r.Oval(footX, footY, 6 * s, 3.5 * s, kSkin, t * 0.7);
        }
    }

    // Body, its belly, and the arms held to the chest.
    r.Oval(cx, bodyY, 17 * s, 19 * s, kSkin, t);
    r.Ellipse(cx - 6 * s, bodyY - 7 * s, 5 * s, 6 * s, Shade(kSkin, 1.25));  // the highlight
    r.Ellipse(cx, bodyY + 4 * s, 10 * s, 13 * s, kBelly);
    for (int band = -1; band <= 1; ++band)
        r.Line(cx - 7 * s, bodyY + (4 + band * 5) * s, cx + 7 * s, bodyY + (4 + band * 5) * s,
               0.5 * s, Shade(kBelly, 0.8));
    for (int side : {-1, 1})
        r.Limb(cx + side * 14 * s, bodyY - 6 * s, cx + side * 8 * s, bodyY + 4 * s, 3 * s, kSkin,
               t * 0.7);

    // Head: horns, the round head, the snout, big eyes and a smile.
    for (int side : {-1, 1}) {
        const double hx = headX + side * 9 * s;
        r.Shape({{hx - 3 * s, headY - 10 * s},
                 {hx + side * 4 * s, headY - 22 * s},
                 {hx + 4 * s, headY - 9 * s}},
                kHorn, t * 0.8);
    }
    r.Oval(headX, headY, 16 * s, 14 * s, kSkin, t);
    const double snoutX = headX + p.lean * 4 * s, snoutY = headY + 6 * s;
    r.Oval(snoutX, snoutY, 10 * s, 6.5 * s, Shade(kSkin, 1.15), t * 0.7);
    r.Disc(snoutX - 3.5 * s, snoutY - 2 * s, 1.2 * s, kInk);
    r.Disc(snoutX + 3.5 * s, snoutY - 2 * s, 1.2 * s, kInk);
    if (p.mouth > 0) {
        r.Fill(
            snoutX - 7 * s, snoutY, snoutX + 7 * s, snoutY + 6 * s,
            [&](double x, double y) {
                const double u = (x - snoutX) / (5.5 * s);
                const double arc = snoutY + 1.5 * s + (1 - u * u) * 2.5 * s * p.mouth * 2;
                return std::fabs(u) <= 1 && std::fabs(y - arc) <= 0.6 * s + 0.3;
            },
            kInk);
    }
    for (int side : {-1, 1}) {
        const double ex = headX + side * 6.5 * s + p.lean * 2 * s, ey = headY - 4 * s;
        r.Oval(ex, ey, 4.6 * s, 5.4 * s, MakeArgb(255, 255, 255), std::max(1.0, 0.9 * s));
        r.Disc(ex + p.lean * 1.5 * s, ey + 0.5 * s, 2.4 * s, kInk);
        r.Disc(ex + p.lean * 1.5 * s - 0.9 * s, ey - 0.6 * s, 0.8 * s, MakeArgb(255, 255, 255));
    }
}

// The carrier's pose in each of its 72 pictures: where the page's top lies in the picture
// follows from the picture's drawing offset, and the claws are put there while the page is
// held.
FlyingPose CarrierPose(int frame) {
    FlyingPose p;
    frame = std::clamp(frame, 0, CarrierTextureCount - 1);
    const double offsetY = CarrierOffsets[static_cast<std::size_t>(frame)].y;
    // The page hangs 180 below the reference point; the picture is 30 above its offset.
    const double pageTop = 180 - (offsetY - 30);
    p.feetY = std::clamp(pageTop + 9, 70.0, 99.0);
    if (frame < CarrierLandFirst) {
        const int k = frame - CarrierFlyInFirst;
        p.wings = -std::cos(2 * kPi * k / 12);
    } else if (frame < CarrierHoverFirst) {
        static const double kLanding[6] = {-1.0, -0.4, 0.5, 0.8, 0.4, 0.0};
        p.wings = kLanding[frame - CarrierLandFirst];
    } else if (frame < CarrierGrabFirst) {
        const int k = frame - CarrierHoverFirst;
        p.wings = 0.75 * std::sin(2 * kPi * k / 12);
        p.lean = 0.4 * std::sin(2 * kPi * k / 36);
        p.mouth = 0.45;
    } else if (frame < CarrierFlyOffFirst) {
        // Grabbing: a strong beat up and off, the legs coming up with the page.
        const int k = frame - CarrierGrabFirst;
        p.wings = std::cos(2 * kPi * k / 6);
        p.legs = 1.0 - k / 8.0;
    } else {
        // Flying off without the page: legs tucked, quick beats, looking up and away.
        const int k = frame - CarrierFlyOffFirst;
        p.wings = -std::cos(2 * kPi * k / 6);
        p.legs = 0.15;
        p.gripping = false;
        p.lean = 0.6;
        p.feetY = 96;
    }
    return p;
}

Canvas DrawCarrier(int w, int h, int frame) {
    Raster r(w, h);
    DrawFlyingDragon(r, CarrierPose(frame));
    return r.ToCanvas();
}

// --- The castle and its flag ---------------------------------------------------------------

const Argb kStone = MakeArgb(222, 208, 182), kStoneShade = MakeArgb(178, 160, 136);
const Argb kRoof = MakeArgb(196, 84, 56), kRoofShade = MakeArgb(150, 56, 40);

// Where the keep's flag pole stands: the flag picture is placed with its left edge on it.
constexpr double kPoleX = 493, kPoleTop = 181, kKeepRoofTip = 262;

struct Window {
    double x, y, w, h;
};

void Tower(Raster& r, double x, double w, double top, double bottom, double roofTip,
           std::vector<Window>& windows) {
    r.Plaque(x, top, w, bottom - top, 2, kStone, 2.5);
    r.Rect(x + w * 0.68, top + 2.5, w * 0.32 - 2.5, bottom - top - 5, kStoneShade);
    r.Rect(x + 2.5, top + 2.5, w * 0.14, bottom - top - 5, Shade(kStone, 1.15));
    // Stones in courses.
    for (double y = top + 22; y < bottom - 6; y += 22)
        r.Rect(x + 3, y, w - 6, 1.5, Shade(kStoneShade, 0.9));
    // A cone roof over an overhang.
    const double eave = 8;
    r.Shape({{x - eave, top + 2}, {x + w / 2, roofTip}, {x + w + eave, top + 2}}, kRoof, 2.5);
    r.Polygon({{x + w / 2, roofTip + 3}, {x + w + eave - 4, top}, {x + w * 0.62, top}}, kRoofShade);
    for (double y = top + 40; y + 40 < bottom; y += 70)
        windows.push_back({x + w / 2 - 7, y, 14, 22});
}

struct CastleArt {
    Raster layer;
    std::vector<Window> windows;
};

// The hills and the castle, drawn once over a clear picture; the sky goes under it.
CastleArt DrawCastleLayer(int w, int h) {
    CastleArt art{Raster(w, h), {}};
    Raster& r = art.layer;
    std::vector<Window>& windows = art.windows;
    // A far hill line, then the castle, then the near hills in front of its foot.
    r.Fill(
        0, 400, w, h, [&](double x, double y) { return y > 500 + 40 * std::sin(x / 210.0 + 1.3); },
        MakeArgb(104, 150, 112));
    // Curtain wall with merlons and its gate.
    const double wallL = 330, wallR = 830, wallTop = 450, wallBottom = 640;
    r.Plaque(wallL, wallTop, wallR - wallL, wallBottom - wallTop, 2, kStone, 2.5);
    r.Rect(wallL + 2.5, wallTop + 60, wallR - wallL - 5, 4, kStoneShade);
    for (double x = wallL + 4; x + 18 < wallR; x += 34)
        r.Plaque(x, wallTop - 16, 20, 20, 2, kStone, 2.5);
    r.Rect(wallL + 2.5, wallTop + 2.5, wallR - wallL - 5, 4, Shade(kStone, 1.15));
    const double gateX = 580, gateW = 70, gateTop = 530;
    r.Fill(
        gateX - 4, gateTop - 4, gateX + gateW + 4, wallBottom,
        [&](double x, double y) {
            const double cx = gateX + gateW / 2, rr = gateW / 2 + 4;
            return y >= gateTop + gateW / 2 ? std::fabs(x - cx) <= rr
                                            : std::hypot(x - cx, y - gateTop - gateW / 2) <= rr;
        },
        kInk);
    r.Fill(
        gateX, gateTop, gateX + gateW, wallBottom,
        [&](double x, double y) {
            const double cx = gateX + gateW / 2, rr = gateW / 2;
            return y >= gateTop + rr ? std::fabs(x - cx) <= rr
                                     : std::hypot(x - cx, y - gateTop - rr) <= rr;
        },
        MakeArgb(150, 96, 52));
    for (double x = gateX + 14; x < gateX + gateW; x += 14)
        r.Rect(x, gateTop + 4, 2, wallBottom - gateTop - 4, MakeArgb(104, 64, 36));
    // Side towers, the hall behind the wall and the keep with the flag.
    Tower(r, 280, 84, 360, 650, 268, windows);
    Tower(r, 790, 84, 372, 650, 282, windows);
    r.Plaque(400, 380, 170, 80, 2, kStone, 2.5);
    r.Shape({{392, 382}, {485, 318}, {578, 382}}, kRoof, 2.5);
    windows.push_back({430, 404, 14, 22});
    windows.push_back({526, 404, 14, 22});
    r.Line(kPoleX, kKeepRoofTip + 4, kPoleX, kPoleTop - 2, 2.6, kInk);
    r.Line(kPoleX, kKeepRoofTip + 4, kPoleX, kPoleTop - 2, 1.2, MakeArgb(120, 90, 60));
    r.Disc(kPoleX, kPoleTop - 3, 4.5, kInk);
    r.Disc(kPoleX, kPoleTop - 3, 3, MakeArgb(250, 206, 80));
    Tower(r, kPoleX - 40, 80, 336, 452, kKeepRoofTip, windows);
    Tower(r, 640, 70, 400, 470, 330, windows);
    // The near hills, the road to the gate and a few bushes.
    r.Fill(
        0, 560, w, h, [&](double x, double y) { return y > 628 + 30 * std::sin(x / 160.0 + 0.4); },
        MakeArgb(104, 168, 80));
    r.Fill(
        0, 600, w, h, [&](double x, double y) { return y > 690 + 26 * std::sin(x / 120.0 + 2.2); },
        MakeArgb(80, 146, 66));
    r.Polygon(
        {{gateX + 4, 636}, {gateX + gateW - 4, 636}, {gateX + gateW + 60, h}, {gateX - 70, h}},
        MakeArgb(220, 190, 140));
    for (int i = 0; i < 14; ++i) {
        const double bx = 40 + i * 92 + Unit(900 + i) * 40;
        if (bx > gateX - 90 && bx < gateX + gateW + 80) continue;
        const double by = 650 + Unit(950 + i) * 50;
        r.Oval(bx, by, 26, 16, MakeArgb(70, 140, 62), 2);
        r.Ellipse(bx - 8, by - 6, 9, 5, MakeArgb(110, 180, 90));
    }
    return art;
}

const CastleArt& CastleLayer(int w, int h) {
    static const CastleArt art = DrawCastleLayer(w, h);
    return art;
}

// The castle at dawn: the sky brightens, the sun rises behind the hills on the right and
// the lit windows go out as the run goes.
Canvas DrawCastle(int w, int h, int frame, int frameCount) {
    const double t = frameCount > 1 ? static_cast<double>(frame) / (frameCount - 1) : 1.0;
    Raster r(w, h);
    // The sky in flat bands, darker above, warm at the horizon.
    const Argb top = Mix(MakeArgb(34, 40, 96), MakeArgb(96, 164, 230), t);
    const Argb horizon = Mix(MakeArgb(120, 84, 136), MakeArgb(206, 226, 236), t);
    constexpr int kBands = 7;
    for (int y = 0; y < h; ++y) {
        const int band = std::min(kBands - 1, y * kBands / 520);
        const Argb row = Mix(top, horizon, static_cast<double>(band) / (kBands - 1));
        for (int x = 0; x < w; ++x)
            r.At(x, y) = row;
    }
    // Stars fade as the day comes.
    for (int i = 0; i < 60; ++i) {
        const double sx = Unit(i * 2 + 1) * w, sy = Unit(i * 2 + 2) * 420;
        r.Disc(sx, sy, 1.2 + Unit(i + 300) * 1.2,
               WithAlpha(MakeArgb(255, 250, 220), static_cast<int>(230 * (1 - t))));
    }
    // The sun rises behind the right hills.
    const double sunY = 620 - 330 * t, sunX = 1010;
    r.Disc(sunX, sunY, 78, WithAlpha(MakeArgb(255, 240, 190), static_cast<int>(50 * t + 10)));
    r.Disc(sunX, sunY, 62, MakeArgb(255, 214, 96));
    // Clouds drift to the right.
    for (int i = 0; i < 6; ++i) {
        const double cx = std::fmod(Unit(i + 40) * w + frame * 1.5, w + 300) - 150;
        const double cy = 90 + Unit(i + 60) * 220;
        const Argb cloud = WithAlpha(Mix(MakeArgb(150, 130, 170), MakeArgb(255, 255, 255), t), 230);
        for (int puff = 0; puff < 4; ++puff)
            r.Ellipse(cx + puff * 34 - 50, cy - (puff % 2) * 12, 42, 24, cloud);
        r.Ellipse(cx + 2, cy + 10, 90, 14, cloud);
    }
    // The castle and the hills, in the blue of the night before the day lights them.
    const CastleArt& castle = CastleLayer(w, h);
    const double night = 1 - t;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Argb p = castle.layer.Get(x, y);
            if ((p >> 24) == 0) continue;
            const Argb dusk = Mix(Shade(p, 0.55), MakeArgb(60, 60, 120, Channel(p, 24)), 0.25);
            r.Blend(x, y, Mix(p, dusk, night * 0.8), 1.0);
        }
    }
    // The windows: lamp-lit before dawn, dark glass by day.
    const Argb lamp = MakeArgb(255, 214, 90), glass = MakeArgb(70, 80, 110);
    for (const Window& wi : castle.windows) {
        auto arch = [&](double x, double y, double grow) {
            const double cx = wi.x + wi.w / 2, rr = wi.w / 2 + grow;
            if (x < wi.x - grow || x > wi.x + wi.w + grow || y > wi.y + wi.h + grow) return false;
            return y >= wi.y + rr - grow || std::hypot(x - cx, y - (wi.y + rr - grow)) <= rr;
        };
        r.Fill(
            wi.x - 3, wi.y - 3, wi.x + wi.w + 3, wi.y + wi.h + 3,
            [&](double x, double y) { return arch(x, y, 2); }, kInk);
        r.Fill(
            wi.x, wi.y, wi.x + wi.w, wi.y + wi.h, [&](double x, double y) { return arch(x, y, 0); },
            Mix(lamp, glass, t));
    }
    return r.ToCanvas();
}

// The pennant: its cloth ripples from the pole outwards, one wave along the run.
Canvas DrawFlag(int w, int h, int frame, int frameCount) {
    Raster r(w, h);
    const double phase = 2 * kPi * frame / std::max(frameCount, 1);
    const double length = w - 6;
    auto wave = [&](double u) { return std::sin(u * 5.0 - phase) * 4.5 * u; };
    auto inside = [&](double x, double y, double grow) {
        const double u = std::clamp((x - 3) / length, 0.0, 1.0);
        if (x < 3 - grow || x > 3 + length * (1 - 0.05 * std::sin(phase)) + grow) return false;
        const double half = 16 * (1 - u * 0.7) + grow;
        const double mid = 20 + wave(u);
        // A swallow-tail notch at the end.
        if (u > 0.82 && std::fabs(y - mid) < (u - 0.82) * 40 - grow) return false;
        return std::fabs(y - mid) <= half;
    };
    r.Fill(
        0, 0, w, h, [&](double x, double y) { return inside(x, y, 1.6); }, kInk);
    r.Fill(
        0, 0, w, h, [&](double x, double y) { return inside(x, y, 0); }, MakeArgb(170, 60, 200));
    // A gold stripe along it and the shade of the folds.
    r.Fill(
        0, 0, w, h,
        [&](double x, double y) {
            const double u = std::clamp((x - 3) / length, 0.0, 1.0);
            return inside(x, y, 0) && std::fabs(y - 20 - wave(u)) <= 3.2;
        },
        MakeArgb(250, 206, 80));
    r.Fill(
        0, 0, w, h,
        [&](double x, double y) {
            const double u = std::clamp((x - 3) / length, 0.0, 1.0);
            return inside(x, y, 0) && std::cos(u * 5.0 - phase) < -0.55;
        },
        WithAlpha(kInk, 60));
    r.Rect(0, 0, 3, h, kInk);
    r.Rect(0.5, 0, 1.6, h, MakeArgb(120, 90, 60));
    return r.ToCanvas();
}

// --- Pages, their rules and controls -------------------------------------------------------

const Argb kWood = MakeArgb(178, 118, 62), kWoodDark = MakeArgb(116, 72, 38);
const Argb kPage = MakeArgb(88, 58, 44), kGold = MakeArgb(240, 196, 88);
constexpr double kPageInset = 8;  // the page body is this much narrower than its rods

// A rod across the picture with knobs at its ends; `slot` cuts the gap the carrier's claws
// grip through.
Canvas DrawRod(int w, int h, bool slot) {
    Raster r(w, h);
    const double t = 1.6;
    r.Plaque(5, 1, w - 10, h - 2, (h - 2) / 2.0, kWood, t);
    r.Rect(5 + h / 2.0, 1 + t + 1, w - 10 - h, std::max(1.0, h * 0.18), Shade(kWood, 1.3));
    r.Rect(5 + h / 2.0, h - 1 - t - std::max(1.0, h * 0.2), w - 10 - h, std::max(1.0, h * 0.2),
           kWoodDark);
    for (double x : {3.0 + h * 0.4, w - 3.0 - h * 0.4}) {
        r.Oval(x, h / 2.0, h * 0.4, h / 2.0 - t, kGold, t);
        r.Disc(x - h * 0.12, h * 0.36, h * 0.12, Shade(kGold, 1.4));
    }
    if (slot) {
        // The carrier's claws come through here: the picture is clear in the slot, which
        // sits over the claws of the hovering dragon.
        const double cx = 126 + 60, sw = 34, sh = h * 0.55, sy = h * 0.25;
        r.Round(cx - sw / 2 - 2, sy - 2, sw + 4, sh + 4, sh / 2 + 2, kInk);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (InRoundRect(x + 0.5, y + 0.5, cx - sw / 2, sy, sw, sh, sh / 2)) r.At(x, y) = 0;
            }
        }
    }
    return r.ToCanvas();
}

// The page's body: the same from top to bottom, so that it stretches to any height: a
// dark wood panel (the pale captions read on it) with grain and gilt-edged sides.
Canvas DrawPageBody(int w, int h) {
    Raster r(w, h);
    const double l = kPageInset, rr = w - kPageInset;
    r.Rect(l, 0, rr - l, h, kInk);
    r.Rect(l + 2, 0, rr - l - 4, h, kWoodDark);
    r.Rect(l + 5, 0, rr - l - 10, h, kGold);
    r.Rect(l + 7, 0, rr - l - 14, h, kPage);
    r.Rect(l + 7, 0, 3, h, Shade(kPage, 1.2));
    r.Rect(rr - 10, 0, 3, h, Shade(kPage, 0.8));
    for (int i = 0; i < 18; ++i) {
        const double x = l + 14 + Unit(500 + i) * (rr - l - 28);
        r.Rect(x, 0, 1, h, Shade(kPage, 0.88));
    }
    return r.ToCanvas();
}

// The page's lower edge: the frame closing under the body with rounded corners.
Canvas DrawPageEdge(int w, int h) {
    Raster r(w, h);
    const double l = kPageInset, rr = w - kPageInset;
    r.Round(l, -h, rr - l, 2 * h, h * 0.9, kInk);
    r.Round(l + 2, -h, rr - l - 4, 2 * h - 2, h * 0.8, kWoodDark);
    r.Round(l + 5, -h, rr - l - 10, 2 * h - 4, h * 0.6, kGold);
    r.Round(l + 7, -h, rr - l - 14, 2 * h - 6, h * 0.5, kPage);
    return r.ToCanvas();
}

// A gilt line, fading at its ends.
Canvas DrawRule(int w, int h) {
    Canvas c(w, h, 0);
    for (int x = 0; x < w; ++x) {
        const double u = std::min(x, w - 1 - x) / 24.0;
        const int a = static_cast<int>(255 * std::min(1.0, u));
        for (int y = 0; y < h; ++y) {
            const bool edge = y == 0 || y == h - 1;
            c.FillRect(x, y, 1, 1, WithAlpha(edge ? kWoodDark : kGold, a));
        }
    }
    return c;
}

Canvas DrawCheckBox(int w, int h, State state) {
    Raster r(w, h);
    const double push = state == State::Down ? 1 : 0;
    const Argb face = InState(MakeArgb(244, 230, 196), state);
    r.Plaque(1 + push, 1 + push, w - 2 - push, h - 2 - push, 4, face, 2);
    r.Rect(4 + push, h - 7, w - 8 - push, 3, Shade(face, 0.85));
    r.Rect(4 + push, 4 + push, w - 8 - push, 2, Shade(face, 1.3));
    if (state == State::Over) r.Plaque(1, 1, w - 2, h - 2, 4, WithAlpha(kGold, 0), 0, kGold);
    if (state == State::Selected) {
        // The tick, green with a dark rim.
        const Points tick{{w * 0.2, h * 0.52}, {w * 0.42, h * 0.74}, {w * 0.84, h * 0.2}};
        for (std::size_t i = 0; i + 1 < tick.size(); ++i)
            r.Line(tick[i].first, tick[i].second, tick[i + 1].first, tick[i + 1].second, 3.2, kInk);
        for (std::size_t i = 0; i + 1 < tick.size(); ++i)
            r.Line(tick[i].first, tick[i].second, tick[i + 1].first, tick[i + 1].second, 1.8,
                   MakeArgb(70, 180, 70));
    }
    return r.ToCanvas();
}

Canvas DrawGroove(int w, int h) {
    Raster r(w, h);
    const double gh = 10;
    r.Plaque(1, (h - gh) / 2, w - 2, gh, gh / 2, MakeArgb(60, 40, 32), 2);
    r.Rect(gh / 2, (h - gh) / 2 + 2, w - gh, 2, Shade(MakeArgb(60, 40, 32), 0.7));
    r.Rect(gh / 2, (h + gh) / 2 - 1, w - gh, 1, kGold);
    return r.ToCanvas();
}

Canvas DrawKnob(int w, int h, State state) {
    Raster r(w, h);
    const double push = state == State::Down ? 1 : 0;
    const Argb face = InState(kGold, state);
    const double cx = w / 2.0, cy = h / 2.0 + push, rad = std::min(w, h) / 2.0 - 2.5;
    r.Oval(cx, cy, rad, rad, face, 2);
    r.Ellipse(cx, cy + rad * 0.35, rad * 0.8, rad * 0.5, Shade(face, 0.82));
    r.Disc(cx - rad * 0.35, cy - rad * 0.35, rad * 0.3, Shade(face, 1.45));
    return r.ToCanvas();
}

// The pointer: a gilt arrow with its tip on the picture's top-left corner.
Canvas DrawArrow(int w, int h) {
    Raster r(w, h);
    const double s = std::min(w, h) / 32.0;
    const Points arrow{{2 * s, 2 * s},   {2 * s, 24 * s},    {8 * s, 19 * s}, {12.5 * s, 28 * s},
                       {17 * s, 26 * s}, {12.5 * s, 17 * s}, {20 * s, 17 * s}};
    r.Shape(arrow, kGold, 2.4 * s);
    r.Polygon({{4 * s, 6 * s}, {4 * s, 18 * s}, {8 * s, 14 * s}}, Shade(kGold, 1.45));
    return r.ToCanvas();
}

// --- The loading screen and the logos ------------------------------------------------------

// A warm morning sky round the sunburst's middle, clouds, and green hills under the bar.
Canvas DrawLoadingSky(int w, int h) {
    Raster r(w, h);
    const double cx = 626, cy = 436;  // where the rays turn, between the two modes
    const Argb centre = MakeArgb(255, 234, 170), edge = MakeArgb(96, 160, 226);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double d = std::hypot((x - cx) / 1.2, y - cy) / 620.0;
            r.At(x, y) = Mix(centre, edge, d);
        }
    }
    for (int i = 0; i < 8; ++i) {
        const double ccx = Unit(i + 70) * w, ccy = 120 + Unit(i + 90) * 360;
        const Argb cloud = MakeArgb(255, 252, 244, 220);
        for (int puff = 0; puff < 4; ++puff)
            r.Ellipse(ccx + puff * 30 - 45, ccy - (puff % 2) * 10, 36, 20, cloud);
        r.Ellipse(ccx, ccy + 8, 80, 12, cloud);
    }
    r.Fill(
        0, 560, w, h, [&](double x, double y) { return y > 640 + 36 * std::sin(x / 190.0); },
        MakeArgb(122, 178, 104));
    r.Fill(
        0, 600, w, h, [&](double x, double y) { return y > 700 + 28 * std::sin(x / 140.0 + 1.7); },
        MakeArgb(92, 154, 78));
    return r.ToCanvas();
}

// Soft warm rays round the middle, fading outwards; the scene turns them slowly.
Canvas DrawRays(int w, int h) {
    Canvas c(w, h, 0);
    const double cx = w / 2.0, cy = h / 2.0, reach = std::min(cx, cy);
    constexpr int kRays = 14;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / reach;
            if (d >= 1) continue;
            const double a = std::atan2(y + 0.5 - cy, x + 0.5 - cx);
            const double wave = std::cos(a * kRays);
            if (wave < 0.2) continue;
            const double edge = std::min(1.0, (wave - 0.2) * 4);
            const int alpha = static_cast<int>(110 * edge * (1 - d) * std::min(1.0, d * 6));
            if (alpha > 0) c.FillRect(x, y, 1, 1, MakeArgb(255, 246, 200, alpha));
        }
    }
    return c;
}

// The café's emblem: an oval board framed in gold, with a steaming cup between a ring cake
// and a star cake, and sparkles; drawn to fill the box (x, y, w, h).
void DrawEmblem(Raster& r, double x, double y, double w, double h) {
    const double cx = x + w / 2, cy = y + h / 2, s = h / 200.0;
    // A ribbon behind the board, its ends folded.
    for (int side : {-1, 1}) {
        const double ex = cx + side * w * 0.5;
        r.Shape({{cx + side * w * 0.3, cy + 10 * s},
                 {ex, cy + 18 * s},
                 {ex - side * 24 * s, cy + 44 * s},
                 {ex, cy + 70 * s},
                 {cx + side * w * 0.3, cy + 62 * s}},
                MakeArgb(196, 60, 70), 3 * s);
    }
    r.Oval(cx, cy, w * 0.38, h * 0.44, kGold, 4 * s);
    r.Ellipse(cx, cy, w * 0.38 - 9 * s, h * 0.44 - 9 * s, kInk);
    r.Ellipse(cx, cy, w * 0.38 - 11 * s, h * 0.44 - 11 * s, MakeArgb(70, 44, 110));
    r.Ellipse(cx - w * 0.08, cy - h * 0.12, w * 0.2, h * 0.14, MakeArgb(96, 66, 140));
    // The cup and its saucer, steam above.
    const Argb cream = MakeArgb(250, 240, 222);
    r.Oval(cx, cy + 50 * s, 58 * s, 10 * s, cream, 3 * s);
    r.Fill(
        cx - 44 * s, cy - 12 * s, cx + 70 * s, cy + 52 * s,
        [&](double px, double py) {
            const double u = (px - cx) / (40 * s);
            const double bottom = cy + 44 * s;
            return std::fabs(u) <= 1.07 && py >= cy - 10 * s && py <= bottom - (u * u) * 12 * s;
        },
        kInk);
    r.Fill(
        cx - 40 * s, cy - 7 * s, cx + 40 * s, cy + 44 * s,
        [&](double px, double py) {
            const double u = (px - cx) / (37 * s);
            const double bottom = cy + 41 * s;
            return std::fabs(u) <= 1 && py >= cy - 7 * s && py <= bottom - (u * u) * 12 * s;
        },
        cream);
    r.Ellipse(cx, cy - 7 * s, 37 * s, 6 * s, MakeArgb(150, 90, 50));
    r.Rect(cx - 30 * s, cy + 10 * s, 60 * s, 6 * s, MakeArgb(120, 170, 220));
    r.Fill(
        cx + 34 * s, cy - 2 * s, cx + 62 * s, cy + 30 * s,
        [&](double px, double py) {
            const double d = std::hypot(px - cx - 40 * s, py - cy - 12 * s);
            return d <= 15 * s && d >= 8 * s && px > cx + 36 * s;
        },
        kInk);
    for (int i = 0; i < 3; ++i) {
        const double sx = cx + (i - 1) * 16 * s;
        r.Fill(
            sx - 8 * s, cy - 60 * s, sx + 8 * s, cy - 14 * s,
            [&](double px, double py) {
                return std::fabs(px - sx - std::sin((py - cy) / (7 * s)) * 4 * s) <= 2.2 * s;
            },
            MakeArgb(255, 255, 255, 190));
    }
    // A ring cake on the left, a star cake on the right.
    const double ly = cy + 26 * s;
    r.Fill(
        cx - w * 0.3, ly - 30 * s, cx - w * 0.14, ly + 30 * s,
        [&](double px, double py) {
            const double d = std::hypot((px - (cx - w * 0.22)) / (30 * s), (py - ly) / (22 * s));
            return d <= 1.08 && d >= 0.32;
        },
        kInk);
    r.Fill(
        cx - w * 0.3, ly - 30 * s, cx - w * 0.14, ly + 30 * s,
        [&](double px, double py) {
            const double d = std::hypot((px - (cx - w * 0.22)) / (30 * s), (py - ly) / (22 * s));
            return d <= 1.0 && d >= 0.4;
        },
        MakeArgb(224, 186, 130));
    r.Fill(
        cx - w * 0.3, ly - 30 * s, cx - w * 0.14, ly,
        [&](double px, double py) {
            const double d = std::hypot((px - (cx - w * 0.22)) / (30 * s), (py - ly) / (22 * s));
            return d <= 1.0 && d >= 0.4 && py < ly - 2 * s + std::sin(px / (5 * s)) * 3 * s;
        },
        MakeArgb(140, 80, 40));
    r.Shape(StarPoints(cx + w * 0.22, ly, 30 * s, 5, 0.5), MakeArgb(230, 30, 90), 3 * s);
    r.Disc(cx + w * 0.22 - 6 * s, ly - 8 * s, 5 * s, MakeArgb(250, 120, 160));
    // Sparkles round the board's top.
    for (int i = 0; i < 5; ++i) {
        const double a = kPi * (1.15 + 0.175 * i);
        const double sx = cx + std::cos(a) * w * 0.3, sy = cy + std::sin(a) * h * 0.34;
        r.Shape(StarPoints(sx, sy, (7 + (i % 2) * 4) * s, 4, 0.35), MakeArgb(255, 236, 140),
                1.5 * s);
    }
}

Canvas DrawLoadingEmblem(int w, int h) {
    Raster r(w, h);
    DrawEmblem(r, 0, 0, w, h);
    return r.ToCanvas();
}

// The big dragon of the loading screen, hovering with a smile.
Canvas DrawBigDragon(int w, int h) {
    Raster r(w, h);
    FlyingPose p;
    p.s = std::min(w / 120.0, h / 100.0) * 0.95;
    p.cx = w / 2.0;
    p.feetY = h - 6;
    p.wings = 0.6;
    p.legs = 0.6;
    p.gripping = false;
    p.mouth = 0.6;
    DrawFlyingDragon(r, p);
    return r.ToCanvas();
}

// The bar's trough: a long rounded groove, deep blue, with a gilt rim.
Canvas DrawTrough(int w, int h) {
    Raster r(w, h);
    const double top = h * 0.28, height = h * 0.52;
    r.Plaque(0, top, w, height, height / 2, kGold, 3);
    r.Round(4, top + 4, w - 8, height - 8, height / 2 - 4, kInk);
    r.Round(5, top + 5, w - 10, height - 10, height / 2 - 5, MakeArgb(40, 64, 130));
    r.Rect(height / 2, top + height - 10, w - height, 3, MakeArgb(60, 94, 170));
    return r.ToCanvas();
}

// The bar's fill, in three pieces: the left cap, the middle (even from side to side, for
// stretching) and the right cap, all inside the trough's groove.
Canvas DrawFillPiece(int w, int h, int which) {
    Raster r(w, h);
    const double top = h * 0.28 + 6, height = h * 0.52 - 12;
    const Argb green = MakeArgb(110, 200, 70);
    const double rad = height / 2;
    if (which == 1) {
        r.Rect(0, top, w, height, kInk);
        r.Rect(0, top + 1.5, w, height - 3, green);
        r.Rect(0, top + 4, w, 4, Shade(green, 1.45));
        r.Rect(0, top + height - 8, w, 5, Shade(green, 0.75));
        return r.ToCanvas();
    }
    // A cap: a half disc of the fill, open toward the middle.
    const double x0 = which == 0 ? 6 : -rad, x1 = which == 0 ? w + rad : w - 6;
    r.Round(x0, top, x1 - x0, height, rad, kInk);
    r.Round(x0 + 1.5, top + 1.5, x1 - x0 - 3, height - 3, rad - 1.5, green);
    r.Fill(
        0, top + 4, w, top + 8,
        [&](double px, double py) {
            return py < top + 8 && InRoundRect(px, py, x0 + 3, top + 3, x1 - x0 - 6, 16, 6);
        },
        Shade(green, 1.45));
    r.Fill(
        0, top + height - 8, w, top + height - 3,
        [&](double px, double py) {
            return InRoundRect(px, py, x0 + 1.5, top + 1.5, x1 - x0 - 3, height - 3, rad - 1.5);
        },
        Shade(green, 0.75));
    return r.ToCanvas();
}

// The product logo over the whole screen: the emblem on a deep violet night with stars.
Canvas DrawSplash(int w, int h) {
    Raster r(w, h);
    const Argb centre = MakeArgb(94, 60, 150), edge = MakeArgb(24, 16, 50);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double d = std::hypot((x - w / 2.0) / 1.3, y - h / 2.0) / 560.0;
            r.At(x, y) = Mix(centre, edge, d);
        }
    }
    for (int i = 0; i < 90; ++i) {
        const double sx = Unit(i * 3 + 7) * w, sy = Unit(i * 3 + 8) * h;
        r.Disc(sx, sy, 1 + Unit(i * 3 + 9) * 1.6, MakeArgb(255, 246, 210, 200));
    }
    DrawEmblem(r, w / 2.0 - 420, h / 2.0 - 150, 840, 300);
    return r.ToCanvas();
}

// The maker's logo: a gold crescent moon wearing a small crown, on a navy plaque.
Canvas DrawMakerLogo(int w, int h) {
    Raster r(w, h);
    r.Plaque(6, 6, w - 12, h - 12, 28, MakeArgb(30, 40, 86), 4, kGold);
    r.Round(16, 16, w - 32, h - 32, 20, MakeArgb(40, 54, 110));
    const double cx = w / 2.0, cy = h / 2.0 + 6, rad = h * 0.32;
    auto crescent = [&](double grow) {
        return [=](double x, double y) {
            return std::hypot(x - cx, y - cy) <= rad + grow &&
                   std::hypot(x - cx - rad * 0.45, y - cy + rad * 0.2) > rad * 0.8 - grow;
        };
    };
    r.Fill(cx - rad - 4, cy - rad - 4, cx + rad + 4, cy + rad + 4, crescent(2.5), kInk);
    r.Fill(cx - rad, cy - rad, cx + rad, cy + rad, crescent(0), kGold);
    r.Fill(
        cx - rad, cy - rad, cx + rad, cy + rad,
        [&](double x, double y) { return crescent(0)(x, y) && x < cx - rad * 0.55; },
        Shade(kGold, 1.3));
    const double kx = cx - rad * 0.45, ky = cy - rad * 0.78;
    r.Shape({{kx - 18, ky + 8},
             {kx - 20, ky - 14},
             {kx - 8, ky - 2},
             {kx, ky - 20},
             {kx + 8, ky - 2},
             {kx + 20, ky - 14},
             {kx + 18, ky + 8}},
            MakeArgb(250, 214, 96), 2.5);
    for (int i = 0; i < 7; ++i) {
        const double sx = 40 + Unit(i + 200) * (w - 80), sy = 32 + Unit(i + 220) * (h - 64);
        if (std::hypot(sx - cx, sy - cy) < rad + 20) continue;
        r.Shape(StarPoints(sx, sy, 6 + (i % 3) * 2, 4, 0.4), MakeArgb(255, 240, 170), 1.2);
    }
    return r.ToCanvas();
}

// --- The bottom panel ------------------------------------------------------------------------

// The shelf along the screen's bottom: a gilt lip over dark wood where the values are
// written in yellow.
Canvas DrawBar(int w, int h) {
    Raster r(w, h);
    const Argb top = MakeArgb(112, 72, 46), bottom = MakeArgb(70, 42, 28);
    for (int y = 0; y < h; ++y) {
        const Argb row = Mix(top, bottom, static_cast<double>(y) / h);
        for (int x = 0; x < w; ++x)
            r.At(x, y) = row;
    }
    for (int i = 0; i < 40; ++i) {
        const double y = 10 + Unit(i + 700) * (h - 14);
        const double x = Unit(i + 760) * w, len = 60 + Unit(i + 820) * 180;
        r.Rect(x, y, len, 1, WithAlpha(kInk, 50));
    }
    // Brass, not gold: nothing on the shelf may pass for the values' yellow.
    const Argb brass = MakeArgb(190, 148, 84);
    r.Rect(0, 0, w, 7, kInk);
    r.Rect(0, 1, w, 4, brass);
    r.Rect(0, 1, w, 1.5, Shade(brass, 1.4));
    r.Rect(0, 7, w, 2, WithAlpha(kInk, 90));
    return r.ToCanvas();
}

// A plaque for the bottom panel's buttons: blue with a gilt rim; lighter under the pointer,
// darker and lower while pressed, grey when it cannot be pressed.
Canvas DrawButton(int w, int h, State state) {
    Raster r(w, h);
    const double push = state == State::Down ? 2 : 0;
    const Argb face = InState(MakeArgb(52, 92, 160), state);
    const Argb rim = state == State::Disabled ? Grey(kGold) : InState(kGold, state);
    const double x = 1, y = 1 + push, bw = w - 2, bh = h - 4;
    if (state != State::Down) r.Round(x + 1, y + 2, bw, bh, 12, WithAlpha(kInk, 110));
    r.Plaque(x, y, bw, bh, 12, rim, 2);
    r.Round(x + 4, y + 4, bw - 8, bh - 8, 9, kInk);
    r.Round(x + 5, y + 5, bw - 10, bh - 10, 8, face);
    r.Round(x + 8, y + 7, bw - 16, (bh - 14) * 0.38, 5, Shade(face, 1.22));
    r.Rect(x + 12, y + bh - 10, bw - 24, 3, Shade(face, 0.78));
    return r.ToCanvas();
}

// The progress gauge's trough.
Canvas DrawGauge(int w, int h) {
    Raster r(w, h);
    r.Plaque(0, 0, w, h, h / 2.0, MakeArgb(34, 36, 64), 2);
    r.Rect(h / 2.0, h - 7, w - h, 3, MakeArgb(50, 54, 90));
    return r.ToCanvas();
}

// The gauge's fill: cut to the value's width from the left.
Canvas DrawGaugeFill(int w, int h) {
    Raster r(w, h);
    const Argb green = MakeArgb(120, 204, 72);
    r.Plaque(0, 0, w, h, h / 2.0, green, 1.5, MakeArgb(40, 90, 30));
    r.Round(h * 0.35, 4, w - h * 0.7, h * 0.26, h * 0.13, Shade(green, 1.45));
    r.Round(h * 0.35, h * 0.68, w - h * 0.7, h * 0.16, h * 0.08, Shade(green, 0.75));
    return r.ToCanvas();
}

// A socket at the gauge's ends for the star and the cup: a gilt ring round a dark disc.
Canvas DrawSocket(int w, int h) {
    Raster r(w, h);
    const double cx = w / 2.0, cy = h / 2.0, rad = std::min(w, h) / 2.0 - 2;
    r.Oval(cx, cy, rad, rad, kGold, 1.8);
    r.Disc(cx, cy, rad - 5, kInk);
    r.Disc(cx, cy, rad - 6.5, MakeArgb(34, 36, 64));
    r.Disc(cx - rad * 0.5, cy - rad * 0.55, 2.2, Shade(kGold, 1.5));
    return r.ToCanvas();
}

// The plus before a coin's value, in the digits' black with a white rim.
Canvas DrawPlus(int w, int h) {
    Raster r(w, h);
    const double cx = w / 2.0, cy = h / 2.0, arm = std::min(w, h) * 0.32;
    r.Line(cx - arm, cy, cx + arm, cy, 3.2, MakeArgb(255, 255, 255));
    r.Line(cx, cy - arm, cx, cy + arm, 3.2, MakeArgb(255, 255, 255));
    r.Line(cx - arm, cy, cx + arm, cy, 1.8, MakeArgb(0, 0, 0));
    r.Line(cx, cy - arm, cx, cy + arm, 1.8, MakeArgb(0, 0, 0));
    return r.ToCanvas();
}

}  // namespace

bool DrawMenuPicture(const ResourceSpec& spec, int frame, int frameCount, Canvas& out) {
    if (spec.look.rfind("menu:", 0) != 0) return false;
    const std::string name = spec.look.substr(5);
    const int w = spec.width, h = spec.height;
    const State state = StateOf(spec.path);
    if (name == "castle") {
        out = DrawCastle(w, h, frame, frameCount);
    } else if (name == "flag") {
        out = DrawFlag(w, h, frame, frameCount);
    } else if (name == "carrier") {
        out = DrawCarrier(w, h, frame);
    } else if (name == "rod" || name == "rodhole") {
        out = DrawRod(w, h, name == "rodhole");
    } else if (name == "page") {
        out = DrawPageBody(w, h);
    } else if (name == "pageedge") {
        out = DrawPageEdge(w, h);
    } else if (name == "rule") {
        out = DrawRule(w, h);
    } else if (name == "check") {
        out = DrawCheckBox(w, h, state);
    } else if (name == "groove") {
        out = DrawGroove(w, h);
    } else if (name == "knob") {
        out = DrawKnob(w, h, state);
    } else if (name == "arrow") {
        out = DrawArrow(w, h);
    } else if (name == "sky") {
        out = DrawLoadingSky(w, h);
    } else if (name == "rays") {
        out = DrawRays(w, h);
    } else if (name == "emblem") {
        out = DrawLoadingEmblem(w, h);
    } else if (name == "dragon") {
        out = DrawBigDragon(w, h);
    } else if (name == "trough") {
        out = DrawTrough(w, h);
    } else if (name == "fillleft" || name == "fillmid" || name == "fillright") {
        out = DrawFillPiece(w, h, name == "fillleft" ? 0 : name == "fillmid" ? 1 : 2);
    } else if (name == "splash") {
        out = DrawSplash(w, h);
    } else if (name == "maker") {
        out = DrawMakerLogo(w, h);
    } else if (name == "bar") {
        out = DrawBar(w, h);
    } else if (name == "button") {
        out = DrawButton(w, h, state);
    } else if (name == "gauge") {
        out = DrawGauge(w, h);
    } else if (name == "gaugefill") {
        out = DrawGaugeFill(w, h);
    } else if (name == "socket") {
        out = DrawSocket(w, h);
    } else if (name == "plus") {
        out = DrawPlus(w, h);
    } else {
        return false;
    }
    return true;
}
