/*
 * Paints the pictures whose look starts with "map:": the map background, three animated location
 * scenes, level buttons, button highlights and birds. DrawMapPicture picks a painter from the text
 * after the colon, and each painter fills its own Raster and hands back a Canvas. Shapes are
 * painted back to front, often as an ink shape with a smaller coloured one on top to leave an
 * outline, so the order of drawing calls matters. The background and the town scene share the
 * town's region colour, and the background takes its road from the same level positions that
 * LevelCentre reads. Animation depends on the frame number alone, with no state kept between
 * calls.
 */
#include "tools/content/PicturesMap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

#include "game/rules/MapRules.h"
#include "tools/content/Raster.h"

namespace {

constexpr double kPi = std::numbers::pi;
const Argb kInk = MakeArgb(40, 30, 24);

// The plain average of the three colour channels goes into all of them, while alpha is kept so
// that a translucent colour stays translucent.
Argb Grey(Argb c) {
    const int v = (Channel(c, 16) + Channel(c, 8) + Channel(c, 0)) / 3;
    return MakeArgb(v, v, v, Channel(c, 24));
}

// --- The map ------------------------------------------------------------------------------

// Where each location's ground lies on the map (the picture of the location sits inside).
struct Region {
    // Centre and radii of an ellipse in map pixels. Both radii are divisors in RegionWeight, so
    // neither may be zero.
    double cx, cy, rx, ry;
    Argb colour;
};
const Region kCafeRegion{330, 235, 300, 250, MakeArgb(238, 206, 150)};
const Region kGardenRegion{735, 560, 400, 215, MakeArgb(138, 190, 100)};
const Region kTownRegion{860, 185, 320, 200, MakeArgb(52, 50, 112)};

// 1 inside the region, falling to 0 over its soft, wavy edge.
double RegionWeight(const Region& r, double x, double y) {
    // Scales the ellipse to a unit circle, so u and v are in radii and a distance of 1 is the
    // nominal edge.
    const double u = (x - r.cx) / r.rx, v = (y - r.cy) / r.ry;
    // The angle is multiplied by a whole number, 7, so the wave meets itself where atan2 jumps
    // from pi to -pi. A fraction would leave a visible seam. The term with cx only shifts the
    // phase, so the regions don't share one outline.
    const double wobble = 0.06 * std::sin(std::atan2(v, u) * 7 + r.cx * 0.01);
    const double d = std::sqrt(u * u + v * v) + wobble;
    // Full weight up to a distance of 0.93, none from 1.05 on. For example, 0.99 gives (1.05 -
    // 0.99) / 0.12 = 0.5.
    return std::clamp((1.05 - d) / 0.12, 0.0, 1.0);
}

// Centre of a level's round (or star) button on the map.
std::pair<double, double> LevelCentre(int level) {
    // No range check is made here, so level must be a valid index into LevelButtonPos. DrawMapBack
    // passes 0 to kLevelCount - 1.
    const MapPoint p = LevelButtonPos[level];
    // Levels 5, 25, 45 and so on have the star button, whose centre lies further from the stored
    // position than a round button's.
    if (level % 20 == 5) return {p.x + 32, p.y + 39};
    return {p.x + 26, p.y + 29};
}

// The river: from the top edge down between the café and the town, then west to the sea.
const std::vector<std::pair<double, double>> kRiver = {
    {590, -10}, {585, 120}, {600, 260}, {560, 420}, {430, 520}, {300, 600}, {150, 660}, {-10, 700}};

// Takes the smallest distance to any single segment. A line with fewer than two points has no
// segments and yields 1e9, which reads as far away from everything.
double PolylineDistance(const std::vector<std::pair<double, double>>& line, double x, double y) {
    double best = 1e9;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        best = std::min(best, SegmentDistance(x, y, line[i].first, line[i].second,
                                              line[i + 1].first, line[i + 1].second));
    }
    return best;
}

