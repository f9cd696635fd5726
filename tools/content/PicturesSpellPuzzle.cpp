#include "tools/content/PicturesSpellPuzzle.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

const Argb kInk = MakeArgb(40, 28, 20);
const Argb kBrass = MakeArgb(214, 170, 70);
const Argb kGold = MakeArgb(240, 200, 80);

// Wood planks running along x, with grain lines.
void Planks(Canvas& c, int x, int y, int w, int h, Argb base, int plank) {
    for (int top = y, i = 0; top < y + h; top += plank, ++i) {
        const int ph = std::min(plank, y + h - top);
        c.FillRect(x, top, w, ph, Shade(base, i % 2 ? 0.92 : 1.04));
        c.FillRect(x, top + ph - 2, w, 2, Shade(base, 0.7));
        for (int g = 1; g < 3; ++g)
            c.FillRect(x, top + g * ph / 3, w, 1, Shade(base, 0.85));
    }
}

void DrawBackBook(Canvas& c) {
    const int w = c.Width(), h = c.Height();
    // A dim study: violet wall, a desk of dark wood.
    c.FillRect(0, 0, w, h, MakeArgb(52, 40, 70));
    for (int y = 0; y < h; y += 8)
        c.FillRect(0, y, w, 4, MakeArgb(58, 45, 78));
    Planks(c, 0, 140, w, h - 140, MakeArgb(110, 70, 40), 60);
    // The carved frame and the board's 6 x 6 cells.
    const int bx = 558, by = 208, cell = 60;
    c.DrawRoundRect(bx - 24, by - 24, 6 * cell + 48, 6 * cell + 48, 14, MakeArgb(74, 44, 26), kInk,
                    3);
    c.FillRect(bx, by, 6 * cell, 6 * cell, MakeArgb(196, 160, 112));
    for (int r = 0; r < 6; ++r) {
        for (int k = 0; k < 6; ++k) {
            const Argb tone = (r + k) % 2 ? MakeArgb(188, 150, 102) : MakeArgb(204, 168, 120);
            c.FillRect(bx + k * cell + 1, by + r * cell + 1, cell - 2, cell - 2, tone);
        }
    }
    // The key's channel in row 2, leading to the lock on the right.
    c.FillRect(bx, by + 2 * cell + 10, 6 * cell + 24, cell - 20, MakeArgb(150, 112, 70));
    c.FillRect(bx, by + 2 * cell + 10, 6 * cell + 24, 2, kInk);
    c.FillRect(bx, by + 3 * cell - 12, 6 * cell + 24, 2, kInk);
}

void DrawBackTable(Canvas& c) {
    Planks(c, 0, 0, c.Width(), c.Height(), MakeArgb(196, 146, 84), 100);
    // A cloth runner under the page.
    c.DrawRoundRect(120, 20, c.Width() - 240, c.Height() - 120, 20, MakeArgb(120, 46, 52, 160),
                    MakeArgb(80, 30, 34), 3);
}

void DrawBook(Canvas& c, int frame, int frames) {
    const int w = c.Width(), h = c.Height();
    const double t = frames > 1 ? static_cast<double>(frame) / (frames - 1) : 1;
    const double cx = w / 2.0, cy = h / 2.0 + 20;
    const double pageW = w * 0.36, pageH = h * 0.7;
    // The right half lies still: cover, then pages.
    c.DrawRoundRect(cx, cy - pageH / 2 - 6, pageW + 10, pageH + 12, 8, MakeArgb(120, 36, 40), kInk,
                    3);
    c.DrawRoundRect(cx, cy - pageH / 2, pageW, pageH, 4, MakeArgb(246, 236, 210), kInk, 2);
    // The left cover swings over from the right: its width follows cos of the opening angle.
    const double angle = t * std::numbers::pi;
    const double span = pageW * std::cos(angle);
    const double left = std::min(cx, cx + span), width = std::max(4.0, std::fabs(span));
    const bool open = span < 0;
    c.DrawRoundRect(left - (open ? 10 : 0), cy - pageH / 2 - 6, width + 10, pageH + 12, 8,
                    open ? MakeArgb(246, 236, 210) : MakeArgb(140, 44, 48), kInk, 3);
    if (open) {
        // Lines of writing and a torn edge on the open pages.
        for (double y = cy - pageH / 2 + 24; y < cy + pageH / 2 - 20; y += 18) {
            c.FillRect(static_cast<int>(left + 14), static_cast<int>(y),
                       static_cast<int>(width - 28), 3, MakeArgb(120, 100, 80));
            c.FillRect(static_cast<int>(cx + 14), static_cast<int>(y), static_cast<int>(pageW - 28),
                       3, MakeArgb(120, 100, 80));
        }
    } else {
        c.FillCircle(left + width / 2, cy, std::min(width, pageH) * 0.18,
                     kGold);  // the clasp's emblem
    }
    c.FillRect(static_cast<int>(cx) - 2, static_cast<int>(cy - pageH / 2 - 6), 4,
               static_cast<int>(pageH + 12), kInk);
}

