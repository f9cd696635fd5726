#include "tools/content/PicturesMachines.h"

#include "tools/content/PicturesKitchen.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
using Points = std::vector<std::pair<double, double>>;
using Shape = std::function<bool(double, double)>;

const Argb kOutline = MakeArgb(30, 24, 20);
const Argb kSteel = MakeArgb(170, 176, 186);
const Argb kSteelDark = MakeArgb(96, 102, 114);
const Argb kSteelLight = MakeArgb(222, 228, 236);

bool InEllipse(double px, double py, double cx, double cy, double rx, double ry) {
    const double dx = (px - cx) / rx, dy = (py - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

bool InPolygon(double px, double py, const Points& pts) {
    bool in = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const auto& a = pts[i];
        const auto& b = pts[j];
        if ((a.second > py) != (b.second > py) &&
            px < (b.first - a.first) * (py - a.second) / (b.second - a.second) + a.first) {
            in = !in;
        }
    }
    return in;
}

bool InRect(double px, double py, double x, double y, double w, double h) {
    return px >= x && py >= y && px <= x + w && py <= y + h;
}

std::string Field(const std::string& look, int index) {
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = look.find(':', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    return look.substr(start, look.find(':', start) - start);
}

double Fraction(int frame, int frameCount) {
    return frameCount > 1 ? static_cast<double>(frame) / (frameCount - 1) : 1.0;
}

Argb Mix(Argb a, Argb b, double t) {
    auto channel = [&](int shift) {
        const double va = (a >> shift) & 0xFF, vb = (b >> shift) & 0xFF;
        return static_cast<int>(std::lround(va + (vb - va) * t));
    };
    return MakeArgb(channel(16), channel(8), channel(0), channel(24));
}

// The outline of a cake form seen from the front, fitted to the box (cx, cy, rx, ry).
Shape FormShape(const std::string& form, double cx, double cy, double rx, double ry) {
    if (form == "star") {
        Points star;
        for (int i = 0; i < 10; ++i) {
            const double a = -kPi / 2 + i * kPi / 5;
            const double r = i % 2 == 0 ? 1.0 : 0.5;
            star.emplace_back(cx + std::cos(a) * rx * r, cy + std::sin(a) * ry * r * 1.05);
        }
        return [star](double x, double y) { return InPolygon(x, y, star); };
    }
    if (form == "wave") {
        return [=](double x, double y) {
            const double dx = (x - cx) / rx, dy = (y - cy) / ry;
            return std::hypot(dx, dy) <= 0.86 + 0.14 * std::sin(7 * std::atan2(dy, dx));
        };
    }
    return [=](double x, double y) { return InEllipse(x, y, cx, cy, rx, ry); };
}

// --- Ovens -----------------------------------------------------------------------------

// A cake ring on the stove: a steel band of the form's outline, seen a little from above,
// holding `fill` (0..1) of dough in `dough` colour, with a dome once it rises.
void DrawRing(Canvas& c, const std::string& form, double fill, Argb dough, double rise) {
    const double w = c.Width(), h = c.Height();
    const double cx = w / 2, rx = w * 0.44;
    const double top = h * 0.50, bottom = h * 0.90;  // the band's top and bottom rims
    const double ry = h * 0.10;
    // The back of the band, then the dough, then the front of the band.
    Shape rimTop = FormShape(form, cx, top, rx, ry);
    Shape rimBottom = FormShape(form, cx, bottom, rx, ry);
    Shape band = [&](double x, double y) {
        if (y < top || y > bottom) return rimTop(x, y) || rimBottom(x, y);
        const double t = (y - top) / (bottom - top);
        return FormShape(form, cx, top + t * (bottom - top), rx, ry)(x, y) ||
               (std::fabs(x - cx) <= rx * 0.98 && y <= bottom);
    };
    c.DrawShape(band, kSteelDark, kOutline, 1.5);
    // The inside of the ring, where the dough goes.
    c.FillShape(FormShape(form, cx, top, rx * 0.9, ry * 0.8), MakeArgb(60, 60, 68));
    if (fill > 0) {
        // Seen from above the batter spreads from the middle until it meets the band.
        const double spread = std::min(fill, 1.0);
        c.FillShape(FormShape(form, cx, top + ry * 0.1, rx * 0.9 * spread, ry * 0.8 * spread),
                    dough);
        if (rise > 0) {
            // The cake domes above the rim as it bakes.
            c.DrawShape(
                [&](double x, double y) {
                    return y <= top + ry * 0.3 && InEllipse(x, y, cx, top + ry * 0.3, rx * 0.86,
                                                            ry * 0.8 + h * 0.16 * rise);
                },
                dough, kOutline, 1.2);
            c.FillShape(
                [&](double x, double y) {
                    return InEllipse(x, y, cx - rx * 0.3, top - h * 0.08 * rise, rx * 0.22,
                                     h * 0.02 + h * 0.015 * rise);
                },
                Shade(dough, 1.2));
        }
    }
    // The band's front face, over the dough.
    c.DrawShape(
        [&](double x, double y) {
            return y >= top && y <= bottom && std::fabs(x - cx) <= rx &&
                   !FormShape(form, cx, top, rx, ry)(x, y) &&
                   (y >= top + ry * 0.6 || std::fabs(x - cx) >= rx * 0.6);
        },
        kSteel, kOutline, 1.2);
    c.FillShape(
        [&](double x, double y) {
            return InRect(x, y, cx - rx * 0.8, top + ry, rx * 0.25, bottom - top - ry * 1.6);
        },
        Shade(kSteelLight, 1.0));
    c.DrawShape(rimTop, MakeArgb(0, 0, 0, 0), kOutline, 1.2);
}

void DrawFlames(Canvas& c, double strength, int frame) {
    const double w = c.Width(), h = c.Height();
    for (int i = 0; i < 4; ++i) {
        const double fx = w * (0.2 + 0.2 * i) + ((frame + i) % 2 ? 2 : -2);
        const double fh = h * (0.18 + 0.22 * strength) * (i % 2 ? 0.8 : 1.0);
        const double base = h * 0.55;
        Points flame{{fx - w * 0.09, base}, {fx, base - fh}, {fx + w * 0.09, base}};
        c.DrawShape([&](double x, double y) { return InPolygon(x, y, flame); },
                    MakeArgb(250, 120, 20), MakeArgb(160, 40, 10), 1.0);
        Points core{{fx - w * 0.04, base}, {fx, base - fh * 0.55}, {fx + w * 0.04, base}};
        c.FillShape([&](double x, double y) { return InPolygon(x, y, core); },
                    MakeArgb(255, 230, 80));
    }
}

void DrawOven(Canvas& c, const std::string& form, const std::string& stage, int frame,
              int frameCount) {
    const Argb rawDough = MakeArgb(246, 226, 170);
    const Argb golden = MakeArgb(214, 150, 60);
    const double t = Fraction(frame, frameCount);
    if (stage == "fill") {
        // The ring fills with pale raw batter.
        DrawRing(c, form, 0.2 + 0.8 * t, rawDough, 0);
    } else if (stage == "cook") {
        // Rising and browning into a golden cake, with steam.
        DrawRing(c, form, 1.0, Mix(rawDough, golden, t), 0.3 + 0.7 * t);
        for (int i = 0; i < 3; ++i) {
            const double sx = c.Width() * (0.3 + 0.2 * i);
            const double sy = c.Height() * (0.30 - 0.06 * ((frame + i) % 3));
            c.FillShape([&](double x, double y) { return InEllipse(x, y, sx, sy, 4, 6); },
                        MakeArgb(255, 255, 255, 130));
        }
    } else if (stage == "burn") {
        // Darkening to charcoal under flames that flare up and die down to embers: the last
        // frame stays while the burnt cake smokes.
        DrawRing(c, form, 1.0, Mix(MakeArgb(110, 60, 20), MakeArgb(28, 24, 22), t), 1.0);
        if (frame < frameCount - 1) {
            DrawFlames(c, frame == 0 ? 0.3 : 1.0, frame);
        } else {
            for (int i = 0; i < 5; ++i) {
                c.FillCircle(c.Width() * (0.28 + 0.11 * i), c.Height() * (0.47 + 0.03 * (i % 2)),
                             1.6, MakeArgb(255, 90 + 30 * (i % 3), 20));
            }
        }
    }
}

void DrawOvenLamp(Canvas& c, int frame, int frameCount) {
    // An indicator light beside the ring: dark red when low, a bright halo at the top step.
    const double t = Fraction(frame, frameCount);
    const double cx = 9, cy = 9;
    if (t > 0) {
        c.FillShape(
            [&](double x, double y) { return InEllipse(x, y, cx, cy, 5 + 4 * t, 5 + 4 * t); },
            MakeArgb(255, 200, 60, static_cast<int>(60 + 100 * t)));
    }
    c.DrawShape([&](double x, double y) { return InEllipse(x, y, cx, cy, 4.5, 4.5); },
                Mix(MakeArgb(120, 20, 10), MakeArgb(255, 240, 120), t), kOutline, 1.2);
    c.FillCircle(cx - 1.5, cy - 1.5, 1.2, MakeArgb(255, 255, 255, 200));
}

void DrawSmoke(Canvas& c, int frame, int frameCount) {
    const double w = c.Width(), h = c.Height();
    for (int i = 0; i < 4; ++i) {
        // Each puff rises and grows over the loop, one after another.
        const double phase = std::fmod(static_cast<double>(frame) / frameCount + i * 0.25, 1.0);
        const double px = w * (0.35 + 0.3 * ((i * 7) % 3) / 2.0) + std::sin(phase * 2 * kPi) * 4;
        const double py = h * (0.85 - 0.7 * phase);
        const double r = w * (0.10 + 0.12 * phase);
        const int alpha = static_cast<int>(200 * (1.0 - phase * 0.7));
        c.DrawShape([&](double x, double y) { return InEllipse(x, y, px, py, r, r * 0.85); },
                    MakeArgb(120, 120, 124, alpha), MakeArgb(70, 70, 74, alpha), 1.0);
    }
}

// --- Glazing machines --------------------------------------------------------------------

Argb GlazeTone(const std::string& glaze) {
    if (glaze == "choco") return MakeArgb(120, 66, 30);
    if (glaze == "jam") return MakeArgb(214, 30, 70);
    return MakeArgb(250, 246, 230);
}

void DrawGlazer(Canvas& c, const std::string& glaze, bool working, int frame, int frameCount) {
    const double w = c.Width(), h = c.Height();
    const Argb tone = GlazeTone(glaze);
    const Argb body = MakeArgb(196, 120, 70);  // honey wood and copper
    const double turn = frameCount > 1 ? static_cast<double>(frame) / frameCount : 0.0;
    // The base plate the cake stands on.
    c.DrawRoundRect(1, h * 0.86, w - 2, h * 0.10, 4, kSteel, kOutline, 2);
    c.FillRect(4, static_cast<int>(h * 0.87), static_cast<int>(w - 8), 2, kSteelLight);
    // The column at the back right, and the arm that carries the nozzle.
    c.DrawRoundRect(w * 0.76, h * 0.22, w * 0.22, h * 0.66, 4, body, kOutline, 2);
    c.FillRect(static_cast<int>(w * 0.80), static_cast<int>(h * 0.25), 3,
               static_cast<int>(h * 0.58), Shade(body, 1.25));
    c.DrawRoundRect(w * 0.36, h * 0.24, w * 0.50, h * 0.05, 2, body, kOutline, 1.5);
    // The glaze tank on top, its big window full of the glaze.
    c.DrawRoundRect(2, 2, w - 4, h * 0.24, 8, kSteel, kOutline, 2);
    const double level = working ? 0.62 + 0.08 * std::sin(turn * 2 * kPi) : 0.66;
    const double winX = w * 0.10, winY = h * 0.035, winW = w * 0.80, winH = h * 0.17;
    c.DrawRoundRect(winX, winY, winW, winH, 5, MakeArgb(60, 60, 70), kOutline, 1.2);
    c.DrawRoundRect(winX + 1, winY + winH * (1 - level), winW - 2, winH * level - 1, 4, tone,
                    Shade(tone, 0.6), 1.0);
    if (working) {
        // The stirrer turning in the glaze.
        const double sx = w * 0.5 + std::cos(turn * 2 * kPi) * winW * 0.3;
        c.FillShape(
            [&](double x, double y) {
                return InEllipse(x, y, sx, winY + winH * 0.72, 4, 2.5) ||
                       (std::fabs(x - w * 0.5) < 1.2 && y > winY && y < winY + winH * 0.7);
            },
            kSteelDark);
    }
    c.FillRect(static_cast<int>(winX + 3), static_cast<int>(winY + 2), 2,
               static_cast<int>(winH - 4), MakeArgb(255, 255, 255, 150));
    // A big drop of the glaze painted on the tank: what this machine pours.
    c.DrawShape(
        [&](double x, double y) {
            const double dx = x - w * 0.16, dy = y - h * 0.245;
            return (dx * dx + dy * dy <= 16) ||
                   (dy < 0 && dy > -9 && std::fabs(dx) < 4 * (1 + dy / 9.0));
        },
        tone, kOutline, 1.0);
    // The lamp on the column: lit while working.
    const double lx = w * 0.87, ly = h * 0.36;
    if (working) c.FillCircle(lx, ly, 7, MakeArgb(160, 255, 120, 120));
    c.DrawShape([&](double x, double y) { return InEllipse(x, y, lx, ly, 4, 4); },
                working ? MakeArgb(120, 250, 90) : MakeArgb(50, 80, 50), kOutline, 1.0);
    // The stirrer's wheel on the column: turning while working.
    const double angle = working ? turn * 2 * kPi / 3 : 0;
    const double gx = w * 0.87, gy = h * 0.55, gr = w * 0.09;
    c.DrawShape([&](double x, double y) { return InEllipse(x, y, gx, gy, gr, gr); },
                Shade(kSteel, 0.9), kOutline, 1.5);
    for (int i = 0; i < 3; ++i) {
        const double a = angle + i * kPi / 3;
        c.FillShape(
            [&](double x, double y) {
                const double dx = x - gx, dy = y - gy;
                const double along = dx * std::cos(a) + dy * std::sin(a);
                const double across = -dx * std::sin(a) + dy * std::cos(a);
                return std::fabs(along) < gr * 0.9 && std::fabs(across) < 1.0;
            },
            kOutline);
    }
}

void DrawGlazerCrane(Canvas& c, const std::string& glaze) {
    const double w = c.Width(), h = c.Height();
    // A nozzle hanging from the arm over the cake, its tip wet with glaze.
    c.DrawRoundRect(w * 0.26, 0, w * 0.30, h * 0.58, 3, kSteel, kOutline, 1.8);
    c.FillRect(static_cast<int>(w * 0.30), 2, 2, static_cast<int>(h * 0.5), kSteelLight);
    Points tip{
        {w * 0.10, h * 0.56}, {w * 0.72, h * 0.56}, {w * 0.52, h * 0.80}, {w * 0.30, h * 0.80}};
    c.DrawShape([&](double x, double y) { return InPolygon(x, y, tip); }, kSteelDark, kOutline,
                1.5);
    c.DrawShape(
        [&](double x, double y) {
            const double dx = x - w * 0.41, dy = y - h * 0.87;
            return dx * dx / 16 + dy * dy / 25 <= 1;
        },
        GlazeTone(glaze), kOutline, 1.0);
}

// --- Bottles -----------------------------------------------------------------------------

Argb LiquidTone(const std::string& liquid) {
    if (liquid == "cola") return MakeArgb(96, 40, 22);
    if (liquid == "champ") return MakeArgb(240, 204, 70);
    return MakeArgb(130, 200, 255);
}

void DrawDispenser(Canvas& c, const std::string& liquid, bool pouring, int frame, int frameCount) {
    const double w = c.Width();
    const Argb tone = LiquidTone(liquid);
    const Argb wood = MakeArgb(176, 116, 64);
    // The bottle stands on a bracket, its shadow at its foot; a pipe runs down from the
    // bracket to the tap right over the glass, which stands on the foot plate (the glass
    // frame sits at x 28..67, y 127..208 of this picture).
    const double tapX = w * 0.62;
    // The post, the foot plate and the bracket.
    c.DrawRoundRect(w * 0.04, 70, w * 0.16, 150, 3, wood, kOutline, 1.5);
    c.DrawRoundRect(w * 0.02, 208, w * 0.94, 12, 3, Shade(wood, 0.85), kOutline, 1.5);
    c.DrawRoundRect(w * 0.02, 70, w * 0.94, 10, 3, Shade(wood, 1.1), kOutline, 1.5);
    // The pipe and the tap.
    c.DrawRoundRect(tapX - 3, 78, 6, 40, 2, kSteel, kOutline, 1.2);
    c.DrawRoundRect(tapX - 7, 114, 14, 10, 3, kSteelDark, kOutline, 1.2);
    c.DrawRoundRect(tapX - 3, 122, 6, 8, 1, kSteelDark, kOutline, 1.0);
    // The bottle, upright: body, shoulders, neck and cap.
    auto bottle = [&](double x, double y) {
        const bool bodyPart =
            InRect(x, y, w * 0.24, 30, w * 0.56, 40) || InEllipse(x, y, w * 0.52, 30, w * 0.28, 8);
        const bool shoulder =
            y > 14 && y < 30 && std::fabs(x - w * 0.52) < w * (0.10 + 0.18 * (y - 14) / 16);
        const bool neck = InRect(x, y, w * 0.44, 2, w * 0.16, 14);
        return bodyPart || shoulder || neck;
    };
    c.DrawShape(bottle, MakeArgb(220, 240, 250, 150), kOutline, 2);
    c.FillShape([&](double x, double y) { return bottle(x, y) && y > (pouring ? 26 : 20); }, tone);
    c.FillRect(static_cast<int>(w * 0.30), 30, 3, 34, MakeArgb(255, 255, 255, 150));
    c.DrawRoundRect(w * 0.42, 0, w * 0.20, 5, 1, MakeArgb(200, 50, 40), kOutline, 1.0);
    // A label band in the liquid's colour family.
    c.DrawRoundRect(w * 0.26, 40, w * 0.52, 14, 2, Shade(tone, liquid == "champ" ? 0.7 : 1.5),
                    kOutline, 1.0);
    if (pouring) {
        // Bubbles rise through the bottle and a stream runs from the tap.
        for (int i = 0; i < 5; ++i) {
            const double p = std::fmod(static_cast<double>(frame) / frameCount + i * 0.2, 1.0);
            c.FillCircle(w * (0.32 + 0.09 * i), 66 - 36 * p, 2.0, MakeArgb(255, 255, 255, 190));
        }
        const double wobble = (frame % 2) ? 0.6 : -0.6;
        c.FillShape(
            [&](double x, double y) {
                return y > 129 && y < 205 && std::fabs(x - tapX - wobble) < 2.2;
            },
            tone);
        c.FillShape([&](double x, double y) { return InEllipse(x, y, tapX, 130, 3, 2); },
                    MakeArgb(255, 255, 255, 160));
    }
}

// The glaze running down over a cake tier, drawn as the dish view draws its layers: the
// plain tier, the glaze covering more of it frame by frame, and the stream from the nozzle.
void DrawGlazeRun(Canvas& c, const ResourceSpec& spec, const std::string& form,
                  const std::string& glaze, int frame, int frameCount) {
    ResourceSpec tier = spec;
    tier.width = c.Width();
    tier.height = c.Height() * 4 / 5;
    tier.look = "dish:tier:" + form + ":dough";
    const Canvas plain = DrawKitchenPicture(tier, 0, 1);
    tier.look = "dish:tier:" + form + ":" + glaze;
    const Canvas glazed = DrawKitchenPicture(tier, 0, 1);
    const int top = c.Height() - tier.height;
    const double t = frameCount > 1 ? static_cast<double>(frame) / (frameCount - 1) : 1.0;
    const double level = tier.height * (0.1 + 0.9 * t);
    for (int y = 0; y < tier.height; ++y) {
        for (int x = 0; x < tier.width; ++x) {
            // Drips hang below the glaze's edge until it covers the whole tier.
            const double drip = t < 1 ? 3 * (1 + std::sin(x * 0.7)) : 0;
            const Canvas& from = y <= level + drip ? glazed : plain;
            const Argb p = from.Pixel(x, y);
            if ((p >> 24) != 0) c.FillRect(x, y + top, 1, 1, p);
        }
    }
    if (t < 1) {
        const Argb tone = GlazeTone(glaze);
        const double cx = c.Width() / 2.0;
        c.FillShape([&](double x, double y) { return y < top + 6 && std::fabs(x - cx) < 2.5; },
                    tone);
    }
}

void DrawBottleShadow(Canvas& c) {
    const double w = c.Width(), h = c.Height();
    for (int i = 0; i < 4; ++i) {
        c.FillShape(
            [&](double x, double y) {
                return InEllipse(x, y, w / 2, h / 2, w * (0.48 - 0.08 * i), h * (0.45 - 0.08 * i));
            },
            MakeArgb(0, 0, 0, 40));
    }
}

void DrawShelfGlass(Canvas& c) {
    const double w = c.Width(), h = c.Height();
    // An opaque picture cut out by its mask: the glass's back is the shelf's warm wood seen
    // through it.
    c.FillRect(0, 0, c.Width(), c.Height(), MakeArgb(150, 100, 60));
    Points glass{
        {w * 0.10, h * 0.03}, {w * 0.90, h * 0.03}, {w * 0.78, h * 0.97}, {w * 0.22, h * 0.97}};
    c.DrawShape([&](double x, double y) { return InPolygon(x, y, glass); }, MakeArgb(200, 226, 240),
                MakeArgb(60, 90, 120), 2);
    c.FillShape(
        [&](double x, double y) { return InEllipse(x, y, w / 2, h * 0.06, w * 0.38, h * 0.03); },
        MakeArgb(240, 250, 255));
    c.FillShape(
        [&](double x, double y) { return InRect(x, y, w * 0.24, h * 0.86, w * 0.52, h * 0.10); },
        MakeArgb(170, 200, 220));
    c.FillRect(static_cast<int>(w * 0.22), static_cast<int>(h * 0.12), 3, static_cast<int>(h * 0.6),
               MakeArgb(255, 255, 255));
}

}  // namespace

bool DrawMachinePicture(Canvas& canvas, const ResourceSpec& spec, int frame, int frameCount) {
    const std::string kind = Field(spec.look, 0);
    if (kind == "oven") {
        const std::string stage = Field(spec.look, 2);
        if (stage == "lamp") {
            DrawOvenLamp(canvas, frame, frameCount);
        } else {
            DrawOven(canvas, Field(spec.look, 1), stage, frame, frameCount);
        }
        return true;
    }
    if (kind == "ovensmoke") {
        DrawSmoke(canvas, frame, frameCount);
        return true;
    }
    if (kind == "glazer") {
        const std::string part = Field(spec.look, 2);
        if (part == "crane") {
            DrawGlazerCrane(canvas, Field(spec.look, 1));
        } else {
            DrawGlazer(canvas, Field(spec.look, 1), part == "anim", frame, frameCount);
        }
        return true;
    }
    if (kind == "dispenser") {
        DrawDispenser(canvas, Field(spec.look, 1), Field(spec.look, 2) == "anim", frame,
                      frameCount);
        return true;
    }
    if (kind == "glazerun") {
        DrawGlazeRun(canvas, spec, Field(spec.look, 1), Field(spec.look, 2), frame, frameCount);
        return true;
    }
    if (kind == "bottleshadow") {
        DrawBottleShadow(canvas);
        return true;
    }
    if (kind == "shelfglass") {
        DrawShelfGlass(canvas);
        return true;
    }
    return false;
}