// Works out each pixel by laying colours over one another: paper, regions, river, road, then
// frame. Later steps cover earlier ones, so moving a step changes what hides what. Bridges and
// compass are drawn afterwards on the finished pixels.
Canvas DrawMapBack(int w, int h) {
    Raster r(w, h);
    std::vector<std::pair<double, double>> road;
    // The road visits the centres in level order, so the order of LevelButtonPos decides its
    // route. The bridge loop below uses the same list.
    for (int level = 0; level < kLevelCount; ++level)
        road.push_back(LevelCentre(level));

    const Argb parchment = MakeArgb(232, 216, 176);
    const Argb water = MakeArgb(96, 160, 214);
    const Argb sand = MakeArgb(222, 192, 136);
    const Argb roadEdge = MakeArgb(120, 84, 48);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Distances are measured from the pixel's middle, while the hashed patterns use the
            // whole-number x and y.
            const double px = x + 0.5, py = y + 0.5;
            // Parchment, a little blotchy, darker toward the edges.
            const double blot =
                ((Hash(static_cast<std::uint32_t>((x / 24) * 7919 + (y / 24))) & 0xFF) / 255.0 -
                 0.5) *
                0.05;
            // Distance to the nearest side in units of 140 pixels. At the border the paper is
            // shaded to about 0.86, and from 140 pixels inward to about 1, with the blotches
            // adding at most 0.025 either way.
            const double ex = std::min(px, w - px) / 140, ey = std::min(py, h - py) / 140;
            const double vignette = std::clamp(std::min(ex, ey), 0.0, 1.0);
            Argb c = Shade(parchment, 0.86 + 0.14 * vignette + blot);

            // The regions overlap, and a later one covers an earlier one: garden over café, town
            // over both. The factors below 1 let a little of the colour underneath show through.
            c = Mix(c, kCafeRegion.colour, RegionWeight(kCafeRegion, px, py) * 0.85);
            c = Mix(c, kGardenRegion.colour, RegionWeight(kGardenRegion, px, py) * 0.9);
            const double town = RegionWeight(kTownRegion, px, py);
            c = Mix(c, kTownRegion.colour, town * 0.95);
            // Stars over the night town.
            if (town > 0.5 && (Hash(static_cast<std::uint32_t>(y * 1280 + x)) % 900) == 0)
                c = MakeArgb(255, 250, 210);
            // Leaf dots in the garden, warm tiles in the café's corner.
            if (RegionWeight(kGardenRegion, px, py) > 0.6 &&
                (Hash(static_cast<std::uint32_t>((x / 6) * 131 + (y / 6) * 977)) % 23) == 0)
                c = Shade(kGardenRegion.colour, 0.75);
            // Integer division makes 16-pixel squares, and an even sum of column and row picks
            // every other one, as on a chessboard.
            if (RegionWeight(kCafeRegion, px, py) > 0.6 && ((x / 16 + y / 16) % 2 == 0))
                c = Shade(c, 0.97);

            // Bands by distance from the river's middle line: pale water under 5, plain water up
            // to 13, a dark bank up to 16. The river overwrites the region colours instead of
            // blending with them.
            const double river = PolylineDistance(kRiver, px, py);
            if (river < 16)
                c = river < 13 ? Mix(water, MakeArgb(170, 210, 240), river < 5 ? 0.4 : 0)
                               : Shade(water, 0.7);

            // The road through the levels, each location's in one run, joined to the next.
            const double d = PolylineDistance(road, px, py);
            // The sand reaches 7.5 pixels to each side and the dark edge 10. Being tested after
            // the river, the road stays unbroken where they cross.
            if (d < 10) c = d < 7.5 ? sand : roadEdge;
            // The dashes come from bands of x + y that are 8 wide. On a level stretch this gives 8
            // pixels dark, then 8 plain.
            if (d < 2 && ((static_cast<int>(px + py) / 8) % 2 == 0)) c = Shade(sand, 0.8);

            // A wooden frame.
            const double edge = std::min(std::min(px, w - px), std::min(py, h - py));
            // Last of the per-pixel steps, so the frame covers a road or river that runs out to
            // the border.
            if (edge < 10) c = edge < 3 ? MakeArgb(70, 44, 22) : MakeArgb(140, 94, 52);
            r.At(x, y) = c;
        }
    }
    // Bridges where the road crosses the river.
    for (int level = 0; level + 1 < kLevelCount; ++level) {
        // Only the middle of a stretch is tested, and if it lies within 30 pixels of the river the
        // whole stretch from button to button becomes a bridge. This must follow the pixel loop,
        // which would otherwise paint over it.
        const auto a = road[level], b = road[level + 1];
        const auto mid = std::make_pair((a.first + b.first) / 2, (a.second + b.second) / 2);
        if (PolylineDistance(kRiver, mid.first, mid.second) < 30) {
            r.Line(a.first, a.second, b.first, b.second, 9, MakeArgb(150, 100, 56));
            r.Line(a.first, a.second, b.first, b.second, 6, MakeArgb(196, 150, 96));
        }
    }
    // A compass rose in the free corner.
    const double cx = 1185, cy = 630;
    r.Badge(cx, cy, 46, MakeArgb(240, 228, 196), kInk, 3);
    r.Polygon(StarPoints(cx, cy, 42, 4, 0.22), MakeArgb(150, 60, 40));
    // Turned by an eighth of a circle, so the points of the smaller star show between those of the
    // larger one.
    r.Polygon(StarPoints(cx, cy, 30, 4, 0.25, kPi / 4), MakeArgb(90, 80, 70));
    r.Disc(cx, cy, 5, kInk);
    return r.ToCanvas();
}

