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

// Where the solved key and its lock stand, per spell, inside a key-in-lock frame. The scene
// lays the frames at the lock moved by (-106, -8), or (-106, -9) for spell 1, and the key stops
// at board x 212 in row y 145 (146 for spells 1 and 2), so the frames must start from exactly
// these places for the swap from the key and lock pictures to the animation not to show.
struct KeyLockPlace {
    int keyX, keyY, keyW, keyH;  // the key picture's place and size
    int lockX, lockY;            // the lock picture's place (60 x 80)
};
constexpr KeyLockPlace kKeyLockPlaces[3] = {
    {6, 14, 118, 35, 106, 8}, {6, 13, 117, 34, 106, 9}, {6, 14, 117, 34, 106, 8}};

// The spell a per-spell entry belongs to, from the last digit of its path.
int SpellOf(const ResourceSpec& spec) {
    const char last = spec.path.empty() ? '0' : spec.path.back();
    return last >= '0' && last <= '2' ? last - '0' : 0;
}

// The height of the key's middle line within the lock picture.
double KeyholeY(int spell) {
    const KeyLockPlace& p = kKeyLockPlaces[spell];
    return p.keyY - p.lockY + p.keyH / 2.0;
}

// A brass lock plate, 60 x 80 at (x0, y0), with its keyhole on the key's line and a bolt
// below that slides back (`open` 0..1) when the key turns.
void DrawLockPlate(Canvas& c, double x0, double y0, double keyholeY, double open) {
    const double w = 60, h = 80;
    c.DrawRoundRect(x0 + 4, y0 + 1, w - 8, h - 2, 9, kBrass, kInk, 2.5);
    c.FillRect(static_cast<int>(x0 + 9), static_cast<int>(y0 + 5), static_cast<int>(w - 18), 3,
               Shade(kBrass, 1.3));
    for (const double rx : {x0 + 12, x0 + w - 12})
        for (const double ry : {y0 + 10, y0 + h - 10})
            c.FillCircle(rx, ry, 2.5, Shade(kBrass, 0.6));
    // The keyhole: a round head on the key's line and a slot narrowing below it.
    const double kx = x0 + w / 2, ky = y0 + keyholeY;
    c.FillCircle(kx, ky, 7, kInk);
    c.FillShape(
        [&](double x, double y) {
            const double depth = (y - ky) / 16;
            return depth > 0 && depth < 1 && std::fabs(x - kx) < 4.5 - 2 * depth;
        },
        kInk);
    // The bolt in its slot near the foot of the plate.
    const double slotY = y0 + h - 26;
    c.FillRect(static_cast<int>(x0 + 10), static_cast<int>(slotY), static_cast<int>(w - 20), 10,
               Shade(kBrass, 0.45));
    const double boltLeft = x0 + 10 + open * (w - 30);
    c.DrawRoundRect(boltLeft, slotY + 1, x0 + w - 10 - boltLeft, 8, 2, MakeArgb(170, 170, 180),
                    kInk, 1.5);
}

void DrawLock(Canvas& c, int spell) {
    DrawLockPlate(c, 0, 0, KeyholeY(spell), 0);
}

// A key lying along x from (x0, y0); what lies right of `clipX` is inside a keyhole.
void DrawKeyShape(Canvas& c, double x0, double y0, double len, double hgt, double turn,
                  double clipX = 1e9) {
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
            return (ring || shaft || teeth) && x < clipX;
        },
        kGold, kInk, 2);
    c.FillRect(static_cast<int>(x0 + ringR * 2), static_cast<int>(cy - hgt * 0.08),
               static_cast<int>(std::min(len * 0.5, clipX - x0 - ringR * 2)), 1,
               Shade(kGold, 1.25));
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

void DrawKeyLock(Canvas& c, int spell, int frame, int frames) {
    const KeyLockPlace& p = kKeyLockPlaces[spell];
    const double t = frames > 1 ? static_cast<double>(frame) / (frames - 1) : 1;
    // The key slides on into the keyhole during the first half and turns after, drawing the
    // bolt back.
    const double slide = std::min(1.0, t * 2), turn = std::max(0.0, t * 2 - 1);
    DrawLockPlate(c, p.lockX, p.lockY, KeyholeY(spell), turn);
    const double keyholeX = p.lockX + 30;
    const double tip = p.keyX + 1 + (p.keyW - 2) - 2;
    DrawKeyShape(c, p.keyX + 1 + slide * (keyholeX + 4 - tip), p.keyY, p.keyW - 2, p.keyH,
                 turn * std::numbers::pi / 2, keyholeX);
}

}  // namespace

ResourceSpec PageRuneSpec(int spell) {
    static const char* const kSpells[3] = {"lighting", "trembling", "sparkling"};
    ResourceSpec rune;
    rune.path = "/Rune/" + std::to_string(std::clamp(spell, 0, 2));
    rune.kind = EntryKind::Alpha;
    rune.width = 58;
    rune.height = 70;
    rune.look = std::string("halo:") + kSpells[std::clamp(spell, 0, 2)];
    return rune;
}

void InkPageRune(Canvas& page, const Canvas& rune) {
    // The scene raises the rune from (15, 70) of the sheet at 0.65 of its picture's size; the
    // page carries it there, sampled 3 x 3 per pixel so the small copy stays smooth.
    constexpr double kX = 15, kY = 70, kScale = 0.65;
    const int w = static_cast<int>(rune.Width() * kScale),
              h = static_cast<int>(rune.Height() * kScale);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double a = 0, r = 0, g = 0, b = 0;
            for (int sy = 0; sy < 3; ++sy) {
                for (int sx = 0; sx < 3; ++sx) {
                    const int rx =
                        std::min(rune.Width() - 1, static_cast<int>((x + (sx + 0.5) / 3) / kScale));
                    const int ry = std::min(rune.Height() - 1,
                                            static_cast<int>((y + (sy + 0.5) / 3) / kScale));
                    const Argb p = rune.Pixel(rx, ry);
                    const double pa = (p >> 24) / 255.0;
                    a += pa;
                    r += pa * ((p >> 16) & 255);
                    g += pa * ((p >> 8) & 255);
                    b += pa * (p & 255);
                }
            }
            if (a <= 0) continue;
            const Argb colour =
                MakeArgb(static_cast<int>(r / a), static_cast<int>(g / a), static_cast<int>(b / a),
                         static_cast<int>(std::lround(a / 9 * 255)));
            page.FillRect(static_cast<int>(kX) + x, static_cast<int>(kY) + y, 1, 1, colour);
        }
    }
}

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
        DrawLock(c, SpellOf(spec));
    } else if (variant == "key") {
        DrawKeyShape(c, 1, 0, spec.width - 2, spec.height, 0);
    } else if (variant == "block") {
        DrawBlock(c, spec.runIndex);
    } else if (variant == "keylock") {
        DrawKeyLock(c, SpellOf(spec), frame, frameCount);
    } else {
        return false;
    }
    out = std::move(c);
    return true;
}
