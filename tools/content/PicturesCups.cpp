/*
 * Paints trophy cups and the gallery wall behind them from shape formulas, with no stored images.
 * A look string is split at its colons and leads either to the wall with its empty stands or to
 * one of twelve cups. For a cup, each pixel is sampled at four points, which are mapped into a
 * unit square and sorted into nothing, metal or emblem. Lighting, the dark outline and the
 * sweeping gleam are then worked out per sample. Wall and small cups share one size factor, so a
 * cup's foot lands on its cushion.
 */
#include "tools/content/PicturesCups.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

enum class Shape { Classic, Goblet, Vase };
// Each value needs its own case in InEmblem; one without a case falls through to false there, and
// the cup shows plain metal.
enum class Emblem {
    Star1,
    Star2,
    Star3,
    Bolt,
    Cake,
    Flame,
    SixDots,
    Gear,
    Ghost,
    Coin,
    Crown,
    Heart
};

// Channels run 0..255. DrawCup also reads them to choose the emblem's colour, so a changed metal
// can switch its emblem between yellow and dark red.
struct Metal {
    int r, g, b;
};
constexpr Metal kGold{232, 182, 52};
constexpr Metal kSilver{196, 202, 214};
constexpr Metal kBronze{196, 118, 58};
constexpr Metal kRuby{196, 36, 58};
constexpr Metal kEmerald{38, 164, 92};
constexpr Metal kSapphire{48, 96, 206};

struct CupLook {
    Shape shape;
    Metal metal;
    Emblem emblem;
};

// Cups 0-2 are the three locations' gold cups, told apart by their stars.
constexpr std::array<CupLook, 12> kCups = {{
    {Shape::Classic, kGold, Emblem::Star1},
    {Shape::Goblet, kGold, Emblem::Star2},
    {Shape::Vase, kGold, Emblem::Star3},
    {Shape::Goblet, kSilver, Emblem::Bolt},
    {Shape::Classic, kRuby, Emblem::Cake},
    {Shape::Vase, kEmerald, Emblem::Flame},
    {Shape::Goblet, kEmerald, Emblem::SixDots},
    {Shape::Classic, kSapphire, Emblem::Gear},
    {Shape::Vase, kSilver, Emblem::Ghost},
    {Shape::Classic, kBronze, Emblem::Coin},
    {Shape::Goblet, kSapphire, Emblem::Crown},
    {Shape::Vase, kRuby, Emblem::Heart},
}};

struct Pt {
    double x, y;
};