// --- Locations ----------------------------------------------------------------------------

void GroundPatch(Raster& r, Argb colour) {
    // The scenes use fixed pixel coordinates centred on x = 180, not the canvas size. The
    // translucent rim goes first, because the solid patch covers all but its edge.
    r.Ellipse(180, 190, 172, 28, WithAlpha(Shade(colour, 0.7), 140));
    r.Ellipse(180, 186, 165, 24, colour);
}

void DrawCafe(Raster& r, int frame) {
    GroundPatch(r, MakeArgb(214, 176, 120));
    const Argb wall = MakeArgb(246, 232, 200), roof = MakeArgb(196, 86, 56);
    const Argb wood = MakeArgb(176, 122, 64), glass = MakeArgb(140, 200, 240);
    // Chimney and its smoke, rising and fading.
    r.Block(222, 30, 18, 46, MakeArgb(150, 80, 60), kInk);
    for (int k = 0; k < 3; ++k) {
        // Each puff runs through 48 steps, two per frame, so it starts again after 24 frames. The
        // offset of 16 spaces the three puffs evenly.
        const int t = (frame * 2 + k * 16) % 48;
        const double y = 26 - t * 0.5, x = 231 + std::sin((frame + k * 8) * 0.4) * 4 + t * 0.2;
        // Since t is even and below 48, it peaks at 46, where the alpha is 200 - 184 = 16. A
        // longer cycle would need a slower fade to keep the alpha from going negative.
        r.Disc(x, y, 5 + t * 0.12, WithAlpha(MakeArgb(235, 235, 235), 200 - t * 4));
    }
    r.Polygon({{90, 92}, {180, 34}, {270, 92}}, kInk);
    r.Polygon({{98, 88}, {180, 40}, {262, 88}}, roof);
    // Drawn after the roof, so the top of the wall covers the roof's lower edge.
    r.Block(108, 88, 144, 96, wall, kInk);
    // Striped awning over the door.
    for (int s = 0; s < 6; ++s)
        r.Rect(150 + s * 10, 112, 10, 12, s % 2 ? MakeArgb(250, 250, 240) : roof);
    r.Block(164, 126, 32, 58, wood, kInk);
    r.Disc(190, 156, 2, kInk);
    r.Block(120, 104, 28, 28, glass, kInk);
    r.Block(212, 104, 28, 28, glass, kInk);
    r.Rect(133, 104, 2, 28, kInk);
    r.Rect(225, 104, 2, 28, kInk);
    // A sign with a cup on it.
    r.Badge(180, 70, 12, MakeArgb(250, 236, 190), kInk, 2);
    r.Rect(174, 66, 10, 9, wood);
    r.Rect(184, 68, 3, 4, wood);
    // Tables with parasols on both sides.
    for (int side = 0; side < 2; ++side) {
        // The two tables mirror each other, 128 pixels either side of x = 180.
        const double x = side == 0 ? 52 : 308;
        const Argb shade = side == 0 ? MakeArgb(230, 90, 80) : MakeArgb(90, 150, 220);
        r.Rect(x - 1.5, 136, 3, 40, kInk);
        r.Polygon({{x - 28, 140}, {x, 118}, {x + 28, 140}}, shade);
        r.Ellipse(x, 168, 18, 5, wood);
        r.Rect(x - 2, 168, 4, 14, kInk);
    }
}

