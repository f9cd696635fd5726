#include "tools/content/FontBuilder.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "tools/content/Canvas.h"
#include "tools/content/Pictures.h"

namespace {

constexpr int kPageWidth = 1024;
constexpr int kPageHeight = 1024;
constexpr int kPadding = 1;  // keeps neighbouring glyphs from bleeding into each other
// The bar's value boxes give each digit of the maximum 48 pixels at scale 1 beside 90-pixel
// cells, the letter spacing included; its clock shows "m:ss" in the boxes of a two-digit
// maximum (a level of 75 seconds shows 1:15): three digits and a colon, each with the
// engine's letter spacing of 1, keep to two boxes.
constexpr double kClockShare = 2 * 48.0 / 90.0;
constexpr int kLetterSpacing = 1;
// The screens space their lines closer than the cell: the cups' lines stand 26 pixels apart
// at scale 0.45, the result window's rows 30 apart at 0.5, and a title at 0.8 keeps above
// the underline 50 pixels below its top. A line of text 50 pixels high at scale 1 (of 90)
// keeps to all of them, with room between lines.
constexpr double kLineShare = 50.0 / 90.0;

struct Glyph {
    char16_t code;
    Canvas picture;
};

void PutU32(PackBytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU16(PackBytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The coin and the goal marks stand among digits: as wide as one, centred on the line's
// middle `middle` pixels below the cell's top.
Canvas SymbolGlyph(char16_t code, int width, int height, int middle) {
    Canvas c(width, height, 0);
    const double cx = width / 2.0, cy = middle, r = std::min(width * 0.45, middle * 0.6);
    if (code == kCoinGlyph) {
        c.FillCircle(cx, cy, r, MakeArgb(150, 100, 0));
        c.FillCircle(cx, cy, r * 0.8, MakeArgb(250, 200, 40));
        c.FillCircle(cx - r * 0.25, cy - r * 0.25, r * 0.2, MakeArgb(255, 240, 170));
    } else if (code == kGoldGoalGlyph) {
        // A cup: bowl, stem and foot in gold.
        const Argb gold = MakeArgb(250, 200, 40);
        c.FillShape(
            [&](double x, double y) {
                double dx = (x - cx) / r, dy = (y - (cy - r * 0.6)) / (r * 1.1);
                return dy >= 0 && dx * dx + dy * dy <= 1.0;
            },
            gold);
        c.FillRect(static_cast<int>(cx - r * 0.12), static_cast<int>(cy + r * 0.4),
                   std::max(2, static_cast<int>(r * 0.24)), static_cast<int>(r * 0.5), gold);
        c.FillRect(static_cast<int>(cx - r * 0.55), static_cast<int>(cy + r * 0.85),
                   static_cast<int>(r * 1.1), std::max(2, static_cast<int>(r * 0.2)), gold);
    } else {
        // A five-pointed star in silver.
        std::vector<std::pair<double, double>> pts;
        for (int i = 0; i < 10; ++i) {
            double a = -3.14159265358979 / 2 + i * 3.14159265358979 / 5;
            double rr = i % 2 == 0 ? r : r * 0.45;
            pts.emplace_back(cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        }
        c.FillShape(
            [&](double x, double y) {
                bool in = false;
                for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                    if ((pts[i].second > y) != (pts[j].second > y) &&
                        x < (pts[j].first - pts[i].first) * (y - pts[i].second) /
                                    (pts[j].second - pts[i].second) +
                                pts[i].first) {
                        in = !in;
                    }
                }
                return in;
            },
            MakeArgb(215, 220, 235));
    }
    return c;
}

}  // namespace

bool BuildFont(const std::filesystem::path& fontFile, int cellHeight,
               const std::set<char16_t>& units, BuiltFont& out, std::vector<char16_t>& missing,
               std::string& error) {
    if (cellHeight < 4 || cellHeight > kPageHeight - kPadding) {
        error = "a glyph cell of " + std::to_string(cellHeight) + " pixels does not fit a page";
        return false;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("TTF_Init: ") + TTF_GetError();
        return false;
    }
    // The largest size whose lines keep to their share of the cell and whose clock keeps to
    // its; the line is centred in the cell, and the cell ends where the line does.
    const int clockRoom = static_cast<int>(cellHeight * kClockShare);
    const int lineRoom = static_cast<int>(cellHeight * kLineShare);
    TTF_Font* font = nullptr;
    int pointSize = cellHeight;
    int digitAdvance = 0;
    for (; pointSize >= 2; --pointSize) {
        font = TTF_OpenFont(fontFile.c_str(), pointSize);
        if (!font) {
            error = "cannot open the font " + fontFile.string() + ": " + TTF_GetError();
            return false;
        }
        int minX = 0, maxX = 0, minY = 0, maxY = 0, colonAdvance = 0;
        if (TTF_GlyphMetrics32(font, u'0', &minX, &maxX, &minY, &maxY, &digitAdvance) != 0)
            digitAdvance = 0;
        if (TTF_GlyphMetrics32(font, u':', &minX, &maxX, &minY, &maxY, &colonAdvance) != 0)
            colonAdvance = 0;
        const int clock = 3 * (digitAdvance + kLetterSpacing) + colonAdvance + kLetterSpacing;
        if (TTF_FontHeight(font) <= lineRoom && clock <= clockRoom) break;
        TTF_CloseFont(font);
        font = nullptr;
    }
    if (!font) {
        error = "no size of the font " + fontFile.string() + " fits a cell of " +
                std::to_string(cellHeight) + " pixels";
        return false;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    const int lineTop = (cellHeight - TTF_FontHeight(font)) / 2;
    // Nothing is drawn below the line: a label's drawn height is where its text ends.
    const int height = lineTop + TTF_FontHeight(font);
    std::vector<Glyph> glyphs;
    missing.clear();
    for (char16_t code : units) {
        if (code == kCoinGlyph || code == kGoldGoalGlyph || code == kFirstGoalGlyph) {
            glyphs.push_back(
                {code, SymbolGlyph(code, std::max(digitAdvance, 4), height, cellHeight / 2)});
            continue;
        }
        if (!TTF_GlyphIsProvided32(font, code)) {
            missing.push_back(code);
            continue;
        }
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        TTF_GlyphMetrics32(font, code, &minX, &maxX, &minY, &maxY, &advance);
        Canvas cell(std::max(advance, 1), height, 0);
        SDL_Surface* s = TTF_RenderGlyph32_Blended(font, code, SDL_Color{255, 255, 255, 255});
        if (s) {
            // The glyph's picture starts at the pen; wider strokes are clipped to the advance.
            cell.Blend(s, 0, lineTop);
            SDL_FreeSurface(s);
        }
        glyphs.push_back({code, std::move(cell)});
    }
    TTF_CloseFont(font);

    // Shelf packing, page by page.
    PackBytes records;
    std::vector<Canvas> pages;
    int x = 0, y = 0;
    for (const Glyph& g : glyphs) {
        const int w = g.picture.Width(), h = g.picture.Height();
        if (pages.empty()) pages.emplace_back(kPageWidth, kPageHeight, 0);
        if (x + w + kPadding > kPageWidth) {
            x = 0;
            y += height + kPadding;
        }
        if (y + h + kPadding > kPageHeight) {
            pages.emplace_back(kPageWidth, kPageHeight, 0);
            x = 0;
            y = 0;
        }
        Canvas& page = pages.back();
        for (int yy = 0; yy < h; ++yy) {
            for (int xx = 0; xx < w; ++xx) {
                Argb p = g.picture.Pixel(xx, yy);
                if (p >> 24) page.FillRect(x + xx, y + yy, 1, 1, p);
            }
        }
        PutU32(records, g.code);
        PutU32(records, static_cast<std::uint32_t>(pages.size() - 1));
        PutU16(records, static_cast<std::uint16_t>(x));
        PutU16(records, static_cast<std::uint16_t>(y));
        PutU16(records, static_cast<std::uint16_t>(w));
        PutU16(records, static_cast<std::uint16_t>(h));
        x += w + kPadding;
    }
    // The last page only needs the rows in use.
    BuiltFont built;
    PutU32(built.table, static_cast<std::uint32_t>(glyphs.size()));
    built.table.insert(built.table.end(), records.begin(), records.end());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        Canvas& page = pages[i];
        // Every level of a glyph's coverage counts: the full palette.
        SDL_Surface* surface = page.ToSurface(false, 256);
        if (surface && i + 1 == pages.size()) {
            const int used = std::min(kPageHeight, y + height + kPadding);
            SDL_Surface* cut =
                SDL_CreateRGBSurfaceWithFormat(0, kPageWidth, used, 32, SDL_PIXELFORMAT_ARGB8888);
            if (cut) {
                SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
                SDL_Rect area{0, 0, kPageWidth, used};
                SDL_BlitSurface(surface, &area, cut, nullptr);
                SDL_FreeSurface(surface);
                surface = cut;
            }
        }
        PackBytes png;
        const bool ok = EncodePng(surface, png, error);
        if (surface) SDL_FreeSurface(surface);
        if (!ok) return false;
        built.pages.push_back(std::move(png));
    }
    built.glyphCount = static_cast<int>(glyphs.size());
    built.lineHeight = height;
    built.lineTop = lineTop;
    built.pointSize = pointSize;
    out = std::move(built);
    return true;
}
