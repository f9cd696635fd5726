/*
 * Each test builds a small resource pack in memory, loads a font from it and checks the quads and
 * textures the fake kit records and the messages the log collects. The order of calls matters: the
 * pack is opened first, then the font is initialized, then its resource loaded, then text measured
 * or drawn. Glyph records are read while loading, but page pictures are looked up only while
 * drawing, so page problems show up as messages of the draw. The kit and the log gather records
 * across a whole test, so a count covers everything since they were last cleared.
 */
#include "engine/media/CKFont.h"

#include <memory>

#include "MediaFixture.h"

namespace {

// Page 0 is a 128 x 64 picture holding 'A' (10 wide) and 'B' (12 wide).
class FontTest : public FakeKitTest {
  protected:
    // Calling this again replaces the pack, so a test can go on with other resources under the
    // same paths. The default count matches the glyphs given; other values make a resource whose
    // stated count disagrees with its data.
    void Open(const std::vector<GlyphRecord>& glyphs, bool withPage0 = true, long declared = -1,
              PackBytes page0 = PngHeader(128, 64)) {
        SubFileBuilder sub(true);
        sub.AddEntry("/Fonts/Test", ResourceTypeFont, FontBytes(glyphs, declared));
        if (withPage0) sub.AddEntry("/Fonts/Test/00", ResourceTypeAlphaImage, page0);
        // A picture under a font-like path, for the check that loading looks at the resource type
        // and not just at the name.
        sub.AddEntry("/Fonts/NotAFont", ResourceTypeAlphaImage, PngHeader(4, 4));
        pack = std::make_unique<OpenedPack>(sub);
    }
    static std::vector<GlyphRecord> AB() {
        // The fields are code, page, x, y, width and height. B lies at (16, 32), off the page's
        // corner, so swapped or dropped offsets show up in its texture coordinates.
        return {{'A', 0, 0, 0, 10, 20}, {'B', 0, 16, 32, 12, 20}};
    }