void DrawGarden(Raster& r, int frame) {
    GroundPatch(r, MakeArgb(110, 170, 80));
    const Argb leaf = MakeArgb(60, 140, 60), darkLeaf = MakeArgb(40, 100, 44);
    // Two trees swaying a little.
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? 60 : 300;
        // One sway takes 24 frames and moves the crown at most 2 pixels each way. The second tree
        // is 6 frames, a quarter of a cycle, ahead. The trunk takes no part in it.
        const double sway = std::sin((frame + side * 6) * kPi / 12) * 2;
        r.Block(x - 6, 100, 12, 80, MakeArgb(120, 80, 44), kInk);
        r.Disc(x + sway, 88, 40, kInk);
        r.Disc(x + sway, 88, 37, leaf);
        r.Disc(x + sway - 12, 78, 14, Shade(leaf, 1.25));
        r.Disc(x + sway + 14, 98, 12, darkLeaf);
    }
    // Hedges and flowers.
    r.Block(110, 150, 140, 22, darkLeaf, kInk);
    for (int f = 0; f < 9; ++f) {
        const Argb petal = f % 3 == 0   ? MakeArgb(250, 120, 170)
                           : f % 3 == 1 ? MakeArgb(250, 220, 70)
                                        : MakeArgb(250, 250, 250);
        r.Disc(118 + f * 16, 150, 4, petal);
    }
    // The fountain: a basin, its pool, and a jet that rises and falls.
    r.Ellipse(180, 132, 56, 18, kInk);
    r.Ellipse(180, 130, 52, 15, MakeArgb(236, 236, 228));
    r.Ellipse(180, 128, 44, 10, MakeArgb(90, 200, 210));
    r.Block(172, 96, 16, 34, MakeArgb(226, 226, 218), kInk);
    // The jet's height swings between 24 and 52 pixels over 24 frames.
    const double height = 38 + 14 * std::sin(frame * 2 * kPi / 24);
    r.Line(180, 96, 180, 96 - height, 4, WithAlpha(MakeArgb(200, 240, 250), 230));
    for (int k = 0; k < 6; ++k) {
        // A drop's progress from 0 at the top of the jet to just under 1. The sixths spread the
        // six drops evenly along the fall, and fmod sends a finished drop back to the top.
        const double t = std::fmod(frame / 24.0 + k / 6.0, 1.0);
        const double side = k % 2 == 0 ? -1 : 1;
        const double x = 180 + side * t * 40;
        // The squared term pulls the drop down ever faster, while - t * 6 gives it a small hop
        // first. The start follows the moving top of the jet.
        const double y = 96 - height + (t * 2.2) * (t * 2.2) * 14 - t * 6;
        // The limit of 126 keeps drops from falling below the pool. At frame 19 with k = 1, t is
        // 23/24 and y comes to about 128, so 126 is used.
        r.Disc(x, std::min(y, 126.0), 3, WithAlpha(MakeArgb(170, 230, 245), 220));
    }
}