void DrawLock(Canvas& c) {
    const double w = c.Width(), h = c.Height();
    // The shackle above, the plate below with a keyhole facing left.
    c.DrawShape(
        [&](double x, double y) {
            const double dx = x - w / 2, dy = y - h * 0.36;
            const double r = std::hypot(dx, dy);
            return (dy < 0 && r < w * 0.36 && r > w * 0.22) ||
                   (dy >= 0 && dy < h * 0.1 && std::fabs(std::fabs(dx) - w * 0.29) < w * 0.07);
        },
        MakeArgb(170, 170, 180), kInk, 2);
    c.DrawRoundRect(3, h * 0.4, w - 6, h * 0.56, 8, kBrass, kInk, 2.5);
    c.FillRect(6, static_cast<int>(h * 0.44), static_cast<int>(w - 12), 3, Shade(kBrass, 1.3));
    c.FillCircle(w / 2, h * 0.62, w * 0.1, kInk);
    c.FillShape(
        [&](double x, double y) {
            return std::fabs(x - w / 2) < w * 0.05 && y > h * 0.62 && y < h * 0.82;
        },
        kInk);
}

void DrawKeyShape(Canvas& c, double x0, double y0, double len, double hgt, double turn) {
    const double ringR = hgt * 0.45;
    const double cy = y0 + hgt / 2;
    // The ring, the shaft and the teeth (which shrink as the key turns in the lock).
    c.DrawShape(
        [&](double x, double y) {
            const double r = std::hypot(x - (x0 + ringR + 1), y - cy);
            const bool ring = r < ringR && r > ringR * 0.45;
            const bool shaft =
                x > x0 + ringR * 1.8 && x < x0 + len - 2 && std::fabs(y - cy) < hgt * 0.12;
            const double toothH = hgt * 0.38 * std::cos(turn);
            const bool teeth = x > x0 + len * 0.7 && x < x0 + len - 2 && y > cy &&
                               y < cy + toothH && static_cast<int>((x - x0) / 7) % 2 == 0;
            return ring || shaft || teeth;
        },
        kGold, kInk, 2);
    c.FillRect(static_cast<int>(x0 + ringR * 2), static_cast<int>(cy - hgt * 0.08),
               static_cast<int>(len * 0.5), 1, Shade(kGold, 1.25));
}

void DrawBlock(Canvas& c, int index) {
    static const Argb kWoods[10] = {MakeArgb(184, 120, 60), MakeArgb(150, 96, 52),
                                    MakeArgb(120, 80, 48),  MakeArgb(196, 140, 76),
                                    MakeArgb(110, 70, 40),  MakeArgb(170, 110, 64),
                                    MakeArgb(200, 150, 90), MakeArgb(140, 90, 56),
                                    MakeArgb(128, 84, 46),  MakeArgb(160, 104, 58)};
    const Argb wood = kWoods[std::clamp(index, 0, 9)];
    const double w = c.Width(), h = c.Height();
    c.DrawRoundRect(2, 2, w - 4, h - 4, 8, wood, kInk, 2.5);
    // Grain along the block's length, and a carved rune dot in the middle.
    const bool along = w >= h;
    for (int g = 1; g < 4; ++g) {
        if (along) {
            c.FillRect(8, static_cast<int>(h * g / 4), static_cast<int>(w - 16), 1,
                       Shade(wood, 0.78));
        } else {
            c.FillRect(static_cast<int>(w * g / 4), 8, 1, static_cast<int>(h - 16),
                       Shade(wood, 0.78));
        }
    }
    c.FillRect(6, 5, static_cast<int>(w - 12), 3, Shade(wood, 1.3));
    c.FillCircle(w / 2, h / 2, std::min(w, h) * 0.12, Shade(wood, 0.6));
}

void DrawKeyLock(Canvas& c, int frame, int frames) {
    const double w = c.Width(), h = c.Height();
    const double t = frames > 1 ? static_cast<double>(frame) / (frames - 1) : 1;
    // The lock plate on the right; the key slides in during the first half and turns after.
    const double slide = std::min(1.0, t * 2),
                 turn = std::max(0.0, t * 2 - 1) * std::numbers::pi / 2;
    const double plateX = w * 0.62;
    const double lift = turn * 6;
    c.DrawShape(
        [&](double x, double y) {
            const double dx = x - (plateX + w * 0.17), dy = y - (h * 0.34 - lift);
            const double r = std::hypot(dx, dy);
            return (dy < 0 && r < w * 0.12 && r > w * 0.075) ||
                   (dy >= 0 && dy < h * 0.12 && std::fabs(std::fabs(dx) - w * 0.097) < w * 0.022);
        },
        MakeArgb(170, 170, 180), kInk, 2);
    c.DrawRoundRect(plateX, h * 0.36, w * 0.34, h * 0.6, 8, kBrass, kInk, 2.5);
    c.FillCircle(plateX + w * 0.17, h * 0.62, 5, kInk);
    DrawKeyShape(c, 4 + slide * (plateX - w * 0.52), h * 0.62 - 17, w * 0.6, 35, turn);
}

}  // namespace

bool DrawSpellPuzzlePicture(const ResourceSpec& spec, int frame, int frameCount, Canvas& out) {
    if (spec.look.rfind("spell:", 0) != 0) return false;
    const std::string variant = spec.look.substr(6);
    Canvas c(spec.width, spec.height, 0);
    if (variant == "backbook") {
        DrawBackBook(c);
    } else if (variant == "backtable") {
        DrawBackTable(c);
    } else if (variant == "book") {
        DrawBook(c, frame, frameCount);
    } else if (variant == "lock") {
        DrawLock(c);
    } else if (variant == "key") {
        DrawKeyShape(c, 1, 0, spec.width - 2, spec.height, 0);
    } else if (variant == "block") {
        DrawBlock(c, spec.runIndex);
    } else if (variant == "keylock") {
        DrawKeyLock(c, frame, frameCount);
    } else {
        return false;
    }
    out = std::move(c);
    return true;
}
