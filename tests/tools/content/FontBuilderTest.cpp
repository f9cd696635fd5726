#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data/ResourceFile.h"
#include "engine/media/Font.h"
#include "tools/content/FontBuilder.h"

namespace {

TEST(FontBuilder, EngineFontReadsTheBuiltFont) {
    const std::set<char16_t> units = {
        u'A', u'B', u' ', u'\u00E4', kCoinGlyph, kGoldGoalGlyph, kFirstGoalGlyph, u'\uFFFE'};
    BuiltFont font;
    std::vector<char16_t> missing;
    std::string error;
    ASSERT_TRUE(BuildFont(FONDAREL_CONTENT_FONT, 28, units, font, missing, error)) << error;
    EXPECT_EQ(missing, std::vector<char16_t>{u'\uFFFE'});
    EXPECT_EQ(font.glyphCount, 7);
    ASSERT_EQ(font.pages.size(), 1u);

    const auto file = std::filesystem::path(testing::TempDir()) / "content_font_test.pak";
    PackWriter pack;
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
    EXPECT_FLOAT_EQ(engineFont.GetStringWidth(u"AB", 2), 2 * (a + b));
    EXPECT_GT(engineFont.GetStringWidth(u"\u00AA", 1), 10);

    CKResource* page = FindResource(u"/Fonts/T/00");
    ASSERT_NE(page, nullptr);
    std::vector<std::uint8_t> bytes(page->GetSize());
    ASSERT_TRUE(page->GetSource()->Read(bytes.data(), 0, page->GetSize()));
    SDL_Surface* s =
        IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1024);
    EXPECT_NE(s->format->Amask, 0u);
    SDL_FreeSurface(s);
    CloseResourceFile(opened);
    std::filesystem::remove(file);
}

}  // namespace