void DrawTown(Raster& r, int frame) {
    GroundPatch(r, MakeArgb(40, 40, 80));
    // Stars that twinkle.
    for (int s = 0; s < 14; ++s) {
        // The seeds leave out the frame, so a star keeps its place throughout the animation.
        const double x = 10 + (Hash(s * 31 + 7) % 340), y = 6 + (Hash(s * 17 + 3) % 60);
        // Dividing the frame by 3 holds each star's brightness for three frames before it can
        // change.
        const bool bright = (Hash(s * 13 + frame / 3) % 3) != 0;
        r.Disc(x, y, bright ? 2.2 : 1.2, MakeArgb(255, 250, 200, bright ? 255 : 150));
    }
    // The moon.
    r.Disc(320, 34, 20, MakeArgb(255, 240, 170));
    r.Disc(331, 28, 17, kTownRegion.colour);  // the night cuts it to a crescent
    // Houses with lit windows that come and go.
    struct House {
        double x, w, top;
        Argb colour;
    };
    const House houses[] = {{40, 70, 90, MakeArgb(90, 70, 150)},
                            {110, 60, 60, MakeArgb(60, 80, 150)},
                            {170, 80, 80, MakeArgb(110, 70, 140)},
                            {250, 70, 100, MakeArgb(70, 70, 130)}};
    // Counts on across all the houses, so that each window has its own hash seed. Restarting it
    // per house would make their lights switch together.
    int window = 0;
    for (const House& house : houses) {
        r.Polygon({{house.x - 6, house.top + 2},
                   {house.x + house.w / 2, house.top - 26},
                   {house.x + house.w + 6, house.top + 2}},
                  kInk);
        r.Block(house.x, house.top, house.w, 184 - house.top, house.colour, kInk);
        // Rows start 12 below the wall's top and stop before y = 160, which leaves space above the
        // ground. The first house, with top 90, gets rows at 102, 128 and 154.
        for (double wy = house.top + 12; wy < 160; wy += 26) {
            // A column is drawn only if its full width of 14 fits inside the wall. For x = 40 and
            // width 70 that gives 50, 72 and 94.
            for (double wx = house.x + 10; wx + 14 < house.x + house.w; wx += 22) {
                const bool lit =
                    (Hash(static_cast<std::uint32_t>(window * 7 + frame / 6)) % 4) != 0;
                r.Block(wx, wy, 14, 16, lit ? MakeArgb(255, 214, 90) : MakeArgb(40, 40, 70), kInk,
                        1.5);
                ++window;
            }
        }
    }
    // A neon sign flickering between pink and cyan.
    const bool pink = (frame / 4) % 2 == 0 || frame % 7 == 3;
    // The rim and the strokes inside share this colour, so the whole sign changes at once.
    const Argb neon = pink ? MakeArgb(255, 80, 200) : MakeArgb(60, 230, 250);
    r.Block(180, 42, 60, 26, MakeArgb(30, 24, 60), neon, 2.5);
    r.Line(196, 50, 196, 60, 1.6, neon);
    r.Line(196, 60, 208, 60, 1.6, neon);
    r.Line(208, 50, 208, 60, 1.6, neon);
    r.Line(208, 53, 213, 55, 1.4, neon);
    r.Line(222, 50, 226, 60, 1.4, neon);
    r.Line(226, 60, 230, 50, 1.4, neon);
    // A street lamp with its glow.
    r.Rect(30, 110, 4, 74, kInk);
    // The glow's alpha climbs from 70 to 100 over six frames, then drops back to 70.
    r.Disc(32, 108, 16, WithAlpha(MakeArgb(255, 230, 120), 70 + (frame % 6) * 6));
    r.Disc(32, 108, 6, MakeArgb(255, 236, 140));
}

// --- Level buttons and highlights ------------------------------------------------------------

struct LevelLookParts {
    bool spell = false;
    int result = 0;  // 0 not played, 1 silver, 2 gold
    int state = 1;   // 0 disabled, 1 normal, 2 over, 3 down
};

// Reads the button's kind, result and state from its resource path. The words are searched for
// anywhere in the path, folders included, and Gold wins if both results occur.
LevelLookParts ParseLevelPath(const std::string& path) {
    LevelLookParts parts;
    parts.spell = path.find("Spell") != std::string::npos;
    parts.result = path.find("Gold") != std::string::npos     ? 2
                   : path.find("Silver") != std::string::npos ? 1
                                                              : 0;
    // The path must have at least four characters, as substr throws once the subtraction wraps
    // round. The state has to be the very end of the path, with no extension after it. Any other
    // ending means normal.
    const std::string tail = path.substr(path.size() - 4);
    parts.state = tail == "Dsbl" ? 0 : tail == "Over" ? 2 : tail == "Down" ? 3 : 1;
    return parts;
}

// The size s scales every part, and (cx, cy) lies in the upper half of the lock's body.
void DrawPadlock(Raster& r, double cx, double cy, double s) {
    const Argb metal = MakeArgb(70, 70, 76);
    r.Fill(
        cx - s * 0.6, cy - s * 1.2, cx + s * 0.6, cy,
        [&](double x, double y) {
            const double d = std::hypot(x - cx, y - (cy - s * 0.4));
            // Keeps the upper part of a ring as the shackle's arch. The two bars below it are its
            // legs, and the body is drawn over their lower ends.
            return d <= s * 0.6 && d >= s * 0.35 && y <= cy - s * 0.3;
        },
        metal);
    r.Rect(cx - s * 0.6, cy - s * 0.4, s * 0.12, s * 0.4, metal);
    r.Rect(cx + s * 0.48, cy - s * 0.4, s * 0.12, s * 0.4, metal);
    r.Block(cx - s * 0.8, cy - s * 0.3, s * 1.6, s * 1.15, MakeArgb(120, 120, 128), metal, 1.5);
    r.Disc(cx, cy + s * 0.2, s * 0.15, metal);
}

