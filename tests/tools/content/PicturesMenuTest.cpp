// The menu's, loading screen's and bottom panel's pictures: states that read apart, the
// carrier's claws where the page hangs, pieces that stretch, and no names on plain shapes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/scenes/MenuCarrierTable.h"
#include "support/ListedPictures.h"
#include "tools/content/Pictures.h"

namespace {

int Alpha(Argb p) {
    return static_cast<int>(p >> 24);
}

struct Tone {
    double light = 0;   // mean of the channels
    double spread = 0;  // mean of max - min: 0 for greys
};

Tone ToneOf(const Canvas& c, int x0, int y0, int x1, int y1) {
    Tone t;
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Argb p = c.Pixel(x, y);
            if (Alpha(p) < 255) continue;
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            t.light += (r + g + b) / 3.0;
            t.spread += std::max({r, g, b}) - std::min({r, g, b});
            ++n;
        }
    }
    if (n) t.light /= n, t.spread /= n;
    return t;
}

TEST(MenuPictures, PlainShapesCarryNoNameUnlessLabelsAreAsked) {
    const ResourceSpec a = TestSpec("/Shop/Buy", EntryKind::Alpha, 200, 60, "box");
    const ResourceSpec b = TestSpec("/Shop/Sell", EntryKind::Alpha, 200, 60, "box");
    // Two shapes of one folder and size are the same picture: no name tells them apart.
    EXPECT_EQ(ContentMaker().Draw(a, 0, 1).Pixels(), ContentMaker().Draw(b, 0, 1).Pixels());
    const PictureMaker labelled(FONDAREL_CONTENT_FONT, true);
    EXPECT_NE(labelled.Draw(a, 0, 1).Pixels(), labelled.Draw(b, 0, 1).Pixels());
    EXPECT_NE(labelled.Draw(a, 0, 1).Pixels(), ContentMaker().Draw(a, 0, 1).Pixels());
}

TEST(MenuPictures, ButtonStatesReadApart) {
    auto draw = [](const std::string& state) {
        return ContentMaker().Draw(
            TestSpec("/BottomPanel/Btn" + state, EntryKind::Alpha, 202, 45, "menu:button"), 0, 1);
    };
    const Canvas norm = draw("Norm"), over = draw("Over"), down = draw("Down"), off = draw("Dsbl");
    // The face, inside the rim.
    const Tone n = ToneOf(norm, 20, 12, 180, 34), o = ToneOf(over, 20, 12, 180, 34);
    const Tone d = ToneOf(down, 20, 14, 180, 36), g = ToneOf(off, 20, 12, 180, 34);
    EXPECT_GT(o.light, n.light + 15) << "hover is lighter";
    EXPECT_LT(d.light, n.light - 15) << "pressed is darker";
    EXPECT_LT(g.spread, n.spread / 3) << "disabled is grey";
    // Pressed sits lower: its top row is clear where the others have their rim.
    EXPECT_GT(Alpha(norm.Pixel(100, 1)), 200);
    EXPECT_EQ(Alpha(down.Pixel(100, 1)), 0);
    // The corners stay clear for what lies under the bar.
    EXPECT_EQ(Alpha(norm.Pixel(0, 0)), 0);
}

TEST(MenuPictures, CheckBoxAndKnobStatesDiffer) {
    for (const char* look : {"menu:check", "menu:knob"}) {
        std::vector<std::vector<Argb>> seen;
        for (const char* state : {"Dsbl", "Norm", "Over", "Down"}) {
            seen.push_back(ContentMaker()
                               .Draw(TestSpec(std::string("/Menu/PanelSmall/X/") + state,
                                              EntryKind::Alpha, 24, 24, look),
                                     0, 1)
                               .Pixels());
            for (std::size_t i = 0; i + 1 < seen.size(); ++i)
                EXPECT_NE(seen[i], seen.back()) << look << " " << state;
        }
    }
    const Canvas ticked = ContentMaker().Draw(
        TestSpec("/Menu/PanelSmall/CheckBox/Selected", EntryKind::Alpha, 24, 24, "menu:check"), 0,
        1);
    const Argb middle = ticked.Pixel(10, 17);
    EXPECT_GT((middle >> 8) & 0xFF, (middle >> 16) & 0xFF) << "a green tick";
}

TEST(MenuPictures, TheCarriersClawsHoldThePageThroughItsSlot) {
    const ResourceSpec carrier =
        TestSpec("/Menu/PanelSmall/Dragon", EntryKind::List, 120, 100, "menu:carrier");
    // While it hovers, the claws reach into the page's top rod wherever the offset puts
    // the picture (the page hangs 180 below the reference point, the picture 30 above its
    // offset).
    for (int frame : {CarrierHoverFirst, CarrierHoverFirst + 5, CarrierHoverFirst + 20}) {
        const int pageTop = 180 - (static_cast<int>(CarrierOffsets[frame].y) - 30);
        const int lowest = LowestRow(ContentMaker().Draw(carrier, frame, CarrierTextureCount));
        // Or as low as the picture goes.
        EXPECT_GE(lowest, std::min(pageTop + 4, 99)) << "picture " << frame;
        EXPECT_LE(lowest, pageTop + 12) << "picture " << frame;
    }
    // The wings beat: pictures of one flight differ.
    EXPECT_NE(ContentMaker().Draw(carrier, 0, CarrierTextureCount).Pixels(),
              ContentMaker().Draw(carrier, 6, CarrierTextureCount).Pixels());
    // The rod the dragon holds is clear above its claws (page x 126 + 60), the plain rod not.
    const Canvas slot = ContentMaker().Draw(
        TestSpec("/Menu/PanelSmall/TopWithHole", EntryKind::Alpha, 580, 16, "menu:rodhole"), 0, 1);
    const Canvas rod = ContentMaker().Draw(
        TestSpec("/Menu/PanelSmall/Top", EntryKind::Alpha, 580, 16, "menu:rod"), 0, 1);
    EXPECT_EQ(Alpha(slot.Pixel(186, 8)), 0);
    EXPECT_EQ(Alpha(rod.Pixel(186, 8)), 255);
    EXPECT_EQ(Alpha(slot.Pixel(400, 8)), 255);
}

TEST(MenuPictures, StretchedPiecesAreEvenAlongTheirStretch) {
    // The page's body stretches downwards, the loading bar's middle sideways.
    const Canvas body = ContentMaker().Draw(
        TestSpec("/Menu/PanelSmall/Middle", EntryKind::Alpha, 580, 16, "menu:page"), 0, 1);
    for (int y = 1; y < body.Height(); ++y) {
        for (int x = 0; x < body.Width(); ++x)
            ASSERT_EQ(body.Pixel(x, y), body.Pixel(x, 0)) << x << "," << y;
    }
    const Canvas fill = ContentMaker().Draw(
        TestSpec("/Loading/GreenMid", EntryKind::Alpha, 16, 100, "menu:fillmid"), 0, 1);
    for (int y = 0; y < fill.Height(); ++y) {
        for (int x = 1; x < fill.Width(); ++x)
            ASSERT_EQ(fill.Pixel(x, y), fill.Pixel(0, y)) << x << "," << y;
    }
}

}  // namespace
