/*
 * Draws a picture entry from its look string and encodes it as a PNG. MakePng calls Draw, turns
 * the canvas into a surface with a limited number of colours and passes it to EncodePng. Draw
 * offers the entry to the themed drawers in a fixed order, and the first to claim it wins; the
 * rest go through a chain of looks drawn by the helpers here, ending in a plain panel. The helpers
 * describe shapes as point tests in pixel coordinates, with y growing downwards. A PictureMaker
 * keeps its last panel and spell page in members that its const methods change, so threads must
 * not share one.
 */
#include "tools/content/Pictures.h"
#include "tools/content/PicturesCustomers.h"

#include "tools/content/PicturesCounter.h"
#include "tools/content/PicturesCups.h"
#include "tools/content/PicturesKitchen.h"
#include "tools/content/PicturesLesson.h"
#include "tools/content/PicturesLocations.h"
#include "tools/content/PicturesMachines.h"
#include "tools/content/PicturesMap.h"
#include "tools/content/PicturesMenu.h"
#include "tools/content/PicturesPanels.h"
#include "tools/content/PicturesShop.h"
#include "tools/content/PicturesSpellPuzzle.h"
#include "tools/content/PicturesStory.h"
#include "tools/content/PicturesTutorial.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// One row of a name-to-colour table; the names are the part of a look after its colon.
struct Palette {
    const char* name;
    Argb colour;
};

// The first row is also the colour of an unknown glaze name, so dough must stay first.
constexpr Palette kGlazes[] = {
    {"dough", MakeArgb(224, 186, 130)}, {"choco", MakeArgb(140, 80, 40)},
    {"jam", MakeArgb(230, 30, 90)},     {"milk", MakeArgb(252, 248, 232)},
    {"burnt", MakeArgb(20, 18, 18)},
};
// "empty" has alpha 0, which DrawGlass tests to leave the liquid out.
constexpr Palette kLiquids[] = {
    {"empty", MakeArgb(0, 0, 0, 0)},
    {"water", MakeArgb(110, 190, 255)},
    {"cola", MakeArgb(120, 40, 20)},
    {"champ", MakeArgb(246, 214, 70)},
};

// Searches in order and wants an exact match; the caller chooses what an unknown name gets.
Argb FindColour(const Palette* begin, const Palette* end, const std::string& name, Argb fallback) {
    for (const Palette* p = begin; p != end; ++p) {
        if (name == p->name) return p->colour;
    }
    return fallback;
}
Argb GlazeColour(const std::string& name) {
    return FindColour(std::begin(kGlazes), std::end(kGlazes), name, kGlazes[0].colour);
}
Argb LiquidColour(const std::string& name) {
    // An unknown liquid becomes 0, fully transparent, so a glass of it looks like an empty one.
    return FindColour(std::begin(kLiquids), std::end(kLiquids), name, 0);
}

const Argb kOutline = MakeArgb(30, 24, 20);

// The path's last name; with its folder ("Fill/03", "Witch/Sing") when the last name is a
// bare number or the picture has room for both.
std::string ShortName(const std::string& path, bool roomy) {
    std::size_t slash = path.rfind('/');
    // Without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is kept.
    std::string last = path.substr(slash + 1);
    bool numeric = !last.empty() && std::all_of(last.begin(), last.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '_';
    });
    // "/Machines/Fill/03" ends in a bare number and gives "Fill/03". A slash at 0 has no folder
    // before it, and slash - 1 would wrap around, so such a path keeps its last name alone.
    if ((numeric || roomy || last.size() <= 2) && slash != 0 && slash != std::string::npos) {
        std::size_t before = path.rfind('/', slash - 1);
        return path.substr(before + 1);
    }
    return last;
}

// "/A/B/C" gives "/A/B"; a path without a slash counts as its own folder.
std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(0, slash);
}