// Even-odd rule: each edge crossed by a ray running to the right flips the answer. A horizontal
// edge fails the first test, so the division never meets a zero height. An empty polygon gives
// false, as the loop does not run.
bool InPolygon(const std::vector<Pt>& poly, double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        if ((poly[i].y > y) != (poly[j].y > y) &&
            x < (poly[j].x - poly[i].x) * (y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    }
    return in;
}

// Five rays, because |cos(2.5a)| peaks every 72 degrees; the radius swings between 0.42 in the
// notches and 1.0 at the tips. With y down, straight up is atan2 = -pi/2, so adding pi/2 makes a =
// 0 there and one ray points up.
bool InStar(double x, double y) {
    const double r = std::hypot(x, y);
    const double a = std::atan2(y, x) + kPi / 2;
    return r < 0.42 + 0.58 * std::pow(std::abs(std::cos(2.5 * a)), 4);
}

// The emblem in its own square, (-1..1) both ways, y down.
bool InEmblem(Emblem emblem, double x, double y) {
    const double r = std::hypot(x, y);
    switch (emblem) {
        case Emblem::Star1:
            return InStar(x, y);
        case Emblem::Star2:
            // Multiplying the coordinates by 1.8 shrinks the star to 1/1.8 of its size; the shift
            // is made first, so the centres lie at x = -0.55 and 0.55.
            return InStar((x + 0.55) * 1.8, y * 1.8) || InStar((x - 0.55) * 1.8, y * 1.8);
        case Emblem::Star3:
            return InStar((x + 0.7) * 2.2, (y + 0.1) * 2.2) || InStar(x * 2.2, (y + 0.3) * 2.2) ||
                   InStar((x - 0.7) * 2.2, (y + 0.1) * 2.2);
        case Emblem::Bolt: {
            static const std::vector<Pt> bolt = {{0.2, -1}, {-0.55, 0.15}, {-0.05, 0.15},
                                                 {-0.3, 1}, {0.55, -0.2},  {0.05, -0.2},
                                                 {0.35, -1}};
            return InPolygon(bolt, x, y);
        }
        case Emblem::Cake:
            return (std::abs(x) < 0.9 && y > 0.25 && y < 0.85) ||
                   (std::abs(x) < 0.6 && y > -0.25 && y <= 0.25) ||
                   (std::abs(x) < 0.32 && y > -0.7 && y <= -0.25) ||
                   (std::abs(x) < 0.06 && y > -1 && y <= -0.7);
        case Emblem::Flame: {
            const double t = (y + 1) / 2;  // 0 at the tip, 1 at the bottom
            // Must come before the powers below, which have no real value for a negative t.
            if (t < 0 || t > 1) return false;
            const double half = 0.85 * std::sin(kPi * std::pow(t, 0.8)) * std::sqrt(t);
            return std::abs(x + 0.15 * std::sin(3 * y)) < half;
        }
        case Emblem::SixDots:
            for (int i = 0; i < 6; ++i) {
                const double a = i * kPi / 3;
                // Neighbouring centres are 0.68 apart and two radii make 0.54, so the dots stay
                // separate; the outermost reach is 0.68 + 0.27 = 0.95, inside the square.
                if (std::hypot(x - 0.68 * std::cos(a), y - 0.68 * std::sin(a)) < 0.27) return true;
            }
            return false;
        case Emblem::Gear: {
            const double a = std::atan2(y, x);
            // cos(8a) is positive on eight arcs of the circle, which become the teeth.
            const double outer = std::cos(8 * a) > 0 ? 1.0 : 0.78;
            return r < outer && r > 0.32;
        }
        case Emblem::Ghost: {
            // The eyes are holes, so they are tested before the body that would cover them.
            if (std::hypot(x + 0.28, y + 0.2) < 0.15 || std::hypot(x - 0.28, y + 0.2) < 0.15)
                return false;
            // The dome's radius equals the half width of the body below, so the two meet at y =
            // -0.1 without a step.
            if (y < -0.1) return std::hypot(x, y + 0.1) < 0.75;
            return std::abs(x) < 0.75 && y < 0.8 - 0.22 * std::abs(std::sin(x * 6.3));
        }
        case Emblem::Coin:
            return (r < 1 && r > 0.74) || (r < 0.58 && !(std::abs(x) < 0.12 && std::abs(y) < 0.4));
        case Emblem::Crown: {
            static const std::vector<Pt> crown = {{-1, 0.7}, {1, 0.7},     {1, -0.6}, {0.5, 0.05},
                                                  {0, -0.9}, {-0.5, 0.05}, {-1, -0.6}};
            return InPolygon(crown, x, y);
        }
        case Emblem::Heart: {
            // The curve has its lobes at positive y, while the emblem's y grows downward, hence
            // the minus sign.
            const double hx = x * 1.15, hy = -y * 1.15 + 0.15;
            const double q = hx * hx + hy * hy - 1;
            return q * q * q - hx * hx * hy * hy * hy <= 0;
        }
    }
    return false;
}

struct Bowl {
    double top, bottom;
    // Half the bowl's width at height v, or -1 outside top..bottom. Zero is a real width (the
    // Classic bowl closes to a point at t = 1), so callers must test for >= 0. The Vase starts at
    // 0.19, bulges to about 0.27 halfway down and ends near 0.086.
    double HalfWidth(Shape shape, double v) const {
        const double t = (v - top) / (bottom - top);
        if (t < 0 || t > 1) return -1;
        switch (shape) {
            case Shape::Classic:
                return 0.30 * std::sqrt(std::max(0.0, 1 - t * t));
            case Shape::Goblet:
                return 0.30 * (1 - std::pow(t, 1.6)) + 0.03;
            case Shape::Vase:
                return (0.19 + 0.09 * std::sin(kPi * t)) * (1 - 0.55 * std::pow(t, 4));
        }
        return -1;
    }
};

Bowl BowlOf(Shape shape) {
    switch (shape) {
        case Shape::Classic:
            return {0.14, 0.60};
        case Shape::Goblet:
            return {0.12, 0.58};
        case Shape::Vase:
            return {0.10, 0.60};
    }
    return {0.14, 0.60};
}

// Which part of the cup a point in the unit square lies on: 0 none, 1 metal, 2 emblem.
int PartAt(const CupLook& cup, double u, double v) {
    // The bowl is tested first, so it wins over the handles and stem that run behind it, and the
    // emblem is clipped to its outline.
    const Bowl bowl = BowlOf(cup.shape);
    const double dx = std::abs(u - 0.5);
    const double half = bowl.HalfWidth(cup.shape, v);
    if (half >= 0 && dx <= half) {
        const double size = cup.shape == Shape::Vase ? 0.12 : 0.11;
        const double ey = bowl.top + 0.17;
        // Maps the point into the emblem's -1..1 square. For a Goblet the centre is at v = 0.12 +
        // 0.17 = 0.29 and the size 0.11, so the emblem spans v 0.18 to 0.40.
        if (InEmblem(cup.emblem, (u - 0.5) / size, (v - ey) / size)) return 2;
        return 1;
    }
    // The rim.
    const double rimHalf = bowl.HalfWidth(cup.shape, bowl.top) + 0.025;
    if (std::abs(v - bowl.top) < 0.025 && dx < rimHalf) return 1;
    // Handles: rings on either side, the inner half hidden by the bowl.
    if (cup.shape != Shape::Goblet) {
        const double hx = cup.shape == Shape::Classic ? 0.29 : 0.24;
        const double hy = cup.shape == Shape::Classic ? 0.30 : 0.28;
        const double hr = cup.shape == Shape::Classic ? 0.10 : 0.085;
        // dx is the distance from the middle axis, so one ring test serves both handles.
        const double d = std::hypot(dx - hx, v - hy);
        if (d < hr && d > hr - 0.035 && dx > hx - 0.02) return 1;
    }
    // The stem with its knot, the collar and the foot.
    if (v > bowl.bottom - 0.02 && v < 0.84 && dx < 0.045) return 1;
    if (std::hypot(dx, (v - 0.72) * 1.4) < 0.065) return 1;
    if (v >= 0.83 && v < 0.87 && dx < 0.14) return 1;
    // The foot widens from 0.17 to 0.25 and ends at v = 0.95; DrawGallery places its cushions by
    // that number, so the two must change together.
    if (v >= 0.87 && v < 0.95 && dx < 0.17 + (v - 0.87) * 1.0) return 1;
    return 0;
}

Argb MetalColour(const Metal& m, double factor) {
    return Shade(MakeArgb(m.r, m.g, m.b), factor);
}

int Clamp255(double value) {
    return static_cast<int>(std::clamp(value, 0.0, 255.0));
}

// The share of a small picture the cup takes, from its top: the gallery's stand under it
// stays inside the picture's square, as the lowest places leave no room below it.
constexpr double kSmallCupShare = 0.8;

// One cup over a transparent square; `gleam` (0..1) places the sweeping light, below 0 none.
// A small cup is drawn smaller, at the top of its square, over where its stand goes.
Canvas DrawCup(int k, int width, int height, double gleam, bool small) {
    // No range check here: k must be 0..11, which DrawCupsPicture ensures.
    const CupLook& cup = kCups[static_cast<std::size_t>(k)];
    Canvas c(width, height, 0);
    const double size = std::min(width, height) * (small ? kSmallCupShare : 1.0);
    const double ox = (width - size) / 2, oy = small ? 0.0 : (height - size) / 2;
    const double edge = 1.6 / size;  // the dark rim, in unit lengths
    // True for ruby, emerald and sapphire, which have red or green below 100; these get a yellow
    // emblem, while gold, silver and bronze get a dark red one.
    const bool gem = cup.metal.r != cup.metal.g && (cup.metal.r < 100 || cup.metal.g < 100);
    const Argb emblemColour = gem ? MakeArgb(250, 214, 90) : MakeArgb(150, 26, 40);
    static const double kOffsets[4][2] = {{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double r = 0, g = 0, b = 0;
            int hits = 0;
            for (const auto& o : kOffsets) {
                const double u = (x + o[0] - ox) / size, v = (y + o[1] - oy) / size;
                const int part = PartAt(cup, u, v);
                if (part == 0) continue;
                ++hits;
                // A sample on the cup belongs to the outline if a step of 1.6 pixels left, right,
                // up or down leaves the cup. Emblem borders get no outline, since both sides count
                // as cup.
                const bool rim = PartAt(cup, u - edge, v) == 0 || PartAt(cup, u + edge, v) == 0 ||
                                 PartAt(cup, u, v - edge) == 0 || PartAt(cup, u, v + edge) == 0;
                Argb colour;
                if (rim) {
                    colour = MetalColour(cup.metal, 0.38);
                } else if (part == 2) {
                    colour = emblemColour;
                } else {
                    // Lit from the upper left: a bright band left of the middle.
                    const double n = (u - 0.5) / 0.3;
                    // Brightest at n = -0.35, that is u = 0.395, with a factor of 1.27; at u = 0.8
                    // it has fallen to about 0.54.
                    const double light = 0.72 + 0.55 * std::exp(-(n + 0.35) * (n + 0.35) / 0.08) -
                                         0.18 * std::max(0.0, n);
                    colour = MetalColour(cup.metal, light);
                }
                double cr = (colour >> 16) & 0xFF, cg = (colour >> 8) & 0xFF, cb = colour & 0xFF;
                if (gleam >= 0 && !rim) {
                    // The light is a slanted stripe along u + 0.5v. That sum runs from 0 to 1.5
                    // over the square, and the stripe starts at -0.3 for gleam 0 and at 1.6 for
                    // gleam 1, so it enters and leaves unseen.
                    const double band = u + 0.5 * v - (gleam * 1.9 - 0.3);
                    if (band > 0 && band < 0.07) {
                        // The sine fades the stripe to nothing at both edges, with at most 65%
                        // white in its middle.
                        const double w = 0.65 * std::sin(kPi * band / 0.07);
                        cr += (255 - cr) * w;
                        cg += (255 - cg) * w;
                        cb += (255 - cb) * w;
                    }
                }
                r += cr;
                g += cg;
                b += cb;
            }
            if (hits == 0) continue;
            // Colour is averaged over the hits alone and coverage goes into alpha: two hits of
            // four give alpha 127. Dividing the colour by four instead would darken the edges.
            c.FillRect(x, y, 1, 1,
                       MakeArgb(Clamp255(r / hits), Clamp255(g / hits), Clamp255(b / hits),
                                Clamp255(255.0 * hits / 4)));
        }
    }
    return c;
}

// The cup places in the gallery: the small pictures' top-left corners.
constexpr int kPlaces[12][2] = {{39, 63},   {736, 58},  {209, 20},  {756, 264},
                                {574, 252}, {27, 286},  {593, 15},  {382, 30},
                                {575, 407}, {392, 377}, {390, 192}, {199, 279}};

// Paints back to front, so the order of the calls decides what covers what. The cups themselves
// are not drawn, only their stands.
Canvas DrawGallery(int width, int height) {
    Canvas c(width, height, MakeArgb(92, 22, 30));
    // Velvet: soft vertical folds.
    for (int x = 0; x < width; ++x) {
        // Two waves of about 70 and 273 pixels keep the folds from looking evenly repeated.
        const double fold = 0.85 + 0.15 * std::sin(x * 0.09) + 0.05 * std::sin(x * 0.023);
        c.FillRect(x, 0, 1, height, Shade(MakeArgb(110, 26, 36), fold));
    }
    // The carved wooden frame with a thin gilt line inside it.
    const int f = 18;
    const Argb wood = MakeArgb(104, 62, 30);
    c.FillRect(0, 0, width, f, wood);
    c.FillRect(0, height - f, width, f, Shade(wood, 0.8));
    c.FillRect(0, 0, f, height, Shade(wood, 1.1));
    c.FillRect(width - f, 0, f, height, Shade(wood, 0.85));
    // Grooves at y = 4, 9 and 14, two pixels high, all within the 18 pixel beam.
    for (int i = 0; i < 3; ++i)
        c.FillRect(0, 4 + i * 5, width, 2, Shade(wood, 0.7));
    const Argb gilt = MakeArgb(214, 170, 70);
    c.FillRect(f, f, width - 2 * f, 3, gilt);
    c.FillRect(f, height - f - 3, width - 2 * f, 3, gilt);
    c.FillRect(f, f, 3, height - 2 * f, gilt);
    c.FillRect(width - f - 3, f, 3, height - 2 * f, gilt);
    // A little wooden plinth with a gilt rim under every place, a velvet cushion on it where
    // the cup's foot stands: an empty place still reads as a stand waiting for its cup.
    // The cushion lies where a small cup's foot ends (0.95 of its drawn size); plinth and
    // rim end 24 pixels lower, inside the place's 120 pixels.
    for (const auto& place : kPlaces) {
        // For the first place, (39, 63), this gives cx = 99 and cy = 63 + 91.2 = 154.2.
        const double cx = place[0] + 60.0, cy = place[1] + 120.0 * kSmallCupShare * 0.95;
        c.DrawShape(
            [cx, cy](double x, double y) {
                // An ellipse centred on the box's lower edge rounds off the bottom, reaching 16 +
                // 8 = 24 below cy.
                const double dx = (x - cx) / 46, dy = (y - cy - 16) / 8;
                return (std::abs(x - cx) <= 46 && y >= cy && y <= cy + 16) ||
                       dx * dx + dy * dy <= 1;
            },
            wood, MakeArgb(50, 26, 12), 1.5);
        c.FillRect(static_cast<int>(cx) - 44, static_cast<int>(cy) + 4, 88, 3, gilt);
        c.FillRect(static_cast<int>(cx) - 40, static_cast<int>(cy) + 9, 10, 12, Shade(wood, 1.25));
        // Drawn after the plinth, so that it hides the plinth's straight upper edge.
        c.DrawShape(
            [cx, cy](double x, double y) {
                const double dx = (x - cx) / 50, dy = (y - cy) / 11;
                return dx * dx + dy * dy <= 1;
            },
            MakeArgb(150, 40, 52), MakeArgb(60, 12, 18), 1.5);
        c.FillShape(
            [cx, cy](double x, double y) {
                const double dx = (x - cx + 14) / 22, dy = (y - cy + 4) / 4;
                return dx * dx + dy * dy <= 1;
            },
            MakeArgb(255, 200, 200, 70));
    }
    return c;
}

// Part number `index`, counted from 0: "cups:small:7" gives "cups", "small" and "7". A part that
// is absent comes back empty, just like one with nothing between its colons.
std::string LookPart(const std::string& look, int index) {
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = look.find(':', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    const std::size_t end = look.find(':', start);
    return look.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

// On false, `out` is left as it was; it is assigned only once the whole look has been accepted.
bool DrawCupsPicture(const ResourceSpec& spec, int frame, int frameCount, Canvas& out) {
    if (LookPart(spec.look, 0) != "cups") return false;
    const std::string kind = LookPart(spec.look, 1);
    if (kind == "back") {
        out = DrawGallery(spec.width, spec.height);
        return true;
    }
    if (kind != "small" && kind != "big") return false;
    const std::string number = LookPart(spec.look, 2);
    // Admits one or two digits only, so std::stoi below can neither throw nor overflow. "07"
    // passes and means cup 7.
    if (number.empty() || number.size() > 2 ||
        !std::all_of(number.begin(), number.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return false;
    const int k = std::stoi(number);
    // Two digits can still say 12 to 99, which would run past the end of kCups.
    if (k < 0 || k >= 12) return false;
    // Dividing by frameCount keeps the value below 1: the last of 10 frames gets 0.9. A
    // single-frame big cup gets -1 and so no gleam.
    const double gleam =
        kind == "big" && frameCount > 1 ? static_cast<double>(frame) / frameCount : -1;
    // Small cups ignore the frame and keep a fixed gleam of 0.3.
    out = DrawCup(k, spec.width, spec.height, kind == "big" ? gleam : 0.3, kind == "small");
    return true;
}