    std::unique_ptr<OpenedPack> pack;
    CKFont font;
};

TEST_F(FontTest, MeasuresAndDrawsWithSpacingAndScale) {
    Open(AB());
    font.Initialize(1);
    font.LoadFromResourcePath(u"/Fonts/Test");
    EXPECT_TRUE(font.HasSymbol(u'A'));
    EXPECT_FALSE(font.HasSymbol(u'C'));
    // Spacing follows each glyph, the last one too, and is scaled with it: (10 + 1 + 12 + 1) * 2 =
    // 48.
    EXPECT_FLOAT_EQ(font.GetStringWidth(u"AB", 2), 48);
    EXPECT_FLOAT_EQ(font.GetLineHeight(0.5f), 10);

    font.DrawString(u"AB", 2, 100, 50, 0x80, KColor{0x11, 0x22, 0x33});
    ASSERT_EQ(kit.quads.size(), 2u);
    const KitQuad& a = kit.quads[0];
    const KitQuad& b = kit.quads[1];
    EXPECT_FLOAT_EQ(a.v[0].x, 100);
    EXPECT_FLOAT_EQ(a.v[0].y, 50);
    // Corners run from top left over top right to bottom right, so corner 2 is the start plus the
    // scaled size: 100 + 10 * 2 and 50 + 20 * 2.
    EXPECT_FLOAT_EQ(a.v[2].x, 120);
    EXPECT_FLOAT_EQ(a.v[2].y, 90);
    EXPECT_FLOAT_EQ(b.v[0].x, 122) << "B starts after A's width and the spacing, scaled";
    EXPECT_FLOAT_EQ(b.v[1].x, 146);
    // Texture coordinates are the glyph rectangle over the texture's size.
    EXPECT_FLOAT_EQ(b.v[0].u, 16.0f / 128);
    EXPECT_FLOAT_EQ(b.v[0].v, 32.0f / 64);
    // The right and bottom edges add the unscaled glyph size: 16 + 12 = 28 and 32 + 20 = 52. Scale
    // changes the quad on screen, not the part of the page it shows.
    EXPECT_FLOAT_EQ(b.v[2].u, 28.0f / 128);
    EXPECT_FLOAT_EQ(b.v[2].v, 52.0f / 64);
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_TRUE(kit.TextureBits32(a.texture));
    // The opacity argument 0x80 ends up in the top byte, above red, green and blue, in every
    // corner of both quads.
    for (const KitQuad* q : {&a, &b}) {
        for (const KitVertex& v : q->v)
            EXPECT_EQ(v.colour, 0x80112233u);
    }
    EXPECT_TRUE(log.texts.empty());

    // Pages survive the scene switch's release of textures.
    font.DrawString(u"A", 1, 0, 0, 255, KColor{});
    // The second draw reuses the page made by the first one; a page made per draw would leave two
    // textures alive.
    EXPECT_EQ(kit.LiveTextureCount(), 1);
}

TEST_F(FontTest, AMissingCharacterIsReportedOnceAndTakesNoRoom) {
    Open(AB());
    font.Initialize(1);
    font.LoadFromResourcePath(u"/Fonts/Test");
    // The unknown x adds neither width nor spacing: (10 + 1) + (12 + 1) = 24.
    EXPECT_FLOAT_EQ(font.GetStringWidth(u"AxB", 1), 24);
    font.DrawString(u"xAx", 1, 0, 0, 255, KColor{});
    font.DrawString(u"x", 1, 0, 0, 255, KColor{});
    // The message gives the code in decimal, 120 for x. The character is met once in measuring and
    // three times in drawing, yet is logged a single time.
    EXPECT_EQ(log.Count(u"CKFont::GetStringWidth: Symbol 0120 is not initialized"), 1);
    EXPECT_EQ(log.CountContaining(u"Symbol 0120"), 1) << "drawing shares the flag";
    ASSERT_EQ(kit.quads.size(), 1u);
    // The x before A does not move the pen, so A starts at the given position.
    EXPECT_FLOAT_EQ(kit.quads[0].v[0].x, 0);
}

// A load without Initialize leaves no symbols behind, and measuring and drawing then return zero
// or do nothing instead of failing.
TEST_F(FontTest, NothingWorksBeforeInitialize) {
    Open(AB());
    font.LoadFromResourcePath(u"/Fonts/Test");
    EXPECT_FALSE(font.HasSymbol(u'A'));
    EXPECT_EQ(font.GetStringWidth(u"AB", 1), 0);
    EXPECT_EQ(font.GetLineHeight(1), 0);
    font.DrawString(u"AB", 1, 0, 0, 255, KColor{});
    EXPECT_TRUE(kit.quads.empty());
    // Initialize clears what was loaded before it.
    font.Initialize(0);
    EXPECT_FALSE(font.HasSymbol(u'A'));
}

TEST_F(FontTest, PageProblemsSkipTheGlyphButKeepItsAdvance) {
    // The first record names page 1: only one slot is added, so page 1 has none.
    Open({{'C', 1, 0, 0, 8, 8}, {'A', 0, 0, 0, 10, 20}});
    font.Initialize(0);
    font.LoadFromResourcePath(u"/Fonts/Test");
    // Valid page ids run from 0 to one below this count, so the id 1 in C's record is out of range
    // when it is drawn.
    EXPECT_EQ(font.CountPages(), 1);
    font.DrawString(u"CA", 1, 0, 0, 255, KColor{});
    EXPECT_EQ(log.Count(u"CKFont::DrawString:: Incorrect page id (1) of font /Fonts/Test"), 1);
    ASSERT_EQ(kit.quads.size(), 1u);
    // C is not drawn but still takes its 8 units, with no spacing here, so A starts at 8 and the
    // whole text measures 8 + 10 = 18.
    EXPECT_FLOAT_EQ(kit.quads[0].v[0].x, 8);
    EXPECT_FLOAT_EQ(font.GetStringWidth(u"CA", 1), 18);

    // Freeing drops the page slots along with the textures while the glyphs stay. A later draw
    // therefore reports page 0 as an incorrect id instead of loading it again; the font has to be
    // loaded anew first.
    font.FreePages();
    EXPECT_EQ(kit.LiveTextureCount(), 0);
    kit.ClearRecords();
    font.DrawString(u"A", 1, 0, 0, 255, KColor{});
    EXPECT_TRUE(kit.quads.empty());
    EXPECT_EQ(log.Count(u"CKFont::DrawString:: Incorrect page id (0) of font /Fonts/Test"), 1);
}

TEST_F(FontTest, AMissingOrUndecodablePageLeavesGapsAndIsTriedAgain) {
    Open(AB(), false);
    font.Initialize(0);
    font.LoadFromResourcePath(u"/Fonts/Test");
    font.DrawString(u"AB", 1, 0, 0, 255, KColor{});
    font.DrawString(u"A", 1, 0, 0, 255, KColor{});
    // The lookup is repeated for each glyph: two tries for AB and one for A make three messages.
    EXPECT_EQ(log.Count(u"CKFont::DrawString:: Can't load page 0 texture of font /Fonts/Test"), 3);
    EXPECT_TRUE(kit.quads.empty());

    // An undecodable page draws no boxes in the text colour.
    Open(AB(), true, -1, PackBytes(30, 0x42));
    // A new font object starts without pages, so nothing left from the draws above can affect the
    // result.
    CKFont damaged;
    damaged.Initialize(0);
    damaged.LoadFromResourcePath(u"/Fonts/Test");
    damaged.DrawString(u"AB", 1, 0, 0, 255, KColor{});
    EXPECT_TRUE(kit.quads.empty());
    EXPECT_EQ(log.CountContaining(u"Can't decode page 0 texture of font /Fonts/Test"), 2);

    // The first draw fails to decode and the second succeeds. One quad at the end shows that a
    // failed page is not remembered as failed.
    kit.ScriptDecodeFailure(true);
    Open(AB());
    CKFont later;
    later.Initialize(0);
    later.LoadFromResourcePath(u"/Fonts/Test");
    later.DrawString(u"A", 1, 0, 0, 255, KColor{});
    kit.ScriptDecodeFailure(false);
    later.DrawString(u"A", 1, 0, 0, 255, KColor{});
    EXPECT_EQ(kit.quads.size(), 1u);
    later.FreePages();
    damaged.FreePages();
}

TEST_F(FontTest, DamagedResourcesAreLoggedAndReadOnlyAsFarAsTheyGo) {
    struct Case {
        const char* name;
        std::vector<GlyphRecord> glyphs;
        long declared;
        bool hasA, hasB;
        const char16_t* text;
    };
    const Case cases[] = {
        {"count beyond the data", AB(), 3, true, true, u"declares 3 glyphs but holds 2"},
        {"count cut short", AB(), 1, true, false, u"bytes after its glyphs"},
        {"huge count", AB(), 0x7FFFFFFF, true, true, u"declares 2147483647 glyphs"},
        {"code too large",
         {{0x10041, 0, 0, 0, 10, 20}, {'B', 0, 0, 0, 12, 20}},
         -1,
         false,
         true,
         u"CKFont::LoadFromResource: Symbol code 65601 is too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets an empty log, a new pack and a new font, so its single expected message
        // can't come from an earlier case.
        log.texts.clear();
        Open(c.glyphs, true, c.declared);
        CKFont f;
        f.Initialize(0);
        f.LoadFromResourcePath(u"/Fonts/Test");
        EXPECT_EQ(f.HasSymbol(u'A'), c.hasA);
        EXPECT_EQ(f.HasSymbol(u'B'), c.hasB);
        EXPECT_EQ(log.CountContaining(c.text), 1);
    }

    CKFont f;
    f.Initialize(0);
    f.LoadFromResourcePath(u"/Fonts/Nowhere");
    f.LoadFromResourcePath(u"/Fonts/NotAFont");
    f.LoadFromResource(nullptr);
    EXPECT_EQ(log.Count(u"CKFont::LoadFromResource: Trying to load resource '/Fonts/Nowhere', "
                        u"which doesn't exist"),
              1);
    EXPECT_EQ(log.Count(u"CKFont::LoadFromResource: Resource '/Fonts/NotAFont' is not a font"), 1);
    // The null resource is reported with the same wording as the missing path, which makes two.
    EXPECT_EQ(log.CountContaining(u"which doesn't exist"), 2);

    // A resource too short to hold its count.
    SubFileBuilder sub(false);
    sub.AddEntry("/Fonts/Short", ResourceTypeFont, PackBytes{1, 0});
    OpenedPack shortPack(sub);
    f.LoadFromResourcePath(u"/Fonts/Short");
    EXPECT_EQ(log.CountContaining(u"Resource '/Fonts/Short' is too short"), 1);
}

TEST_F(FontTest, LaterResourcesAddToTheTable) {
    SubFileBuilder sub(false);
    sub.AddEntry("/Fonts/One", ResourceTypeFont, FontBytes({{'A', 0, 0, 0, 10, 20}}));
    sub.AddEntry("/Fonts/Two", ResourceTypeFont,
                 FontBytes({{'A', 0, 0, 0, 7, 20}, {'B', 0, 0, 0, 12, 20}}));
    OpenedPack both(sub);
    font.Initialize(0);
    font.LoadFromResourcePath(u"/Fonts/One");
    font.LoadFromResourcePath(u"/Fonts/Two");
    // The second resource's A replaces the first one's: 7 + 12 = 19, where keeping the old A would
    // give 22.
    EXPECT_FLOAT_EQ(font.GetStringWidth(u"AB", 1), 19);
    // The tallest glyph of either resource sets how far a line reaches down.
    EXPECT_FLOAT_EQ(font.GetLineHeight(1), 20);
    font.Initialize(0);
    EXPECT_FLOAT_EQ(font.GetLineHeight(1), 0);
}

}  // namespace