// Chooses colours first, then paints ribbon, shadow, stone and marks in that order. The state only
// alters the colours and shifts the picture, so one button keeps its shape across its states.
Canvas DrawLevelButton(int w, int h, const std::string& path) {
    Raster r(w, h);
    const LevelLookParts look = ParseLevelPath(path);
    // A pressed button moves one pixel right and down.
    const double offset = look.state == 3 ? 1 : 0;
    const double cx = (look.spell ? 32 : 26) + offset;
    const double cy = (look.spell ? 42 : 40) + offset;
    const double radius = look.spell ? 29 : 18;

    Argb fill = MakeArgb(246, 236, 210), rim = MakeArgb(60, 104, 170);  // open
    if (look.spell && look.result == 0)
        fill = MakeArgb(226, 200, 250), rim = MakeArgb(110, 60, 170);
    // The result comes after the unplayed star colours and before the state, because the state
    // changes shade whatever colour has been chosen.
    if (look.result == 1) fill = MakeArgb(210, 216, 224), rim = MakeArgb(112, 120, 134);
    if (look.result == 2) fill = MakeArgb(252, 204, 40), rim = MakeArgb(170, 100, 20);
    const bool locked = look.state == 0;
    // Greying the chosen fill replaces its hue but keeps differences in brightness, so a locked
    // button loses its result colour.
    if (locked) fill = Grey(Shade(fill, 0.75)), rim = MakeArgb(96, 96, 100);
    if (look.state == 2) fill = Shade(fill, 1.12);
    if (look.state == 3) fill = Shade(fill, 0.85), rim = Shade(rim, 0.85);

    // Passed levels hang from a ribbon: blue for silver, red for gold.
    if (look.result > 0 && !locked) {
        // Drawn before the stone, which hides the lower ends. On a round button at rest they reach
        // y = 40 - 18 + 4 = 26, four pixels below the stone's top edge.
        const Argb ribbon = look.result == 1 ? MakeArgb(60, 110, 200) : MakeArgb(210, 50, 50);
        const double top = look.spell ? 1 : 8;
        r.Polygon(
            {{cx - 13, top}, {cx - 3, top}, {cx + 4, cy - radius + 4}, {cx - 6, cy - radius + 4}},
            Shade(ribbon, 0.8));
        r.Polygon(
            {{cx + 3, top}, {cx + 13, top}, {cx + 6, cy - radius + 4}, {cx - 4, cy - radius + 4}},
            ribbon);
    }
    // A soft shadow under the stone.
    r.Ellipse(cx + 1, cy + radius * 0.85, radius * 0.9, 3.5, MakeArgb(0, 0, 0, 70));
    if (look.spell) {
        // Three stars, each smaller than the last, leave an ink outline and a coloured rim around
        // the fill.
        r.Polygon(StarPoints(cx, cy, radius, 5, 0.55), kInk);
        r.Polygon(StarPoints(cx, cy, radius - 3, 5, 0.55), rim);
        r.Polygon(StarPoints(cx, cy, radius - 6.5, 5, 0.55), fill);
    } else {
        r.Badge(cx, cy, radius, fill, kInk, 2);
        // Covers the badge's own fill and leaves just its 2-pixel outline showing. The next disc
        // then turns this one into a rim 3 pixels wide.
        r.Disc(cx, cy, radius - 2, rim);
        r.Disc(cx, cy, radius - 5, fill);
    }
    // Returning here keeps the shine, the result marks and the hover ring off a locked button.
    if (locked) {
        DrawPadlock(r, cx, cy + 2, look.spell ? 9 : 8);
        return r.ToCanvas();
    }
    // One highlight, and what the result earned: a star on gold, a tick on silver.
    r.Disc(cx - radius * 0.35, cy - radius * 0.38, radius * 0.16,
           WithAlpha(MakeArgb(255, 255, 255), 190));
    if (look.result == 2)
        r.Polygon(StarPoints(cx, cy + 1, radius * 0.42, 5, 0.45), MakeArgb(255, 246, 200));
    if (look.result == 1) {
        // The two strokes of the tick share the point (cx - 1, cy + 6) and must move together.
        r.Line(cx - 6, cy + 1, cx - 1, cy + 6, 2, MakeArgb(60, 110, 200));
        r.Line(cx - 1, cy + 6, cx + 8, cy - 5, 2, MakeArgb(60, 110, 200));
    }
    if (look.result == 0 && look.spell)
        r.Polygon(StarPoints(cx, cy, radius * 0.3, 4, 0.35), MakeArgb(255, 255, 255));
    if (look.state == 2) {
        r.Fill(
            cx - radius - 2, cy - radius - 2, cx + radius + 2, cy + radius + 2,
            [&](double x, double y) {
                // A ring 2.5 pixels wide just around the radius. The star button gets the same
                // circle, not a star-shaped outline.
                const double d = std::hypot(x - cx, y - cy);
                return d > radius - 1 && d <= radius + 1.5;
            },
            WithAlpha(MakeArgb(255, 255, 255), 160));
    }
    return r.ToCanvas();
}

