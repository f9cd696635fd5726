/*
 * Builds fonts from the generator's TrueType file and checks them from two sides. One test packs
 * the glyph table and page and loads them through the engine's own font class; the other reads the
 * table's bytes directly and scans the page's pixels to see where the ink lies in each cell. The
 * second repeats its measurements at two cell heights, so its limits are written as fractions of
 * the cell.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "engine/data/CKResourceFile.h"
#include "engine/media/CKFont.h"
#include "tools/content/FontBuilder.h"
#include "tools/content/Generator.h"

namespace {

TEST(FontBuilder, EngineFontReadsTheBuiltFont) {
    // Eight units, of which U+FFFE is a Unicode noncharacter put here to be the missing one. That
    // leaves the seven glyphs expected below, and it must be reported without making the build
    // fail.
    const std::set<char16_t> units = {
        u'A', u'B', u' ', u'\u00E4', kCoinGlyph, kGoldGoalGlyph, kFirstGoalGlyph, u'\uFFFE'};
    BuiltFont font;
    std::vector<char16_t> missing;
    std::string error;
    ASSERT_TRUE(BuildFont(FONDAREL_CONTENT_FONT, 56, units, font, missing, error)) << error;
    EXPECT_EQ(missing, std::vector<char16_t>{u'\uFFFE'});
    EXPECT_EQ(font.glyphCount, 7);
    ASSERT_EQ(font.pages.size(), 1u);

    const auto file = std::filesystem::path(testing::TempDir()) / "content_font_test.pak";
    PackWriter pack;
    // The page's path is the font's path followed by /00; the engine is given only the font's path
    // and must find the page from it.
    pack.AddSubFile(true)
        .AddEntry("/Fonts/T", 3, font.table)
        .AddEntry("/Fonts/T/00", 1, font.pages[0]);
    ASSERT_TRUE(pack.Write(file, &error)) << error;

    CKResourceFile* opened = OpenResourceFile(WidenUtf8(file.string()), 0);
    CKFont engineFont;
    engineFont.Initialize(1);
    engineFont.LoadFromResourcePath(u"/Fonts/T");
    for (char16_t unit : units) {
        EXPECT_EQ(engineFont.HasSymbol(unit), unit != u'\uFFFE') << int(unit);
    }
    EXPECT_EQ(engineFont.CountPages(), 1);
    // Each glyph advances by its width and the spacing; the coin is as tall as a letter.
    const float a = engineFont.GetStringWidth(u"A", 1), b = engineFont.GetStringWidth(u"B", 1);
    EXPECT_GT(a, 10);
    // Width adds up glyph by glyph and grows in step with the scale: if A took 20 and B 18 at
    // scale 1, AB at scale 2 would take 76.
    EXPECT_FLOAT_EQ(engineFont.GetStringWidth(u"AB", 2), 2 * (a + b));
    EXPECT_GT(engineFont.GetStringWidth(u"\u00AA", 1), 10);

    CKResource* page = FindResource(u"/Fonts/T/00");
    ASSERT_NE(page, nullptr);
    std::vector<std::uint8_t> bytes(page->GetSize());
    ASSERT_TRUE(page->GetSource()->Read(bytes.data(), 0, page->GetSize()));
    // The final 1 makes SDL_image free the stream. The stream reads straight from `bytes`, which
    // must therefore outlive the call.
    SDL_Surface* s =
        IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1024);
    // A nonzero alpha mask means the decoded page kept its transparency.
    EXPECT_NE(s->format->Amask, 0u);
    SDL_FreeSurface(s);
    CloseResourceFile(opened);
    std::filesystem::remove(file);
}

// Little-endian: bytes 1, 2, 3, 4 give 0x04030201. The top byte is widened to unsigned first,
// since shifting it as an int could reach the sign bit.
std::uint32_t ReadU32(const PackBytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
int ReadU16(const PackBytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8;
}

// The screens draw a label from the top of its cells, scale * 45 above the line it centres
// on: the ink of digits and capitals sits about the cell's middle, every glyph ends with the
// line below it, the line keeps to the screens' line spacing and digits keep to their room,
// whatever the size.
TEST(FontBuilder, GlyphCellsHoldTheLineInTheirMiddle) {
    const std::set<char16_t> units = {u'0', u'4', u'5', u':', u'P', u'a', kFirstGoalGlyph};
    for (const int cell : {56, kFontCellHeight}) {
        SCOPED_TRACE(cell);
        BuiltFont font;
        std::vector<char16_t> missing;
        std::string error;
        ASSERT_TRUE(BuildFont(FONDAREL_CONTENT_FONT, cell, units, font, missing, error)) << error;
        // Lines 26 pixels apart at scale 0.45 (of 90-pixel cells) do not run into each other.
        const int line = font.lineHeight - font.lineTop;
        // With 56-pixel cells this allows at most 35 pixels (35 * 0.45 = 15.75, under 16.18), and
        // the next check asks for at least 26.
        EXPECT_LE(line * 0.45, cell * 26 / 90.0);
        EXPECT_GT(line, cell * 0.45);
        // A 30-pixel line in a 56-pixel cell must start between rows 12 and 14.
        EXPECT_NEAR(font.lineTop + line / 2.0, cell / 2.0, 1.0);
        EXPECT_GT(font.pointSize, cell / 3);
        ASSERT_EQ(font.pages.size(), 1u);
        SDL_Surface* loaded = IMG_Load_RW(
            SDL_RWFromConstMem(font.pages[0].data(), static_cast<int>(font.pages[0].size())), 1);
        ASSERT_NE(loaded, nullptr);
        // A fixed format lets the scan below read each pixel as one 32-bit word with alpha in the
        // top byte, whatever format the PNG decoded to.
        SDL_Surface* page = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(ReadU32(font.table, 0), units.size());
        int clockWidth = 0;
        for (std::size_t i = 0; i < units.size(); ++i) {
            // The table is a 32-bit glyph count followed by 16-byte records, so the third record
            // starts at byte 36 and its x is at 44.
            const std::size_t at = 4 + 16 * i;
            const char16_t code = static_cast<char16_t>(ReadU32(font.table, at));
            const int x = ReadU16(font.table, at + 8), y = ReadU16(font.table, at + 10);
            const int w = ReadU16(font.table, at + 12), h = ReadU16(font.table, at + 14);
            EXPECT_EQ(h, font.lineHeight) << int(code);
            // The bar's value boxes hold 48 pixels a digit at scale 1 beside 90-pixel cells,
            // and its clock's "m:ss" the boxes of two.
            if (code == u'0' || code == kFirstGoalGlyph) {
                // For 56-pixel cells the limit is 29.87, so at most 29 pixels.
                EXPECT_LT(w, cell * 48 / 90.0) << int(code);
            }
            // "m:ss" is three digits and a colon, each with one pixel of spacing. A 14-pixel digit
            // and a 6-pixel colon would give 3 * 15 + 7 = 52, within the 59.73 allowed at cell 56.
            if (code == u'0') clockWidth += 3 * (w + 1);
            if (code == u':') clockWidth += w + 1;
            // Fatal, because the scan below would otherwise read rows past the end of the page.
            ASSERT_LE(y + h, page->h);
            // Only digits, capitals and the goal glyph are held to the middle of the cell.
            if (code == u'a' || code == u':') continue;
            // Start values for a glyph without ink: if no pixel counts, bottom stays below top and
            // the ASSERT_GE after the scan fails.
            int top = h, bottom = -1;
            for (int yy = 0; yy < h; ++yy) {
                for (int xx = 0; xx < w; ++xx) {
                    // Rows are stepped by pitch, which may be larger than four bytes times the
                    // width.
                    const auto* row = static_cast<const std::uint8_t*>(page->pixels) +
                                      static_cast<std::ptrdiff_t>(y + yy) * page->pitch;
                    std::uint32_t p;
                    std::memcpy(&p, row + 4 * (x + xx), 4);
                    // Pixels at half opacity or less, such as faint smoothed edges, do not count
                    // as ink.
                    if ((p >> 24) > 128) {
                        top = std::min(top, yy);
                        bottom = std::max(bottom, yy);
                    }
                }
            }
            ASSERT_GE(bottom, top) << int(code) << " has ink";
            EXPECT_GT(bottom - top, cell / 6) << int(code);
            EXPECT_GE(top, font.lineTop) << int(code);
            // At cell 56 the middle of the ink must lie within 5.6 rows of row 28.
            EXPECT_NEAR((top + bottom) / 2.0, cell / 2.0, cell * 0.1) << int(code);
        }
        SDL_FreeSurface(page);
        EXPECT_LE(clockWidth, cell * 2 * 48 / 90.0);
    }
    BuiltFont font;
    std::vector<char16_t> missing;
    std::string error;
    // A cell height that cannot be built must give false and an error naming the size asked for.
    EXPECT_FALSE(BuildFont(FONDAREL_CONTENT_FONT, 2000, units, font, missing, error));
    EXPECT_NE(error.find("2000"), std::string::npos) << error;
}

}  // namespace
