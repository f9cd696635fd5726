#include "tools/content/PicturesShop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr Argb Outline = MakeArgb(60, 36, 20);

void Paste(Canvas& target, const Canvas& picture, int x, int y) {
    SDL_Surface* surface = picture.ToSurface(false, 256);
    if (surface == nullptr) return;
    target.Blend(surface, x, y);
    SDL_FreeSurface(surface);
}

// The picture made smaller, each pixel the average of the 4 x 4 samples it covers (colours
// weighted by their alpha, so that edges do not darken).
Canvas Shrink(const Canvas& from, int w, int h) {
    Canvas to(w, h, 0);
    const double sx = static_cast<double>(from.Width()) / w;
    const double sy = static_cast<double>(from.Height()) / h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double a = 0, r = 0, g = 0, b = 0;
            for (int j = 0; j < 4; ++j) {
                for (int i = 0; i < 4; ++i) {
                    const int px =
                        std::min(from.Width() - 1, static_cast<int>((x + (i + 0.5) / 4) * sx));
                    const int py =
                        std::min(from.Height() - 1, static_cast<int>((y + (j + 0.5) / 4) * sy));
                    const Argb p = from.Pixel(px, py);
                    const double pa = (p >> 24) / 255.0;
                    a += pa;
                    r += pa * ((p >> 16) & 255);
                    g += pa * ((p >> 8) & 255);
                    b += pa * (p & 255);
                }
            }
            if (a <= 0) continue;
            to.FillRect(
                x, y, 1, 1,
                MakeArgb(static_cast<int>(std::lround(r / a)), static_cast<int>(std::lround(g / a)),
                         static_cast<int>(std::lround(b / a)),
                         static_cast<int>(std::lround(a / 16 * 255))));
        }
    }
    return to;
}

Canvas DrawBack(int w, int h) {
    Canvas c(w, h, MakeArgb(122, 78, 44));
    // Vertical planks, each a little lighter or darker.
    for (int x = 0, plank = 0; x < w; x += 64, ++plank)
        c.FillRect(x, 0, 62, h, Shade(MakeArgb(140, 92, 52), plank % 3 == 0 ? 0.9 : 1.05));
    // Three shelves under the rows of zones (the zones stand at 53, 268 and 490 on a
    // 1280 x 800 wall; the pictures are about 150 high).
    for (double top : {205.0, 420.0, 642.0}) {
        const double y = top * h / 800.0;
        c.FillRect(0, static_cast<int>(y), w, 14, MakeArgb(92, 56, 28));
        c.FillRect(0, static_cast<int>(y) + 14, w, 6, MakeArgb(60, 36, 20));
    }
    // The counter below, and a warm light from above.
    c.FillRect(0, h - 70, w, 70, MakeArgb(96, 52, 30));
    c.FillRect(0, h - 72, w, 4, MakeArgb(200, 150, 90));
    c.FillShape([w](double x, double y) { return std::hypot(x - w / 2.0, y * 2.2) < w * 0.45; },
                MakeArgb(255, 230, 160, 40));
    return c;
}

Canvas DrawLamp(int w, int h, bool green) {
    Canvas c(w, h, 0);
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.36;
    if (green) c.FillCircle(cx, cy, r * 1.35, MakeArgb(120, 255, 120, 90));
    const Argb fill = green ? MakeArgb(70, 220, 70) : MakeArgb(40, 60, 120);
    c.DrawShape([&](double x, double y) { return std::hypot(x - cx, y - cy) < r; }, fill,
                MakeArgb(20, 30, 40), 1.5);
    const Argb shine = green ? MakeArgb(230, 255, 230) : MakeArgb(120, 140, 190);
    c.FillCircle(cx - r * 0.35, cy - r * 0.35, r * 0.28, shine);
    return c;
}

Canvas DrawBorder(int w, int h) {
    Canvas c(w, h, 0);
    c.DrawRoundRect(2, 2, w - 4, h - 4, 14, 0, MakeArgb(200, 160, 50), 10);
    c.DrawRoundRect(9, 9, w - 18, h - 18, 9, 0, MakeArgb(250, 220, 120), 2);
    for (double x : {12.0, w - 12.0})
        for (double y : {12.0, h - 12.0})
            c.FillCircle(x, y, 7, MakeArgb(240, 200, 80));
    return c;
}