// A colour of the folder, so that the pictures of one scene share a hue.
Argb FolderColour(const std::string& path) {
    // Turns the hash into a hue from 0 to just under 6, one unit for each sixth of the colour
    // wheel. Saturation and lightness are fixed: m lifts each channel to at least 0.35 and c adds
    // up to 0.55, so no folder comes out near black or pure white. A hash that leaves 90 gives hue
    // 1.5 and x 0.275, hence red 159, green 229 and blue 89.
    std::uint32_t h = StableHash(FolderOf(path));
    double hue = (h % 360) / 60.0;
    double c = 0.55, x = c * (1 - std::fabs(std::fmod(hue, 2.0) - 1)), m = 0.35;
    double r = 0, g = 0, b = 0;
    // The whole part of the hue picks which channel is full and which is partial. It never exceeds
    // 5, so the default is the last sixth, from magenta back to red.
    switch (static_cast<int>(hue)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    return MakeArgb(static_cast<int>((r + m) * 255), static_cast<int>((g + m) * 255),
                    static_cast<int>((b + m) * 255));
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Narrower than StateColour: a path ending in "Selected" is tinted there but is no button here, so
// its name is not moved to the corner.
bool IsButtonState(const std::string& path) {
    return EndsWith(path, "Norm") || EndsWith(path, "Over") || EndsWith(path, "Down") ||
           EndsWith(path, "Dsbl");
}

// Button states read at a glance: hover lighter, pressed darker, disabled grey.
Argb StateColour(const std::string& path, Argb base) {
    if (EndsWith(path, "Over")) return Shade(base, 1.35);
    if (EndsWith(path, "Down")) return Shade(base, 0.65);
    if (EndsWith(path, "Dsbl")) return MakeArgb(150, 150, 150);
    if (EndsWith(path, "Selected")) return MakeArgb(90, 200, 90);
    return base;
}

// Splits a look at its first colon: "ring:choco" gives "ring" for index 0 and "choco" for any
// other. Without a colon, part 0 is the whole look and the other is empty; later colons stay in
// the second part.
std::string Part(const std::string& look, int index) {
    std::size_t colon = look.find(':');
    if (index == 0) return look.substr(0, colon);
    return colon == std::string::npos ? std::string() : look.substr(colon + 1);
}

// A rectangle in canvas pixels, kept in fractions so that shapes scaled into small pictures do not
// lose their proportions to rounding.
struct Box {
    double x, y, w, h;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};

bool InRoundRect(double px, double py, const Box& b, double r) {
    if (px < b.x || py < b.y || px > b.x + b.w || py > b.y + b.h) return false;
    // Moves the point to the nearest spot of the rectangle that lies r inside the box, then
    // measures the distance. In a 10 by 10 box with r 2, (1, 1) is 1.41 from (2, 2) and inside,
    // while (0.2, 0.2) is 2.55 away and cut off. std::clamp needs r to be at most half of either
    // side.
    double qx = std::clamp(px, b.x + r, b.x + b.w - r);
    double qy = std::clamp(py, b.y + r, b.y + b.h - r);
    return std::hypot(px - qx, py - qy) <= r;
}

// Scales the point so that the ellipse becomes a unit circle; the rim counts as inside. Both radii
// must be above zero, as they divide.
bool InEllipse(double px, double py, double cx, double cy, double rx, double ry) {
    double dx = (px - cx) / rx, dy = (py - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

// Counts the edges that cross a ray going right from the point: an odd count means inside. The
// outline closes itself, since j starts at the last corner. An empty list is outside, because the
// loop never runs.
bool InPolygon(double px, double py, const std::vector<std::pair<double, double>>& pts) {
    bool in = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const auto& a = pts[i];
        const auto& b = pts[j];
        // An edge counts only when its ends lie on different sides of py. This keeps level edges
        // out of the division by their height and makes a corner shared by two edges count once.
        if ((a.second > py) != (b.second > py) &&
            px < (b.first - a.first) * (py - a.second) / (b.second - a.second) + a.first) {
            in = !in;
        }
    }
    return in;
}

// The corners of a star of `points` points; `inner` is the ratio of the inner radius.
std::vector<std::pair<double, double>> StarPoints(double cx, double cy, double r, int points,
                                                  double inner) {
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 2 * points; ++i) {
        // Starts at the top and goes round in equal steps, outer and inner corners in turn: five
        // points give ten corners 36 degrees apart.
        double a = -kPi / 2 + i * kPi / points;
        double rr = (i % 2 == 0) ? r : r * inner;
        pts.emplace_back(cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    return pts;
}

using Points = std::vector<std::pair<double, double>>;

// Maps corners given as fractions of a box, 0 to 1 each way, to pixels, so one outline serves any
// picture size.
Points Scaled(const Points& unit, const Box& b) {
    Points out;
    for (auto [x, y] : unit)
        out.emplace_back(b.x + x * b.w, b.y + y * b.h);
    return out;
}

// The cake forms as seen from the front: a ring (round with a hole), a five-pointed star
// and a wavy-edged round.
std::function<bool(double, double)> CakeShape(const std::string& form, const Box& b) {
    // The returned tests outlive this call, so they capture by copy; capturing b, cx or cy by
    // reference would leave them dangling.
    const double cx = b.cx(), cy = b.cy(), r = std::min(b.w, b.h) / 2;
    if (form == "ring") {
        return [=](double x, double y) {
            // Distance is measured in radii, so the ring stretches with its box and the hole takes
            // 0.38 of the way out.
            double d = std::hypot((x - cx) / (b.w / 2), (y - cy) / (b.h / 2));
            return d <= 1.0 && d >= 0.38;
        };
    }
    if (form == "star") {
        // A five-pointed star reaches less far down than up, so it is moved down a little and
        // enlarged: its top lies 0.97 r above the middle and its lower points 0.93 r below.
        auto star = StarPoints(cx, cy + r * 0.08, r * 1.05, 5, 0.48);
        return [star](double x, double y) { return InPolygon(x, y, star); };
    }
    return [=](double x, double y) {  // wave
        double dx = (x - cx) / (b.w / 2), dy = (y - cy) / (b.h / 2);
        // Seven waves round the edge, with the radius between 0.72 and 1.00 of the box's half
        // size, so the crests touch the box but never leave it. An unknown form ends up here too.
        double a = std::atan2(dy, dx);
        return std::hypot(dx, dy) <= 0.86 + 0.14 * std::sin(7 * a);
    };
}

void DrawCake(Canvas& c, const Box& b, const std::string& form, const std::string& glaze, int frame,
              int frameCount, bool pouring) {
    auto shape = CakeShape(form, b);
    if (!pouring) {
        c.DrawShape(shape, GlazeColour(glaze), kOutline, 1.5);
        // Three half-clear grey dots over the upper part set a burnt cake apart by more than its
        // dark colour.
        if (glaze == "burnt") {
            for (int i = 0; i < 3; ++i) {
                c.FillCircle(b.x + b.w * (0.3 + 0.2 * i), b.y + b.h * 0.2, b.h * 0.08,
                             MakeArgb(120, 120, 120, 160));
            }
        }
        return;
    }
    // The glaze runs down the form as the frames go by.
    c.DrawShape(shape, GlazeColour("dough"), kOutline, 1.5);
    // Counts from frame + 1, so of four frames the first is already a quarter covered and the last
    // covers the form. The max keeps a frame count of 0 from dividing.
    const double level = b.y + b.h * (frame + 1) / std::max(frameCount, 1);
    // The glaze is limited to the same shape as the dough, so it follows the edge and leaves a
    // ring's hole open.
    c.FillShape([&](double x, double y) { return y <= level && shape(x, y); }, GlazeColour(glaze));
}

Box Inset(int w, int h, double margin) {
    return Box{margin, margin, w - 2 * margin, h - 2 * margin};
}

void DrawGlass(Canvas& c, const Box& b, Argb liquid, double level) {
    Points glass = Scaled({{0.08, 0.02}, {0.92, 0.02}, {0.78, 0.98}, {0.22, 0.98}}, b);
    auto inside = [&](double x, double y) { return InPolygon(x, y, glass); };
    c.DrawShape(inside, MakeArgb(220, 240, 255, 110), MakeArgb(60, 90, 120), 1.5);
    // Nothing is filled for a clear liquid or a level of 0, so an empty glass shows only its pale
    // body.
    if ((liquid >> 24) != 0 && level > 0) {
        // The surface for a level from 0 to 1: 0.75 puts it at 0.305 of the height, and 1 at 0.08,
        // just under the inner outline's top at 0.06. That outline is narrower than the glass,
        // which leaves a rim visible all round.
        const double top = b.y + b.h * (0.98 - 0.9 * level);
        Points inner = Scaled({{0.14, 0.06}, {0.86, 0.06}, {0.74, 0.95}, {0.26, 0.95}}, b);
        c.FillShape([&](double x, double y) { return y >= top && InPolygon(x, y, inner); }, liquid);
    }
}

void DrawBottle(Canvas& c, const Box& b, Argb liquid) {
    // Body and neck overlap between 0.40 and 0.46 of the height and are tested as one shape, so
    // the outline runs round both with no line across the join.
    auto inside = [&](double x, double y) {
        Box body{b.x + b.w * 0.1, b.y + b.h * 0.4, b.w * 0.8, b.h * 0.58};
        Box neck{b.x + b.w * 0.36, b.y + b.h * 0.06, b.w * 0.28, b.h * 0.4};
        return InRoundRect(x, y, body, b.w * 0.2) || InRoundRect(x, y, neck, b.w * 0.06);
    };
    c.DrawShape(inside, liquid, kOutline, 2);
    c.FillRect(static_cast<int>(b.x + b.w * 0.34), static_cast<int>(b.y + b.h * 0.02),
               static_cast<int>(b.w * 0.32), static_cast<int>(b.h * 0.06), MakeArgb(200, 60, 40));
}

// Sizes follow the box, with lower limits on some thin parts so that they survive in small
// pictures. The variant matters to the cherry alone, and an unknown kind draws nothing.
void DrawAddition(Canvas& c, const Box& b, const std::string& kind, const std::string& variant) {
    const double cx = b.cx(), cy = b.cy(), r = std::min(b.w, b.h) / 2;
    if (kind == "cherry") {
        Argb red = variant == "dark" ? MakeArgb(110, 0, 20) : MakeArgb(230, 20, 30);
        c.FillShape(
            [&](double x, double y) {
                // The stalk's middle shifts by 0.4 pixels for each pixel of height, so it leans
                // left going up: at its top, 0.9 r above the centre, it is 0.26 r left of it.
                return std::fabs(x - (cx + r * 0.1 + (y - cy) * 0.4)) < std::max(1.0, r * 0.08) &&
                       y < cy && y > cy - r * 0.9;
            },
            MakeArgb(40, 140, 40));
        c.DrawShape([&](double x,
                        double y) { return InEllipse(x, y, cx, cy + r * 0.3, r * 0.62, r * 0.62); },
                    red, kOutline, 1.2);
    } else if (kind == "lemon") {
        c.DrawShape([&](double x, double y) { return InEllipse(x, y, cx, cy, r * 0.95, r * 0.7); },
                    MakeArgb(250, 230, 40), MakeArgb(160, 140, 0), 1.5);
        for (int i = 0; i < 6; ++i) {
            double a = i * kPi / 3;
            c.FillShape(
                [&](double x, double y) {
                    double dx = x - cx, dy = y - cy;
                    double t = dx * std::cos(a) + dy * std::sin(a);
                    double n = -dx * std::sin(a) + dy * std::cos(a);
                    return t > 0 && t < r * 0.6 && std::fabs(n) < 0.8;
                },
                MakeArgb(255, 255, 200));
        }
    } else if (kind == "sesame") {
        for (int i = 0; i < 9; ++i) {
            // Looks scattered but uses no random numbers, so each run draws the same seeds. i * 37
            // % 9 is just i, stepping evenly from left to right, while i * 53 % 7 gives the
            // heights 0, 4, 1, 5, 2, 6, 3, 0, 4.
            double px = b.x + b.w * (0.15 + 0.7 * ((i * 37) % 9) / 8.0);
            double py = b.y + b.h * (0.2 + 0.6 * ((i * 53) % 7) / 6.0);
            c.DrawShape(
                [&](double x, double y) { return InEllipse(x, y, px, py, r * 0.26, r * 0.15); },
                MakeArgb(250, 236, 200), MakeArgb(110, 80, 40), 1.0);
        }
    } else if (kind == "strawberry") {
        Points berry = Scaled({{0.1, 0.3}, {0.9, 0.3}, {0.5, 0.98}}, b);
        // Triangle and flat ellipse are joined in one test, so the rounded top and the pointed
        // body share one outline.
        c.DrawShape(
            [&](double x, double y) {
                return InPolygon(x, y, berry) ||
                       InEllipse(x, y, cx, b.y + b.h * 0.36, b.w * 0.4, b.h * 0.14);
            },
            MakeArgb(235, 40, 60), kOutline, 1.2);
        auto leaves = StarPoints(cx, b.y + b.h * 0.22, r * 0.45, 5, 0.4);
        c.FillShape([&](double x, double y) { return InPolygon(x, y, leaves); },
                    MakeArgb(40, 160, 40));
        for (int i = 0; i < 5; ++i) {
            c.FillCircle(b.x + b.w * (0.35 + 0.08 * (i % 4)), b.y + b.h * (0.45 + 0.1 * (i % 3)),
                         std::max(0.6, r * 0.05), MakeArgb(255, 240, 120));
        }
    } else if (kind == "nut") {
        c.DrawShape([&](double x,
                        double y) { return InEllipse(x, y, cx, cy + r * 0.1, r * 0.75, r * 0.85); },
                    MakeArgb(160, 100, 50), kOutline, 1.5);
        c.FillShape([&](double x,
                        double y) { return InEllipse(x, y, cx, cy - r * 0.55, r * 0.6, r * 0.3); },
                    MakeArgb(100, 60, 30));
    } else if (kind == "parasol") {
        // The stick comes first, because the canopy drawn after it has to cover its upper end.
        c.FillShape(
            [&](double x, double y) {
                return std::fabs(x - cx) < std::max(1.0, r * 0.06) && y > cy - r * 0.2 &&
                       y < cy + r * 0.95;
            },
            MakeArgb(120, 80, 40));
        c.DrawShape([&](double x,
                        double y) { return y <= cy && InEllipse(x, y, cx, cy, r * 0.95, r * 0.8); },
                    MakeArgb(255, 110, 200), kOutline, 1.2);
    }
}

void DrawSpell(Canvas& c, const Box& b, const std::string& spell, int frame, int frameCount) {
    const double cx = b.cx(), cy = b.cy(), r = std::min(b.w, b.h) / 2;
    // Runs from 0 to just below 1, never reaching it, so a wave or orbit driven by it continues
    // smoothly from the last frame into the first. A single picture uses 0.
    const double phase = frameCount > 1 ? static_cast<double>(frame) / frameCount : 0.0;
    if (spell == "lighting") {
        if (frameCount > 1) {
            // The rainbow of the effect grows band by band.
            static const Argb kBands[] = {MakeArgb(230, 40, 40),  MakeArgb(250, 150, 30),
                                          MakeArgb(250, 230, 40), MakeArgb(60, 200, 60),
                                          MakeArgb(60, 120, 240), MakeArgb(150, 60, 220)};
            // Counting from frame + 1 makes the last frame full size: ten frames grow from 0.46 to
            // 1.
            const double grow = 0.4 + 0.6 * (frame + 1) / frameCount;
            for (int i = 0; i < 6; ++i) {
                // Bands are always 0.1 r thick, but their outer edges are only 0.1 r * grow apart.
                // While the rainbow is small they overlap, and each later band covers the inside
                // of the one before.
                double outer = r * grow * (1.0 - i * 0.1), inner = outer - r * 0.1;
                c.FillShape(
                    [&](double x, double y) {
                        // Distances are taken from the middle of the box's bottom edge, so the
                        // circles show as arches standing on it.
                        double d = std::hypot(x - cx, (y - b.y - b.h) * 1.0);
                        return y < b.y + b.h && d <= outer && d > inner;
                    },
                    kBands[i]);
            }
            return;
        }
        Points bolt = Scaled({{0.58, 0.0},
                              {0.2, 0.56},
                              {0.46, 0.56},
                              {0.34, 1.0},
                              {0.82, 0.4},
                              {0.54, 0.4},
                              {0.7, 0.0}},
                             b);
        c.DrawShape([&](double x, double y) { return InPolygon(x, y, bolt); },
                    MakeArgb(255, 225, 40), kOutline, 1.5);
    } else if (spell == "trembling") {
        // Three wavy lines in violet.
        for (int i = 0; i < 3; ++i) {
            double baseY = b.y + b.h * (0.25 + 0.25 * i);
            c.FillShape(
                [&](double x, double y) {
                    // Two full waves cross the box, and the phase moves them by one whole wave
                    // over the run, which closes the loop.
                    double wave =
                        std::sin((x - b.x) / b.w * 4 * kPi + phase * 2 * kPi) * b.h * 0.08;
                    return std::fabs(y - baseY - wave) < std::max(1.5, b.h * 0.05);
                },
                MakeArgb(170, 60, 230));
        }
    } else {  // sparkling
        // The effect is three small stars circling a third of a turn apart; the still picture is
        // one large star in the middle. An unknown spell name also comes here.
        const int stars = frameCount > 1 ? 3 : 1;
        for (int i = 0; i < stars; ++i) {
            double a = phase * 2 * kPi + i * 2 * kPi / 3;
            double sx = stars > 1 ? cx + std::cos(a) * r * 0.5 : cx;
            double sy = stars > 1 ? cy + std::sin(a) * r * 0.5 : cy;
            double sr = stars > 1 ? r * 0.45 : r;
            auto star = StarPoints(sx, sy, sr, 4, 0.25);
            c.DrawShape([&](double x, double y) { return InPolygon(x, y, star); },
                        MakeArgb(120, 240, 255), MakeArgb(20, 90, 140), 1.2);
        }
    }
}

void DrawCoin(Canvas& c, const Box& b, int frame, int frameCount) {
    // A turning coin: its width follows the frame.
    double squeeze = frameCount > 1 ? std::fabs(std::cos(kPi * frame / frameCount)) : 1.0;
    double rx = std::max(1.0, b.w / 2 * std::max(squeeze, 0.15)), ry = b.h / 2;
    c.DrawShape([&](double x, double y) { return InEllipse(x, y, b.cx(), b.cy(), rx, ry); },
                MakeArgb(250, 200, 40), MakeArgb(150, 100, 0), std::max(1.0, ry * 0.15));
}

// A goal's mark in the middle of a picture with room around it (it stands over the bar's
// socket): a star or a cup, silver at first and gold once reached, growing as the
// animation runs from the first picture to the last.
void DrawGoal(Canvas& c, const std::string& path, int frame, int frameCount) {
    // Divides by frameCount - 1, so the first picture is fully silver and the last fully gold,
    // unlike looping animations that stop one step short. A single picture stays silver.
    const double t = frameCount > 1 ? static_cast<double>(frame) / (frameCount - 1) : 0.0;
    const auto mix = [t](int a, int b) { return static_cast<int>(a + (b - a) * t); };
    const Argb colour = MakeArgb(mix(200, 250), mix(206, 196), mix(214, 30));
    const double cx = c.Width() / 2.0, cy = c.Height() / 2.0;
    const double r = std::min(c.Width(), c.Height()) * (0.24 + 0.06 * t);
    if (path.find("Cup") != std::string::npos) {
        const auto cup = [&](double x, double y) {
            // The bowl is the lower half of an ellipse, from 0.55 r above the middle to 0.40 r
            // below. Stem and foot overlap it and each other, so one outline goes round the whole
            // cup.
            const double dx = (x - cx) / r, dy = (y - (cy - r * 0.55)) / (r * 0.95);
            const bool bowl = dy >= 0 && dx * dx + dy * dy <= 1.0;
            const bool stem = std::abs(x - cx) <= r * 0.12 && y >= cy && y <= cy + r * 0.75;
            const bool foot = std::abs(x - cx) <= r * 0.5 && y >= cy + r * 0.7 && y <= cy + r;
            return bowl || stem || foot;
        };
        c.DrawShape(cup, colour, kOutline, 2);
    } else {
        auto star = StarPoints(cx, cy + r * 0.08, r * 1.05, 5, 0.48);
        c.DrawShape([&](double x, double y) { return InPolygon(x, y, star); }, colour, kOutline, 2);
    }
}

void DrawMask(Canvas& c, const std::string& path) {
    const Box b = Inset(c.Width(), c.Height(), 1);
    // The whole picture is filled black first, then the chosen shape is laid over it in white.
    c.FillRect(0, 0, c.Width(), c.Height(), MakeArgb(0, 0, 0));
    if (path.find("Clock") != std::string::npos) {
        c.FillShape(
            [&](double x, double y) { return InEllipse(x, y, b.cx(), b.cy(), b.w / 2, b.h / 2); },
            MakeArgb(255, 255, 255));
    } else if (path.find("Glass") != std::string::npos) {
        // The same corners as the outer glass in DrawGlass; change both together, or the mask no
        // longer fits the glass.
        Points glass = Scaled({{0.08, 0.02}, {0.92, 0.02}, {0.78, 0.98}, {0.22, 0.98}}, b);
        c.FillShape([&](double x, double y) { return InPolygon(x, y, glass); },
                    MakeArgb(255, 255, 255));
    } else {
        c.FillShape(
            [&](double x, double y) { return InRoundRect(x, y, b, std::min(b.w, b.h) * 0.2); },
            MakeArgb(255, 255, 255));
    }
}

void DrawClock(Canvas& c, int frame, int frameCount) {
    const Box b = Inset(c.Width(), c.Height(), 1);
    c.FillRect(0, 0, c.Width(), c.Height(), MakeArgb(40, 40, 60));
    c.DrawShape(
        [&](double x, double y) { return InEllipse(x, y, b.cx(), b.cy(), b.w / 2, b.h / 2); },
        MakeArgb(240, 240, 220), MakeArgb(60, 60, 80), 2);
    // The used part of the time in red, the hand at its edge.
    const double used = frameCount > 1 ? static_cast<double>(frame) / (frameCount - 1) : 0.0;
    c.FillShape(
        [&](double x, double y) {
            // Swapping the arguments and negating y measures the angle clockwise from the top. The
            // left half comes out negative and gets a full turn added: nine o'clock is -90 degrees
            // and becomes 270, three quarters of the time.
            double a = std::atan2(x - b.cx(), -(y - b.cy()));
            if (a < 0) a += 2 * kPi;
            return a <= used * 2 * kPi && InEllipse(x, y, b.cx(), b.cy(), b.w / 2 - 3, b.h / 2 - 3);
        },
        MakeArgb(230, 70, 60, 200));
    const double a = used * 2 * kPi;
    // Draws the hand as a row of dots outwards from the centre. It uses the same angle as the red
    // part, so it sits on that part's leading edge.
    for (double t = 0; t < 1; t += 0.05) {
        c.FillCircle(b.cx() + std::sin(a) * t * b.w * 0.42, b.cy() - std::cos(a) * t * b.h * 0.42,
                     1.5, MakeArgb(20, 20, 20));
    }
}

void DrawBox(Canvas& c, const std::string& path, bool opaque) {
    // The folder gives the hue and the end of the name its state, so the states of one button stay
    // related.
    const Argb base = StateColour(path, FolderColour(path));
    if (opaque) {
        // A background: the whole picture, with a grid so that panning and scaling show.
        c.FillRect(0, 0, c.Width(), c.Height(), Shade(base, 0.75));
        for (int y = 0; y < c.Height(); y += 64)
            c.FillRect(0, y, c.Width(), 2, Shade(base, 0.55));
        for (int x = 0; x < c.Width(); x += 64)
            c.FillRect(x, 0, 2, c.Height(), Shade(base, 0.55));
        return;
    }
    const Box b = Inset(c.Width(), c.Height(), 0.5);
    const double radius = std::min(b.w, b.h) * 0.18;
    // The edge is 6 percent of the short side but stays between 1 and 4 pixels: a side of 50 gives
    // 3, and from about 67 up it remains 4.
    const double edge = std::clamp(std::min(b.w, b.h) * 0.06, 1.0, 4.0);
    // Rebuilds the colour with alpha 225, so that a panel lets a little of what lies behind it
    // through.
    c.DrawRoundRect(b.x, b.y, b.w, b.h, radius,
                    MakeArgb((base >> 16) & 0xFF, (base >> 8) & 0xFF, base & 0xFF, 225),
                    Shade(base, 0.45), edge);
}

// What changes from frame to frame: a marker on an ellipse inside the picture and a bar
// along the bottom.
void DrawProgress(Canvas& c, int frame, int frameCount) {
    // A still picture has nothing to tell apart, so it gets neither marker nor bar.
    if (frameCount <= 1) return;
    const double t = static_cast<double>(frame) / frameCount;
    const double r = std::clamp(std::min(c.Width(), c.Height()) * 0.07, 2.0, 10.0);
    // From the top, clear of the name in the middle.
    const double a = 2 * kPi * t - kPi / 2;
    // The marker's radius and one more pixel are taken off the ellipse, so the marker is not cut
    // at the picture's edge.
    const double cx = c.Width() / 2.0 + std::cos(a) * (c.Width() / 2.0 - r - 1);
    const double cy = c.Height() / 2.0 + std::sin(a) * (c.Height() / 2.0 - r - 1);
    c.DrawMarker(cx, cy, r);
    const int barHeight = std::max(2, c.Height() / 40);
    // Multiplies before dividing, so the last frame's bar spans the full width: over 200 pixels,
    // four frames give 50, 100, 150 and 200.
    c.FillRect(0, c.Height() - barHeight, c.Width() * (frame + 1) / frameCount, barHeight,
               MakeArgb(255, 255, 255, 200));
}

// The torn page of the spell puzzle: where each piece's top-left corner lies in the
// assembled sheet, row after row, as the puzzle lays them out.
struct PaperSheet {
    // corners must hold exactly columns * rows points, since PieceRect finds a corner at row *
    // columns + column.
    int columns;
    int rows;
    std::vector<std::pair<int, int>> corners;
};

const PaperSheet& Sheet(int spell) {
    static const PaperSheet kSheets[3] = {
        {4, 5, {{0, 0},     {96, 0},    {202, 0},  {306, 0},   {0, 111},   {97, 115}, {202, 113},
                {306, 116}, {0, 239},   {96, 243}, {202, 248}, {305, 251}, {0, 352},  {96, 355},
                {199, 355}, {304, 357}, {0, 472},  {98, 472},  {201, 473}, {303, 475}}},
        {4, 6, {{0, 0},     {96, 0},    {201, 0},   {303, 0},   {0, 89},    {93, 94},
                {201, 93},  {304, 94},  {0, 199},   {95, 199},  {202, 200}, {304, 200},
                {0, 293},   {95, 295},  {202, 295}, {303, 294}, {0, 393},   {95, 392},
                {200, 392}, {304, 391}, {0, 491},   {97, 495},  {200, 494}, {305, 494}}},
        {5, 6, {{0, 0},     {76, 0},    {155, 0},   {240, 0},   {325, 0},   {0, 95},
                {76, 96},   {157, 96},  {244, 95},  {326, 96},  {0, 195},   {76, 194},
                {158, 195}, {242, 193}, {323, 194}, {0, 293},   {74, 295},  {159, 293},
                {244, 294}, {324, 294}, {0, 394},   {75, 394},  {156, 394}, {241, 392},
                {323, 394}, {0, 493},   {74, 492},  {160, 493}, {242, 491}, {324, 491}}},
    };
    // The sheets are built on first use and only read afterwards, so all threads can share them. A
    // spell number out of range takes the nearest sheet.
    return kSheets[std::clamp(spell, 0, 2)];
}

// A piece reaches the next piece of its row and of its column; the last ones take the size
// of the piece before them.
void PieceRect(const PaperSheet& sheet, int piece, int& x, int& y, int& w, int& h) {
    const int count = static_cast<int>(sheet.corners.size());
    // A piece number beyond the sheet is drawn as the nearest existing piece instead of reading
    // outside the table.
    piece = std::clamp(piece, 0, count - 1);
    const int row = piece / sheet.columns, column = piece % sheet.columns;
    auto corner = [&](int r, int c) { return sheet.corners[r * sheet.columns + c]; };
    x = corner(row, column).first;
    y = corner(row, column).second;
    // The last column has no right neighbour, so it borrows the width of the column before it;
    // rows do the same below. Piece 3 of the first sheet starts at x 306 and takes 306 - 202 = 104
    // as its width, while its height is 116, down to the next row. A sheet therefore needs at
    // least two columns and two rows.
    const int c0 = column + 1 < sheet.columns ? column : column - 1;
    const int r0 = row + 1 < sheet.rows ? row : row - 1;
    w = corner(row, c0 + 1).first - corner(row, c0).first;
    h = corner(r0 + 1, column).second - corner(r0, column).second;
}

// Reads the first character after the colon as the spell's number: "paper:2" gives 2. Without one
// it is 0, and other characters are forced into 0 to 2.
int PaperSpell(const ResourceSpec& spec) {
    const std::string variant = Part(spec.look, 1);
    return variant.empty() ? 0 : std::clamp(variant[0] - '0', 0, 2);
}

}  // namespace

// Paper pieces differ in size, so theirs comes from the sheet with the frame as piece number; the
// width and height in the spec are ignored for them.
void PictureSize(const ResourceSpec& spec, int frame, int& width, int& height) {
    if (Part(spec.look, 0) != "paper") {
        width = spec.width;
        height = spec.height;
        return;
    }
    int x = 0, y = 0;
    PieceRect(Sheet(PaperSpell(spec)), frame, x, y, width, height);
}

Canvas PictureMaker::DrawPaper(const ResourceSpec& spec, int piece) const {
    const int spell = PaperSpell(spec);
    const PaperSheet& sheet = Sheet(spell);
    int sheetWidth = 0, sheetHeight = 0;
    // The page must reach as far as its farthest piece. Rows and columns are uneven, so each piece
    // is measured: the first sheet comes to 410 by 593.
    for (int i = 0; i < static_cast<int>(sheet.corners.size()); ++i) {
        int x, y, w, h;
        PieceRect(sheet, i, x, y, w, h);
        sheetWidth = std::max(sheetWidth, x + w);
        sheetHeight = std::max(sheetHeight, y + h);
    }
    // The whole page once per spell, then cut: a piece shows its part of one drawing, so
    // the assembled sheet reads as a page.
    if (paperSpell_ != spell) {
        // Kept in this maker until a piece of another spell is asked for, so drawing the pieces
        // spell by spell makes each page once.
        Canvas page(sheetWidth, sheetHeight, 0);
        page.FillRect(0, 0, sheetWidth, sheetHeight, MakeArgb(236, 222, 180));
        for (int y = 40; y < sheetHeight; y += 40)
            page.FillRect(24, y, sheetWidth - 48, 2, MakeArgb(170, 150, 110));
        const double cx = sheetWidth / 2.0, cy = sheetHeight / 2.0;
        const double r = std::min(sheetWidth, sheetHeight) * 0.4;
        static const Argb kInks[3] = {MakeArgb(200, 150, 20), MakeArgb(150, 60, 210),
                                      MakeArgb(40, 150, 200)};
        page.FillShape(
            [&](double x, double y) {
                const double d = std::hypot(x - cx, y - cy);
                return d <= r && d >= r - 10;
            },
            kInks[spell]);
        // The box's corners stay within the ring: on the first sheet r is 164, the corners lie 139
        // from the centre and the ring's inner edge 154.
        const Box rune{cx - r * 0.6, cy - r * 0.6, r * 1.2, r * 1.2};
        DrawSpell(page, rune,
                  spell == 0   ? "lighting"
                  : spell == 1 ? "trembling"
                               : "sparkling",
                  0, 1);
        // A heading in the spell's ink, as a hand would write it across the top.
        const double left = sheetWidth * 0.28, right = sheetWidth * 0.72;
        page.FillShape(
            [&](double x, double y) {
                // A stroke about 4 pixels thick that swings 4 pixels up and down around y 20, over
                // the middle 44 percent of the width.
                return x >= left && x <= right && std::abs(y - 20 - 4 * std::sin(x / 7.0)) < 2.2;
            },
            kInks[spell]);
        if (labels_)
            DrawLabel(page, "Spell page " + std::to_string(spell + 1), 0, 0, sheetWidth, 40);
        // Calls Draw again for a still picture while the page is half made. The rune's look must
        // not itself be "paper", or it would come straight back here.
        InkPageRune(page, Draw(PageRuneSpec(spell), 0, 1));  // where the rune will rise
        // The page and its number are stored together at the end, after the nested Draw, so the
        // number never stands for an unfinished page.
        paperPage_ = std::move(page);
        paperSpell_ = spell;
    }
    int x, y, w, h;
    // From here the page is only copied from. Neighbouring pieces take their pixels from the same
    // drawing, so lines run on across the cuts.
    PieceRect(sheet, piece, x, y, w, h);
    Canvas c(w, h, 0);
    for (int yy = 0; yy < h; ++yy) {
        for (int xx = 0; xx < w; ++xx) {
            const int px = x + xx, py = y + yy;
            if (px < paperPage_.Width() && py < paperPage_.Height())
                c.FillRect(xx, yy, 1, 1, paperPage_.Pixel(px, py));
        }
    }
    // A torn edge; the piece's number only for debugging.
    const Argb edge = MakeArgb(140, 110, 70);
    // Lines one pixel wide are drawn over the copied pixels, along each side of the piece.
    c.FillRect(0, 0, w, 1, edge);
    c.FillRect(0, h - 1, w, 1, edge);
    c.FillRect(0, 0, 1, h, edge);
    c.FillRect(w - 1, 0, 1, h, edge);
    if (labels_) DrawLabel(c, std::to_string(piece), 3, 3, 30, 16);
    return c;
}

// The 32-bit FNV-1a hash. std::hash may differ between libraries, which would change the colours
// from one build to the next. Bytes are taken as unsigned, so the result does not depend on the
// sign of char, and the multiplication wraps by design.
std::uint32_t StableHash(const std::string& text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char ch : text) {
        h ^= ch;
        h *= 16777619u;
    }
    return h;
}

PictureMaker::PictureMaker(const std::filesystem::path& fontFile, bool labels) : labels_(labels) {
    // Several makers live in one process, so the library is initialised only if it is not yet
    // running.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error_ = std::string("TTF_Init: ") + TTF_GetError();
        return;
    }
    for (std::size_t i = 0; i < kSizes.size(); ++i) {
        // Each size is opened twice because the outline is a setting of the font object: one copy
        // stays plain for the letters, the other gets a one-pixel outline for their border.
        fonts_[i] = TTF_OpenFont(fontFile.c_str(), kSizes[i]);
        outlines_[i] = TTF_OpenFont(fontFile.c_str(), kSizes[i]);
        // Failure is kept in error_ and not thrown; the caller must ask IsReady before drawing.
        // Fonts opened so far stay open until the destructor.
        if (!fonts_[i] || !outlines_[i]) {
            error_ = "cannot open the font " + fontFile.string() + ": " + TTF_GetError();
            return;
        }
        TTF_SetFontHinting(fonts_[i], TTF_HINTING_LIGHT);
        TTF_SetFontHinting(outlines_[i], TTF_HINTING_LIGHT);
        TTF_SetFontOutline(outlines_[i], 1);
    }
}

PictureMaker::~PictureMaker() {
    for (std::size_t i = 0; i < kSizes.size(); ++i) {
        // After a failed constructor some slots hold no font, hence the test for each.
        if (fonts_[i]) TTF_CloseFont(fonts_[i]);
        if (outlines_[i]) TTF_CloseFont(outlines_[i]);
    }
}

// Overwrites error in either case: on success it becomes empty.
bool PictureMaker::IsReady(std::string& error) const {
    error = error_;
    return error_.empty();
}

void PictureMaker::DrawLabel(Canvas& canvas, const std::string& text, int x, int y, int w, int h,
                             int largest) const {
    if (!error_.empty() || text.empty()) return;
    // Goes from the largest size to the smallest and stops at the first that fits, so kSizes must
    // be in rising order. The test happens before the decrement, which lets the unsigned index end
    // after 0 without wrapping. If no size fits, nothing is drawn.
    for (std::size_t i = kSizes.size(); i-- > 0;) {
        if (kSizes[i] > largest) continue;
        int tw = 0, th = 0;
        // Measured with the outlined font, the larger of the two, so the border fits inside the
        // area as well.
        if (TTF_SizeUTF8(outlines_[i], text.c_str(), &tw, &th) != 0) continue;
        if (tw > w || th > h) continue;
        if (kSizes[i] < 11 && (w < 30 || h < 12)) return;  // too small to read: leave it bare
        // Solid (not smoothed) letters: crisp at these sizes and far smaller once compressed.
        SDL_Surface* back =
            TTF_RenderUTF8_Solid(outlines_[i], text.c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Surface* front = TTF_RenderUTF8_Solid(fonts_[i], text.c_str(), SDL_Color{0, 0, 0, 255});
        const int left = x + (w - tw) / 2, top = y + (h - th) / 2;
        canvas.Blend(back, left, top);
        // The outlined text is one pixel larger on each side, so the plain letters go one pixel in
        // to sit centred on it: black on a white border, readable on any colour.
        canvas.Blend(front, left + 1, top + 1);
        SDL_FreeSurface(back);
        SDL_FreeSurface(front);
        return;
    }
}

Canvas PictureMaker::Draw(const ResourceSpec& spec, int frame, int frameCount) const {
    // Must come first: for paper the frame is a piece number and the size comes from the sheet, so
    // the code below, which uses the spec's size, does not suit it.
    if (Part(spec.look, 0) == "paper") return DrawPaper(spec, frame);
    if (IsKitchenLook(spec.look)) return DrawKitchenPicture(spec, frame, frameCount);
    {
        // This drawer gets a canvas of its own, thrown away if it declines, so nothing it may have
        // drawn shows under a later look.
        Canvas figure(spec.width, spec.height, 0);
        if (DrawCustomerLook(figure, spec.look, spec.path, frame, frameCount)) return figure;
    }
    // The 0 by 0 canvas is only a slot for the result; a drawer that returns true has put its
    // picture there. As the first to accept wins, a new look must not match a drawer that stands
    // earlier in this order.
    if (Canvas map(0, 0); DrawMapPicture(spec, frame, frameCount, map)) return map;
    if (Canvas spell(0, 0); DrawSpellPuzzlePicture(spec, frame, frameCount, spell)) return spell;
    if (Canvas story(0, 0); DrawStoryPicture(spec, frame, frameCount, story)) return story;
    if (Canvas menu(0, 0); DrawMenuPicture(spec, frame, frameCount, menu)) return menu;
    if (Canvas tip(0, 0); DrawTutorialPicture(spec, tip)) return tip;
    if (Canvas lessonPic(0, 0); DrawLessonPicture(spec, frame, frameCount, lessonPic))
        return lessonPic;
    if (Canvas panel(0, 0); DrawPanelPicture(spec, frame, frameCount, panel)) return panel;
    // Lets the shop show other entries inside its own pictures: each is drawn by this same method
    // as a still.
    const LookDrawer drawLook = [this](const ResourceSpec& item) { return Draw(item, 0, 1); };
    if (Canvas shop(0, 0); DrawShopPicture(spec, frame, frameCount, drawLook, shop)) return shop;
    if (Canvas cups(0, 0); DrawCupsPicture(spec, frame, frameCount, cups)) return cups;
    const bool opaque = spec.kind == EntryKind::Opaque || spec.kind == EntryKind::ListOpaque;
    Canvas c(spec.width, spec.height, 0);
    // These two draw straight onto c, which the looks below go on using, so they have to decline
    // before drawing anything.
    if (DrawMachinePicture(c, spec, frame, frameCount)) return c;
    if (DrawCounterPicture(c, spec, frame, frameCount)) return c;
    // "bare:LOOK" draws LOOK without the name: pictures the player sees in the kitchen;
    // "halo:SPELL" the same over a glowing halo.
    const bool halo = spec.look.rfind("halo:", 0) == 0;
    // rfind from position 0 tests the start of the string. Both prefixes are five characters long,
    // so one substr(5) removes either: "bare:ring:choco" becomes "ring:choco", kind "ring" and
    // variant "choco".
    const bool bare = halo || spec.look.rfind("bare:", 0) == 0;
    const std::string look = bare ? spec.look.substr(5) : spec.look;
    // Drawn before the look itself, so that the glow lies beneath it.
    if (halo) DrawRuneHalo(c, look);
    const std::string kind = Part(look, 0), variant = Part(look, 1);
    const Box inner =
        Inset(spec.width, spec.height, std::max(1.0, std::min(spec.width, spec.height) * 0.06));
    bool label = !bare && labels_;
    // Branches that return are finished pictures. The ones that fall through to the end get the
    // progress marks when animated, and the name where label still allows it.
    if (kind == "fill") {
        c.FillRect(0, 0, spec.width, spec.height,
                   variant == "white" ? MakeArgb(255, 255, 255) : MakeArgb(0, 0, 0));
        return c;
    } else if (kind == "location") {
        DrawLocationPicture(c, spec.path, frame, frameCount);
        return c;
    } else if (kind == "mask") {
        DrawMask(c, spec.path);
        return c;
    } else if (kind == "clock") {
        DrawClock(c, frame, frameCount);
        return c;
    } else if (kind == "goal") {
        DrawGoal(c, spec.path, frame, frameCount);
        return c;
    } else if (kind == "ring" || kind == "star" || kind == "wave") {
        // An animated cake shows its glaze being poured, except for dough, which has none, and
        // burnt, which is a state of the whole cake.
        const bool pouring = frameCount > 1 && variant != "dough" && variant != "burnt";
        DrawCake(c, inner, kind, variant, frame, frameCount, pouring);
    } else if (kind == "machine") {
        DrawBox(c, spec.path, false);
        Box drop{inner.x + inner.w * 0.2, inner.y + inner.h * 0.25, inner.w * 0.6, inner.w * 0.6};
        c.DrawShape(
            [&](double x, double y) {
                return InEllipse(x, y, drop.cx(), drop.cy(), drop.w / 2, drop.h / 2);
            },
            GlazeColour(variant), kOutline, 1.5);
    } else if (kind == "glass") {
        double level = variant == "empty" ? 0.0 : 0.75;
        // An animation fills the glass from frame to frame and overrides the still level: with
        // five frames the first is at 0.2 and the last at 1.
        if (frameCount > 1) level = static_cast<double>(frame + 1) / frameCount;
        DrawGlass(c, inner, LiquidColour(variant), level);
    } else if (kind == "bottle") {
        DrawBottle(c, inner, LiquidColour(variant));
    } else if (kind == "cherry" || kind == "lemon" || kind == "sesame" || kind == "strawberry" ||
               kind == "nut" || kind == "parasol") {
        DrawAddition(c, inner, kind, variant);
    } else if (kind == "lighting" || kind == "trembling" || kind == "sparkling") {
        DrawSpell(c, inner, kind, frame, frameCount);
    } else if (kind == "coin") {
        DrawCoin(c, inner, frame, frameCount);
        label = false;
    } else if (kind == "plain") {
        // A piece the scene stretches along its short side: even that way, edged along the
        // long sides, no name.
        const Argb base = FolderColour(spec.path);
        c.FillRect(0, 0, spec.width, spec.height, Shade(base, 0.9));
        // A picture at least as wide as it is high gets a strip at its left and right ends, so
        // each column is one colour and stretching it vertically changes nothing. A tall one is
        // treated the same way turned round. The strip is a fortieth of the length, within 1 to 4
        // pixels: 120 gives 3.
        if (spec.width >= spec.height) {
            const int edge = std::clamp(spec.width / 40, 1, 4);
            c.FillRect(0, 0, edge, spec.height, Shade(base, 0.45));
            c.FillRect(spec.width - edge, 0, edge, spec.height, Shade(base, 0.45));
        } else {
            const int edge = std::clamp(spec.height / 40, 1, 4);
            c.FillRect(0, 0, spec.width, edge, Shade(base, 0.45));
            c.FillRect(0, spec.height - edge, spec.width, edge, Shade(base, 0.45));
        }
        return c;
    } else if (kind == "level") {
        // A level of the map: a medal in the colour of its result, a star on spell levels,
        // the button state in its brightness.
        const bool gold = spec.path.find("Gold") != std::string::npos;
        const bool silver = spec.path.find("Silver") != std::string::npos;
        // Gold is tested before silver, and a path with neither gets the bronze tone. StateColour
        // then changes the medal by the name's ending, so a disabled one is grey whatever its
        // result.
        const Argb medal = StateColour(spec.path, gold     ? MakeArgb(250, 196, 30)
                                                  : silver ? MakeArgb(200, 206, 214)
                                                           : MakeArgb(150, 100, 60));
        const double r = std::min(inner.w, inner.h) / 2;
        c.DrawShape(
            [&](double x, double y) { return InEllipse(x, y, inner.cx(), inner.cy(), r, r); },
            medal, kOutline, 2);
        if (spec.path.find("Spell") != std::string::npos) {
            auto star = StarPoints(inner.cx(), inner.cy(), r * 0.6, 5, 0.45);
            c.DrawShape([&](double x, double y) { return InPolygon(x, y, star); },
                        MakeArgb(170, 60, 230), kOutline, 1);
        }
        return c;
    } else if (kind == "digit") {
        // The digit to show is the last character of the path, so such an entry's name must end in
        // it.
        DrawLabel(c, spec.path.substr(spec.path.size() - 1), 0, 0, spec.width, spec.height);
        return c;
    } else {
        // Every frame of a list shares its panel: draw it once.
        if (cachedPath_ != spec.path || cachedBase_.Width() != spec.width ||
            cachedBase_.Height() != spec.height) {
            // The path and both sizes make up the key. The path alone would not do if two entries
            // shared it at different sizes.
            cachedBase_ = Canvas(spec.width, spec.height, 0);
            DrawBox(cachedBase_, spec.path, opaque);
            cachedPath_ = spec.path;
        }
        // Copies the panel, so the marker and name added below stay out of the cached one.
        c = cachedBase_;
    }
    DrawProgress(c, frame, frameCount);
    if (label) {
        // Big pictures (backgrounds, panels) have room for the whole path.
        std::string name = spec.width >= 480 && spec.height >= 120
                               ? spec.path.substr(1)
                               : ShortName(spec.path, spec.width >= 140 && spec.height >= 40);
        // Adds the frame number, so that single frames can be told apart on screen.
        if (frameCount > 1) name += " " + std::to_string(frame);
        // The height of the strip the name may fill: a third of the picture but at least 40
        // pixels, and never more than the picture. Heights of 300, 60 and 20 give 100, 40 and 20.
        const int band =
            std::min(spec.height, std::max(spec.height / 3, std::min(40, spec.height)));
        // Frames of an animation carry their name smaller: the letters are most of what
        // their pictures store, and there are thousands of frames.
        const int largest = frameCount > 1 ? kFrameLabelSize : kSizes.back();
        // Panel pictures are recognised by folder and buttons by the ending of their name; both
        // use the short name without the frame number.
        if (IsButtonState(spec.path) || spec.path.rfind("/BottomPanel/", 0) == 0) {
            // The game writes its caption over a button, and its values along the bar: the
            // name keeps to a corner.
            DrawLabel(c, ShortName(spec.path, false), 3, 1, spec.width / 2, 16, 11);
        } else if (opaque && spec.height >= 240) {
            // A background keeps its middle free for what the scene draws over it, and its
            // name stays inside the narrow screen too.
            DrawLabel(c, name, 2, spec.height * 7 / 8 - 44, spec.width - 4, 44, largest);
        } else {
            DrawLabel(c, name, 2, (spec.height - band) / 2, spec.width - 4, band, largest);
        }
    }
    return c;
}

bool EncodePng(SDL_Surface* surface, PackBytes& png, std::string& error) {
    // Accepts a null surface, so MakePng can pass on the canvas's result unchecked and SDL's own
    // message is kept.
    if (!surface) {
        error = std::string("cannot make a surface: ") + SDL_GetError();
        return false;
    }
    // SDL has no growing memory stream: write to a vector through callbacks.
    struct Sink {
        PackBytes* bytes;
        std::size_t position = 0;
    };
    // Lives on the stack and is used by the callbacks below, so the stream must be closed before
    // this function returns.
    Sink sink{&png};
    png.clear();
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = std::string("SDL_AllocRW: ") + SDL_GetError();
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    rw->size = [](SDL_RWops* ops) -> Sint64 {
        return static_cast<Sint64>(static_cast<Sink*>(ops->hidden.unknown.data1)->bytes->size());
    };
    // May move past the end without growing the vector; the next write does that. A target before
    // the start is refused and leaves the position unchanged.
    rw->seek = [](SDL_RWops* ops, Sint64 offset, int whence) -> Sint64 {
        Sink* s = static_cast<Sink*>(ops->hidden.unknown.data1);
        Sint64 base = whence == RW_SEEK_SET   ? 0
                      : whence == RW_SEEK_CUR ? static_cast<Sint64>(s->position)
                                              : static_cast<Sint64>(s->bytes->size());
        if (base + offset < 0) return -1;
        s->position = static_cast<std::size_t>(base + offset);
        return static_cast<Sint64>(s->position);
    };
    // The stream is write-only: a read reports that nothing was read.
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ops, const void* data, size_t size, size_t count) -> size_t {
        Sink* s = static_cast<Sink*>(ops->hidden.unknown.data1);
        const std::size_t n = size * count;
        // Grows only by what is needed, so going back to overwrite earlier bytes keeps the later
        // ones. At position 10 of 12 bytes, writing 4 extends the vector to 14.
        if (s->position + n > s->bytes->size()) s->bytes->resize(s->position + n);
        std::copy_n(static_cast<const std::uint8_t*>(data), n, s->bytes->data() + s->position);
        s->position += n;
        // SDL expects the number of objects written, not bytes; a smaller number would mean
        // failure.
        return count;
    };
    // Frees the stream object alone; the bytes belong to the caller's vector.
    rw->close = [](SDL_RWops* ops) -> int {
        SDL_FreeRW(ops);
        return 0;
    };
    // The last argument makes SDL_image close the stream, also on failure, so freeing rw here
    // would free it twice.
    const int result = IMG_SavePNG_RW(surface, rw, 1);
    // An empty result counts as failure even if the call reports success, so no empty picture gets
    // into a pack.
    if (result != 0 || png.empty()) {
        error = std::string("IMG_SavePNG_RW: ") + IMG_GetError();
        return false;
    }
    return true;
}

bool PictureMaker::MakePng(const ResourceSpec& spec, int frame, int frameCount, PackBytes& png,
                           std::string& error) const {
    const bool opaque = spec.kind == EntryKind::Opaque || spec.kind == EntryKind::ListOpaque;
    Canvas canvas = Draw(spec, frame, frameCount);
    // The menu's scenes are few but full-screen, with skies and shading: a fuller palette.
    const std::size_t colours = spec.look.rfind("menu:", 0) == 0 ? 256 : 64;
    // The opaque flag comes from the entry's kind, the same test that gives its type in the pack,
    // so the two agree. The colour limit keeps the packs small.
    SDL_Surface* surface = canvas.ToSurface(opaque, colours);
    const bool ok = EncodePng(surface, png, error);
    // The surface belongs to this method, whether or not the encoding worked.
    if (surface) SDL_FreeSurface(surface);
    // Names the entry in the message. This also makes the text non-empty on any failure, which
    // GenerateContent relies on to find failed units.
    if (!ok) error = spec.path + ": " + error;
    return ok;
}