// Builds a glowing ring with a clear middle. The star flag changes only the centre and radii, and
// the ring is round either way.
Canvas DrawHighlight(int w, int h, bool star) {
    Raster r(w, h);
    const double cx = star ? 40 : 30, cy = star ? 39 : 30;
    const double inner = star ? 24 : 17, outer = star ? 36 : 29;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d < inner - 2 || d > outer) continue;
            // Brightest midway between inner and outer. Half the width is 6 for both kinds, so the
            // fade runs over 8 pixels: it reaches 0 at inner - 2, but is still 0.25, an alpha of
            // 63, at outer, where the ring ends.
            const double t = 1 - std::abs(d - (inner + outer) / 2) / ((outer - inner) / 2 + 2);
            r.Blend(x, y, MakeArgb(255, 226, 80, static_cast<int>(255 * std::clamp(t, 0.0, 1.0))),
                    1);
        }
    }
    // Four sparkles around the ring.
    for (int k = 0; k < 4; ++k) {
        // Angles of 45, 135, 225 and 315 degrees put the sparkles on the diagonals.
        const double a = kPi / 4 + k * kPi / 2;
        r.Polygon(
            StarPoints(cx + std::cos(a) * (outer - 3), cy + std::sin(a) * (outer - 3), 5, 4, 0.3),
            MakeArgb(255, 255, 230));
    }
    return r.ToCanvas();
}

// --- Birds --------------------------------------------------------------------------------

int DirectionOf(const std::string& name) {
    // Clockwise from up, one step being 45 degrees. DrawBird calculates with these indices, so the
    // order must not change.
    static const char* const names[8] = {"U", "RU", "R", "RD", "D", "LD", "L", "LU"};
    for (int d = 0; d < 8; ++d) {
        if (name == names[d]) return d;
    }
    // An unknown or empty name counts as up.
    return 0;
}