// The size the kitchen picture of a look is drawn at, by its kind.
void ItemSize(const std::string& look, int& w, int& h) {
    w = 76;
    h = 120;
    auto starts = [&look](const char* prefix) { return look.rfind(prefix, 0) == 0; };
    if (starts("dispenser:")) {
        w = 56;
        h = 118;
    } else if (starts("glazer:")) {
        w = 100;
        h = 112;
    } else if (starts("bare:ring:") || starts("bare:star:") || starts("bare:wave:")) {
        w = 110;
        h = 80;
    } else if (starts("plate:")) {
        w = 120;
        h = 64;
    } else if (starts("decor:logo")) {
        w = 130;
        h = 70;
    } else if (starts("dragon:")) {
        w = 96;
        h = 112;
    } else if (starts("decor:")) {
        w = 80;
        h = 110;
    } else {
        w = 70;
        h = 70;  // an addition
    }
}

constexpr int kPriceBand = 44;

Canvas DrawItemCard(const ResourceSpec& spec, int frame, int frameCount,
                    const LookDrawer& drawLook) {
    const int w = spec.width, h = spec.height;
    const std::string look = spec.look.substr(std::string("shop:item:").size());
    Canvas c(w, h, 0);
    c.DrawRoundRect(3, 3, w - 6, h - 6, 12, MakeArgb(248, 236, 206), Outline, 3);
    // The plates come as a pair: the left one on a blue ribbon, the right on a red one.
    Argb ribbon = MakeArgb(190, 60, 60);
    if (spec.path.find("LeftPlate") != std::string::npos) ribbon = MakeArgb(60, 90, 190);
    c.FillRect(8, h - 24, w - 16, 8, ribbon);

    ResourceSpec item = spec;
    item.look = look;
    item.kind = EntryKind::Alpha;
    item.frames = 1;
    if (look == "decor:logo") {
        // The neon sign is far wider than a card: drawn whole at its size on the wall, then
        // shrunk to the card's width, below the price.
        item.width = 501;
        item.height = 153;
        const Canvas sign = Shrink(drawLook(item), w - 16, (w - 16) * 153 / 501);
        Paste(c, sign, (w - sign.Width()) / 2, h - 30 - sign.Height());
    } else {
        // The price stands over the card's top (right-aligned, at scale 0.6, it reaches
        // about 42 pixels down): the item keeps below it, shrunk whole where it is taller.
        ItemSize(look, item.width, item.height);
        const int room = h - 22 - kPriceBand;
        if (item.height > room) {
            item.width = item.width * room / item.height;
            item.height = room;
        }
        item.width = std::min(item.width, w - 16);
        const Canvas picture = drawLook(item);
        Paste(c, picture, (w - picture.Width()) / 2, h - 22 - picture.Height());
    }

    // A sparkle that sweeps across the card, so the frames are told apart.
    const double t = frameCount > 1 ? static_cast<double>(frame) / frameCount : 0.0;
    const double sx = 14 + t * (w - 28), sy = 20 + 10 * std::sin(t * 6.283);
    c.FillShape(
        [&](double x, double y) {
            const double dx = std::abs(x - sx), dy = std::abs(y - sy);
            return dx * dy < 6 && dx < 9 && dy < 9;
        },
        MakeArgb(255, 250, 200, 230));
    return c;
}

}  // namespace

bool DrawShopPicture(const ResourceSpec& spec, int frame, int frameCount,
                     const LookDrawer& drawLook, Canvas& out) {
    const std::string& look = spec.look;
    if (look.rfind("shop:", 0) != 0) return false;
    if (look == "shop:back") {
        out = DrawBack(spec.width, spec.height);
    } else if (look == "shop:lamp:blue" || look == "shop:lamp:green") {
        out = DrawLamp(spec.width, spec.height, look == "shop:lamp:green");
    } else if (look == "shop:border") {
        out = DrawBorder(spec.width, spec.height);
    } else if (look.rfind("shop:item:", 0) == 0) {
        out = DrawItemCard(spec, frame, frameCount, drawLook);
    } else {
        return false;
    }
    return true;
}
