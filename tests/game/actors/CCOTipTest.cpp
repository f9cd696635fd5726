// The hint bubble on the fake kit: which text it chooses, where it stands and how it fades.

#include "game/actors/CCOTip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "ActorPack.h"
#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/kit/FakeKit.h"
#include "game/shared/GameGlobals.h"
#include "tests/support/LogCapture.h"

namespace {

// Gives each test a new tip on a 1024 by 768 screen, with a fixed random seed and a small set of
// texts. kit is declared before tip, so tip is destroyed first. Both are constructed before the
// body below calls SetKit, so tip's own constructor runs without this kit, and Initialize comes
// only once kit, texts and font are in place.
class HintBubbleTest : public ::testing::Test {
  protected:
    HintBubbleTest() {
        SetKit(&kit);
        ScreenWidth = 1024;
        ScreenHeight = 768;
        RandomSeed(3);
        std::string xml = "<Game><Locale lang=\"en\">";
        // Id 33 is not in this list, and the edge test below relies on that for its empty bubble.
        for (int id : {0, 19, 46, 52, 55, 56, 20})
            xml += "<Text id=\"Tip\" idx=\"" + std::to_string(id) + "\">Tip " + std::to_string(id) +
                   "</Text>";
        xml += "<Text id=\"Tip\" idx=\"70\">Ten units</Text></Locale></Game>";
        EXPECT_TRUE(CKXMLConfig::InitializeFromText(xml, "en"));
        GameFont.Initialize(0);
        GameFont.LoadFromResourcePath(u"/Fonts/Test");
        tip.Initialize();
        tip.Open();
    }
    // Font pages and textures are released while the kit is still set, because SetKit(nullptr)
    // takes it away from them.
    ~HintBubbleTest() override {
        GameFont.FreePages();
        CKTexture::UnloadAll();
        SetKit(nullptr);
    }