Canvas DrawBird(int w, int h, const std::string& path, int frame) {
    // The last part of the path names the leg. Without a slash, rfind gives npos, and adding 1
    // wraps to 0, so the whole path is used.
    const std::string leg = path.substr(path.rfind('/') + 1);
    const std::size_t two = leg.find('2');
    // Without a 2, two is npos and the whole name is the direction of a straight leg.
    const int start = DirectionOf(leg.substr(0, two));
    int turn = BirdStraight;
    if (two != std::string::npos) {
        const int end = DirectionOf(leg.substr(two + 1));
        // A difference of 7 is one step back round the circle. "U2LU" gives 7 and turns
        // counter-clockwise, "U2RU" gives 1 and turns clockwise, as does every other difference.
        turn = (end - start + 8) % 8 == 7 ? BirdCounterClockwise : BirdClockwise;
    }
    // The heading as the game flies it, turned into screen coordinates (y down).
    double angle = kPi / 2 - start * kPi / 4;
    // The heading turns evenly with the frame and would reach the full 45 degrees at frame
    // kBirdLegFrames. A straight leg ignores it.
    const double bend = (kPi / 4) * frame / kBirdLegFrames;
    if (turn == BirdCounterClockwise) angle += bend;
    if (turn == BirdClockwise) angle -= bend;
    // The sine is negated because y grows downward on the canvas. For up, the angle is 90 degrees
    // and forward becomes (0, -1).
    const double fx = std::cos(angle), fy = -std::sin(angle);  // forward
    const double sx = -fy, sy = fx;                            // to the side
    const double cx = w / 2.0, cy = h / 2.0;
    // Turns bird coordinates, f forward and s toward its right, into canvas points. Every part of
    // the bird goes through these axes, so the shape is written once and turns as a whole.
    auto at = [&](double f, double s) {
        return std::make_pair(cx + fx * f + sx * s, cy + fy * f + sy * s);
    };

    Raster r(w, h);
    const Argb body = MakeArgb(92, 64, 44), wing = MakeArgb(128, 90, 60);
    // Wings beat twice a leg: their span and their sweep show the stroke.
    const double beat = std::abs(std::cos(frame * 2 * kPi / 13));
    // At beat 1 the wings are 14 long and swept back 4, at beat 0 they are 6 long and swept back
    // 7.
    const double span = 6 + 8 * beat, sweep = 7 - 3 * beat;
    for (int side : {-1, 1}) {
        const double s = side;
        // Multiplying the sideways values by s, -1 or 1, mirrors one wing outline onto both sides.
        // The ink shape comes first and the slightly smaller wing on top.
        r.Polygon({at(3, 0), at(2, s * span * 0.45), at(-sweep, s * span), at(-2, s * span * 0.5),
                   at(-4, 0)},
                  kInk);
        r.Polygon({at(2, s * 0.5), at(1, s * span * 0.42), at(1.5 - sweep, s * (span - 1.5)),
                   at(-2.5, s * span * 0.42), at(-3, s * 0.5)},
                  wing);
    }
    // A forked tail, the body and the head with its beak.
    r.Polygon({at(-4, 0), at(-11, -4), at(-8.5, 0), at(-11, 4)}, kInk);
    r.Fill(
        0, 0, w, h,
        [&](double x, double y) {
            const double dx = x - cx, dy = y - cy;
            // Projects the point back onto the bird's axes, the reverse of at(). This works
            // because the two axes are perpendicular and of length 1.
            const double f = dx * fx + dy * fy, s = dx * sx + dy * sy;
            // An ellipse reaching 6 pixels forward and back and about 2.6 to each side, since 7 is
            // the square of that.
            return (f * f) / 36.0 + (s * s) / 7.0 <= 1;
        },
        body);
    const auto head = at(5, 0);
    r.Disc(head.first, head.second, 3.2, body);
    const auto eyeL = at(6, -1.6), eyeR = at(6, 1.6);
    r.Disc(eyeL.first, eyeL.second, 0.8, MakeArgb(250, 250, 240));
    r.Disc(eyeR.first, eyeR.second, 0.8, MakeArgb(250, 250, 240));
    const auto beak = at(8.5, 0);
    r.Disc(beak.first, beak.second, 1.4, MakeArgb(240, 170, 40));
    return r.ToCanvas();
}

// Cuts at the first colon, so "map:ring" gives "ring". A look without a colon gives an empty
// string.
std::string LookVariant(const std::string& look) {
    const std::size_t colon = look.find(':');
    return colon == std::string::npos ? std::string() : look.substr(colon + 1);
}

}  // namespace

bool DrawMapPicture(const ResourceSpec& spec, int frame, int frameCount, Canvas& out) {
    // Only a match at position 0 counts, so a look with "map:" further along is refused.
    if (spec.look.rfind("map:", 0) != 0) return false;
    (void)frameCount;
    const std::string variant = LookVariant(spec.look);
    const int w = spec.width, h = spec.height;
    if (variant == "back") {
        out = DrawMapBack(w, h);
    } else if (variant == "cafe" || variant == "garden" || variant == "town") {
        Raster r(w, h);
        if (variant == "cafe") DrawCafe(r, frame);
        if (variant == "garden") DrawGarden(r, frame);
        if (variant == "town") DrawTown(r, frame);
        out = r.ToCanvas();
    } else if (variant == "level") {
        // Buttons and birds have one variant name each, and the details come from the resource
        // path instead.
        out = DrawLevelButton(w, h, spec.path);
    } else if (variant == "ring" || variant == "star") {
        out = DrawHighlight(w, h, variant == "star");
    } else if (variant == "bird") {
        out = DrawBird(w, h, spec.path, frame);
    } else {
        // Like the refusal at the top, this leaves out unchanged, so the caller can tell that
        // nothing was drawn.
        return false;
    }
    return true;
}