    FakeKit kit;
    CCOTip tip;
};

// The first id shows unless it was also the last one shown; then one of the candidates takes its
// place. So 0 shows, the next call draws from 19, 46 and 52, and the call after that may show 0
// again. The last shown id starts at -1, before any text has been shown.
TEST_F(HintBubbleTest, RepeatedRefusalsAlternateBetweenTheFirstTextAndTheOthers) {
    EXPECT_EQ(tip.GetLastShown(), -1);
    std::set<std::int32_t> others;
    for (int round = 0; round < 20; ++round) {
        tip.ShowTip(500, 400, 0, {19, 46, 52});
        EXPECT_EQ(tip.GetLastShown(), 0) << round;
        EXPECT_EQ(tip.Text().GetText(), u"Tip 0");
        tip.ShowTip(500, 400, 0, {19, 46, 52});
        const std::int32_t other = tip.GetLastShown();
        EXPECT_TRUE(other == 19 || other == 46 || other == 52) << other;
        others.insert(other);
    }
    // Twenty draws from three ids under the fixed seed. A change in how ShowTip draws its random
    // numbers can change which ids come up here.
    EXPECT_EQ(others.size(), 3u) << "every candidate comes up";

    // Without candidates the first text shows every time.
    for (int round = 0; round < 3; ++round) {
        tip.ShowTip(500, 400, 55, {});
        EXPECT_EQ(tip.GetLastShown(), 55);
    }
    // A first id of -1 means any of the candidates, never the one just shown.
    tip.ShowTip(500, 400, 19, {});
    // With two candidates and the last one barred, the choice is forced: 20 after 19, then 19
    // again.
    for (int round = 0; round < 10; ++round) {
        const std::int32_t before = tip.GetLastShown();
        tip.ShowTip(500, 400, -1, {19, 20});
        EXPECT_NE(tip.GetLastShown(), before);
    }
}

TEST_F(HintBubbleTest, CallsThatLeaveNoNewTextEndAndShowWhatTheyCan) {
    LogCapture log;
    tip.ShowTip(500, 400, 56, {});
    tip.ShowTip(500, 400, 56, {56});  // the only candidate is the text shown last
    EXPECT_EQ(tip.GetLastShown(), 56);
    EXPECT_EQ(tip.Text().GetText(), u"Tip 56");
    EXPECT_EQ(log.CountContaining(u"CCOTip::ShowTip"), 1);

    tip.GetContent();
    // 130 updates outlast the 121 after which a hint is hidden, so the calls below start from an
    // invisible bubble.
    for (int i = 0; i < 130; ++i)
        tip.Update();
    ASSERT_FALSE(tip.Text().IsVisible());
    tip.ShowTip(500, 400, -1, {});  // nothing to choose from
    // A candidate of -1 counts as no candidate. This call and the one before each log a line,
    // which makes three with the earlier one.
    tip.ShowTip(500, 400, -1, {-1, -1});
    EXPECT_FALSE(tip.Text().IsVisible()) << "nothing sensible to show";
    EXPECT_EQ(log.CountContaining(u"CCOTip::ShowTip"), 3);
}

TEST_F(HintBubbleTest, TheBubbleKeepsSixteenPixelsFromTheScreenEdges) {
    // "Ten units": nine units of 6 pixels at scale 0.6, so W = 54 and w = 54.
    struct Case {
        float x, expectedCentre;
    };
    // The text's centre is held between 16 + 27 = 43 and 1024 - 16 - 27 = 981. So 43 stays, 42
    // moves to 43 and 1020 moves back to 981.
    for (Case c : {Case{500, 500}, Case{5, 16 + 27}, Case{1020, 1024 - 16 - 27}, Case{43, 43},
                   Case{42, 43}}) {
        tip.ShowTip(c.x, 300, 70, {});
        EXPECT_FLOAT_EQ(tip.Text().GetTextWidth(), 54);
        EXPECT_FLOAT_EQ(tip.Text().GetX(), c.expectedCentre) << c.x;
        EXPECT_FLOAT_EQ(tip.Text().GetY(), 288);
        // For a centre of 500 the left piece starts at 500 - 27 - 15 = 458, the centre piece at
        // 489 with width 22, and the right piece at 510, overlapping the centre piece by one
        // pixel.
        EXPECT_FLOAT_EQ(tip.LeftPiece().GetX(), std::trunc(c.expectedCentre - 27 - 15));
        EXPECT_FLOAT_EQ(tip.LeftPiece().GetY(), 292);
        EXPECT_FLOAT_EQ(tip.CentrePiece().GetX(), tip.LeftPiece().GetX() + 31);
        EXPECT_FLOAT_EQ(tip.CentrePiece().GetWidth(), 54 - 32);
        EXPECT_FLOAT_EQ(tip.CentrePiece().GetHeight(), 46);
        EXPECT_FLOAT_EQ(tip.RightPiece().GetX(), tip.CentrePiece().GetX() + 22 - 1);
    }
    // An odd width rounds up to even: "Tip 0" is 5 units, 30 pixels; "Tip 19" 36.
    tip.ShowTip(500, 300, 0, {});
    // The 30 pixel text would give 30 - 32 = -2.
    EXPECT_FLOAT_EQ(tip.CentrePiece().GetWidth(), 0) << "never below 0";
    // A text missing from the section gives an empty bubble of the smallest size.
    tip.ShowTip(500, 300, 33, {});
    EXPECT_EQ(tip.Text().GetText(), u"");
    EXPECT_FLOAT_EQ(tip.CentrePiece().GetWidth(), 0);
    EXPECT_FLOAT_EQ(tip.LeftPiece().GetX(), 485);
}

TEST_F(HintBubbleTest, AHintStaysOpaqueFor69UpdatesFadesOver51AndDriftsUp) {
    tip.ShowTip(500, 300, 70, {});
    EXPECT_TRUE(tip.Text().IsVisible());
    EXPECT_TRUE(tip.CentrePiece().IsVisible());
    EXPECT_EQ(tip.Text().GetAlpha(), 250);
    EXPECT_EQ(tip.LeftPiece().GetAlpha(), 255);
    for (int update = 1; update <= 121; ++update) {
        tip.Update();
        if (update <= 69) {
            ASSERT_EQ(tip.Text().GetAlpha(), 250) << update;
            ASSERT_EQ(tip.RightPiece().GetAlpha(), 255) << update;
        } else if (update <= 120) {
            // Text and pieces share one fade: 250 at update 70, 0 at update 120. The pieces start
            // at 255 but the text at 250, so the text first changes at update 71.
            ASSERT_EQ(tip.Text().GetAlpha(), 600 - 5 * update) << update;
            ASSERT_EQ(tip.LeftPiece().GetAlpha(), 600 - 5 * update) << update;
        }
        if (update <= 120) {
            ASSERT_TRUE(tip.Text().IsVisible()) << update;
            ASSERT_FLOAT_EQ(tip.Text().GetY(), 288 - 2 * update);
            ASSERT_FLOAT_EQ(tip.CentrePiece().GetY(), 292 - 2 * update);
        }
    }
    EXPECT_FALSE(tip.Text().IsVisible());
    EXPECT_FALSE(tip.LeftPiece().IsVisible());
    EXPECT_EQ(tip.GetTimer(), 0u);

    // A new hint while one fades starts again opaque at its own point.
    tip.ShowTip(500, 300, 70, {});
    for (int update = 0; update < 100; ++update)
        tip.Update();
    // By now the old hint has alpha 600 - 500 = 100 and its text is at y 88. The new call must
    // restore alpha, position and timer together, or the new hint would vanish early.
    tip.ShowTip(200, 500, 0, {});
    EXPECT_EQ(tip.Text().GetAlpha(), 250);
    EXPECT_EQ(tip.CentrePiece().GetAlpha(), 255);
    EXPECT_FLOAT_EQ(tip.Text().GetY(), 488);
    EXPECT_EQ(tip.GetTimer(), kTipLife);
}

TEST_F(HintBubbleTest, DimmingTintsOnlyTheTextAndTheBubbleTakesNothing) {
    tip.Dim();
    EXPECT_EQ(tip.Text().GetColor().red, 0x62);
    EXPECT_EQ(tip.Text().GetColor().green, 0x75);
    EXPECT_EQ(tip.LeftPiece().GetColor().red, 0xFF);
    tip.Undim();
    EXPECT_EQ(tip.Text().GetColor().red, 0xFA);
    EXPECT_EQ(tip.Text().GetColor().blue, 0x32);
    EXPECT_FALSE(tip.PutContent(AdditionDish(AdditionNut)));
    EXPECT_TRUE(tip.GetContent().IsEmpty());
    EXPECT_EQ(tip.LeftPiece().GetTexture()->GetImageWidth(), FixtureTipWidth);
}

}  // namespace
