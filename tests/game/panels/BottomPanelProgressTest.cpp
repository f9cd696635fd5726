// The progress element with the fake kit: its layout in each stretch, the fill while
// counting, the star and cup animations frame by frame, and goals that make no stretch.

#include <gtest/gtest.h>

#include <cmath>

#include "BottomPanelFixture.h"
#include "game/panels/CCBottomPanel.h"
#include "game/panels/CCBottomPanelProgress.h"

namespace {

// One progress element alone on a 1024-pixel bar: 242 + 2 * 42 = 326 wide, so its left
// end L stands at (1024 - 326) / 2 and its right end R at L + 284.
constexpr float L = (1024 - 326) / 2.0f;
// With the numbers in, L is 349 and R is 633; 284 is the 242-pixel back plus one 42-pixel border,
// so R is the x where the right border starts.
constexpr float R = L + 284;

// Puts one panel on the fake kit with header-only pictures, so the tests check positions, sizes,
// alphas and texture addresses, not drawn pixels. A test calls Open first, then steps the panel
// with Update, one call a frame.
class ProgressTest : public ::testing::Test {
  protected:
    // The pack is opened in the initialiser list, before the body installs the kit. Kit and screen
    // size are in place before a test initialises a panel, and the expected x values rest on the
    // 1024.
    ProgressTest() : pack(HeaderOnlyPicture) {
        SetKit(&kit);
        ScreenWidth = 1024;
        ScreenHeight = 768;
    }
    ~ProgressTest() override {
        // Runs while the kit is still installed and the pack still open, since members are
        // destroyed after this body.
        CKTexture::UnloadAll();
        SetKit(nullptr);
        // The panel dies with the fixture, so the global must not keep pointing at it for the next
        // test.
        CurrentBottomPanel = nullptr;
    }

    // Begin lays the pictures out from the values given here. The id it stores is what Element,
    // Picture and Fill look up, so none of them may be used before it.
    void Open(std::int32_t value, std::int32_t star, std::int32_t cup) {
        id = panel.AddProgress(value, star, cup);
        panel.Initialize();
        panel.Begin();
    }
    const BottomPanelElement& Element() { return *panel.GetElement(id); }
    CKCImage& Picture(ProgressPicture which) { return *Element().progress[which]; }
    CKCImage& Fill() { return *Element().image; }
    float FillWidth() { return Fill().GetWidth(); }
    // Play calls of the fake kit, by stream.
    std::vector<KitChannel> Plays() const {
        std::vector<KitChannel> played;
        // Keeps the order of the calls, so the first entry is the first sound started, and its
        // size counts the sounds so far.
        for (const FakeChannelCall& call : kit.channelCalls) {
            if (call.op == FakeChannelOp::Play) played.push_back(call.channel);
        }
        return played;
    }
    CKTexture* Star(int i) { return &panel.GetProgressArt().star[i]; }
    CKTexture* Cup(int i) { return &panel.GetProgressArt().cup[i]; }

    // Members are destroyed from the last up: the panel goes first, then the pack is closed, and
    // the kit goes last.
    FakeKit kit;
    PanelLog log;
    PanelPack pack;
    CCBottomPanel panel;
    std::int32_t id = -1;
};

TEST_F(ProgressTest, LayoutShowsTheStretchOfTheShownValue) {
    struct Case {
        std::int32_t value;
        float fill;
        float a, b, c, d;  // socket x
        int aAlpha, bAlpha, cAlpha, dAlpha;
        int starPicture, starAlpha, cupPicture, cupAlpha;
    };
    // The full fill is 238 pixels. 500 of 1000 gives half, 119; 1500 is halfway from 1000 to 2000,
    // so 119 again; past the cup goal, 3000 gives a fifth, 47.6. A socket moves from R to L once
    // its goal is passed.
    const Case cases[] = {
        {0, 0, L, R, R, R, 255, 255, 0, 0, 0, 255, 0, 0},
        {500, 119, L, R, R, R, 255, 255, 0, 0, 0, 255, 0, 0},
        {1500, 119, L, L, R, R, 0, 255, 255, 0, 13, 255, 0, 255},
        {3000, 47.6f, L, L, L, R, 0, 0, 255, 255, 13, 0, 13, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        CCBottomPanel fresh;
        const std::int32_t element = fresh.AddProgress(c.value, 1000, 2000);
        fresh.Initialize();
        fresh.Begin();
        const BottomPanelElement& e = *fresh.GetElement(element);
        EXPECT_NEAR(e.image->GetWidth(), c.fill, 1e-3);
        // The source rectangle shrinks with the width, so the fill is cut off at its right end,
        // not squeezed.
        EXPECT_NEAR(e.image->GetSourceRect().w, c.fill, 1e-3);
        // 42 for the left border plus 2, because the 238 x 38 fill sits centred in the 242 x 42
        // back; the same 2 turns y 16 into 18.
        EXPECT_FLOAT_EQ(e.image->GetX(), L + 44);
        EXPECT_FLOAT_EQ(e.image->GetY(), 18);
        EXPECT_FLOAT_EQ(e.progress[ProgressBack]->GetX(), L + 42);
        const ProgressPicture borders[] = {ProgressBorderA, ProgressBorderB, ProgressBorderC,
                                           ProgressBorderD};
        const float xs[] = {c.a, c.b, c.c, c.d};
        const int alphas[] = {c.aAlpha, c.bAlpha, c.cAlpha, c.dAlpha};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(e.progress[borders[i]]->GetX(), xs[i]) << i;
            EXPECT_FLOAT_EQ(e.progress[borders[i]]->GetY(), 16) << i;
            EXPECT_EQ(e.progress[borders[i]]->GetAlpha(), alphas[i]) << i;
        }
        const BottomPanelProgressArt& art = fresh.GetProgressArt();
        EXPECT_EQ(e.progress[ProgressStarIcon]->GetTexture(), &art.star[c.starPicture]);
        EXPECT_EQ(e.progress[ProgressStarIcon]->GetAlpha(), c.starAlpha);
        EXPECT_EQ(e.progress[ProgressCupIcon]->GetTexture(), &art.cup[c.cupPicture]);
        EXPECT_EQ(e.progress[ProgressCupIcon]->GetAlpha(), c.cupAlpha);
        // 29 is half of the 58-pixel mark, so the icon is centred on its socket's x.
        EXPECT_FLOAT_EQ(e.progress[ProgressStarIcon]->GetX(), c.b - 29);
        EXPECT_FLOAT_EQ(e.progress[ProgressCupIcon]->GetY(), 16 - 29);
        // -1 means that no animation is running; from 0 up it is the animation's next step.
        EXPECT_EQ(e.animationCounter, -1);
    }
}

TEST_F(ProgressTest, TheFillGrowsAFractionOfAPixelAFrame) {
    Open(0, 1000, 2000);
    panel.SetValue(id, 500, 0);
    panel.Update();
    // An Update counts one unit, and one of 1000 units is 238 / 1000 pixels. Rounding to whole
    // pixels would leave the bar still for about four frames at a time.
    EXPECT_NEAR(FillWidth(), 0.238f, 1e-5);
    for (int frame = 2; frame <= 500; ++frame)
        panel.Update();
    EXPECT_FLOAT_EQ(FillWidth(), 119);
    EXPECT_FLOAT_EQ(Fill().GetSourceRect().w, 119);
    EXPECT_EQ(panel.GetValue(id), 500);
    EXPECT_FALSE(panel.IsAnimating(id));
    panel.Update();
    EXPECT_EQ(panel.GetValue(id), 500);
    EXPECT_TRUE(Plays().empty());

    // A lower target is never reached by counting.
    panel.SetTarget(id, 100);
    panel.Update();
    EXPECT_EQ(panel.GetValue(id), 501);
}

TEST_F(ProgressTest, ReachingTheStarGoalSlidesItsSocketLeftOverAHundredAndOneFrames) {
    Open(998, 1000, 2000);
    panel.SetTarget(id, 1001);
    panel.Update();
    EXPECT_EQ(panel.GetValue(id), 999);
    EXPECT_TRUE(Plays().empty());

    panel.Update();  // reaches the goal
    EXPECT_EQ(panel.GetValue(id), 1000);
    EXPECT_EQ(Element().animationCounter, 0);
    // The frame that reaches the goal still shows the full first stretch; the slide starts with
    // the next Update.
    EXPECT_FLOAT_EQ(FillWidth(), 238);
    ASSERT_EQ(Plays().size(), 1u);

    // k is the counter before the Update. At k = 50, A has alpha 130 and C 125, B stands at L +
    // 142 and the star shows picture 6. The halves are cut by integer division, so k = 1 gives 2.
    for (int k = 0; k <= 100; ++k) {
        SCOPED_TRACE(k);
        panel.Update();
        EXPECT_EQ(panel.GetValue(id), 1000);
        EXPECT_EQ(Element().animationCounter, k + 1);
        EXPECT_EQ(Picture(ProgressBorderA).GetAlpha(), 255 - 5 * k / 2);
        EXPECT_EQ(Picture(ProgressBorderC).GetAlpha(), 5 * k / 2);
        EXPECT_EQ(Picture(ProgressCupIcon).GetAlpha(), 5 * k / 2);
        const float bx = L + static_cast<float>(100 - k) * 2.84f;
        EXPECT_FLOAT_EQ(Picture(ProgressBorderB).GetX(), bx);
        EXPECT_EQ(Picture(ProgressStarIcon).GetTexture(), Star(k / 8));
        EXPECT_FLOAT_EQ(Picture(ProgressStarIcon).GetX(), bx - 29);
        // The fill ends where the moving socket stands: 240 wide at k = 0, 98 at k = 50. From k =
        // 85 the socket is left of the fill's start, and the clamp holds the width at 0.
        EXPECT_FLOAT_EQ(FillWidth(), std::clamp(bx - (L + 44), 0.0f, 242.0f));
        EXPECT_TRUE(panel.IsAnimating(id));
    }
    EXPECT_EQ(Plays().size(), 1u);

    // The frame after: the star rests at the left end and counting resumes.
    panel.Update();
    EXPECT_EQ(panel.GetValue(id), 1001);
    EXPECT_EQ(Element().animationCounter, -1);
    EXPECT_FLOAT_EQ(Picture(ProgressBorderB).GetX(), L);
    // The slide's last step left A at 5, C at 250 and the star on picture 12; the end step sets
    // the exact resting values.
    EXPECT_EQ(Picture(ProgressBorderA).GetAlpha(), 0);
    EXPECT_EQ(Picture(ProgressBorderC).GetAlpha(), 255);
    EXPECT_EQ(Picture(ProgressStarIcon).GetTexture(), Star(13));
    EXPECT_NEAR(FillWidth(), 0.238f, 1e-4);
    EXPECT_FALSE(panel.IsAnimating(id));
}

TEST_F(ProgressTest, AStarReachedAtTheTargetWaitsWithAnEmptyFill) {
    Open(999, 1000, 2000);
    panel.SetTarget(id, 1000);
    // One frame reaches the goal, 101 play the slide, and 5 more stay in the end step.
    for (int frame = 0; frame < 1 + 101 + 5; ++frame)
        panel.Update();
    EXPECT_EQ(panel.GetValue(id), 1000);
    EXPECT_FLOAT_EQ(FillWidth(), 0);
    EXPECT_TRUE(panel.IsAnimating(id)) << "the end step repeats until the target moves";
    panel.SetTarget(id, 1002);
    panel.Update();
    // The first frame after the target moves both ends the animation and counts, so no frame is
    // lost.
    EXPECT_EQ(panel.GetValue(id), 1001);
    EXPECT_FALSE(Element().animationCounter >= 0);
}

TEST_F(ProgressTest, ReachingTheCupGoalFadesTheBarAndAnimatesForGood) {
    Open(1999, 1000, 2000);
    const KitChannel afterLayout = static_cast<KitChannel>(Plays().size());
    EXPECT_EQ(afterLayout, 0u);
    panel.SetTarget(id, 5000);
    panel.Update();
    EXPECT_EQ(panel.GetValue(id), 2000);
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_FLOAT_EQ(FillWidth(), 238);

    // The bar fades by 5 a frame, from 255 to 5 at k = 50, while the cup's socket slides from R to
    // the middle, L + 142, and its picture changes every 4 frames.
    for (int k = 0; k <= 50; ++k) {
        SCOPED_TRACE(k);
        panel.Update();
        const int alpha = 255 - 5 * k;
        EXPECT_EQ(Picture(ProgressBorderB).GetAlpha(), alpha);
        EXPECT_EQ(Picture(ProgressStarIcon).GetAlpha(), alpha);
        EXPECT_EQ(Fill().GetAlpha(), alpha);
        EXPECT_EQ(Picture(ProgressBack).GetAlpha(), alpha);
        const float cx = L + static_cast<float>(2 * (100 - k)) * 1.42f;
        EXPECT_FLOAT_EQ(Picture(ProgressBorderC).GetX(), cx);
        EXPECT_FLOAT_EQ(Picture(ProgressCupIcon).GetX(), cx - 29);
        EXPECT_EQ(Picture(ProgressCupIcon).GetTexture(), Cup(k / 4));
    }
    EXPECT_NEAR(Picture(ProgressBorderC).GetX(), L + 142, 1e-3) << "the middle of the bar";

    for (int frame = 0; frame < 200; ++frame)
        panel.Update();
    // The target is 5000, yet the count stays at the cup goal for as long as the animation runs.
    EXPECT_EQ(panel.GetValue(id), 2000);
    EXPECT_EQ(Picture(ProgressBorderB).GetAlpha(), 0);
    EXPECT_EQ(Fill().GetAlpha(), 0);
    // The back keeps the alpha of step 50, 255 - 250, while the border and the fill go on to 0.
    EXPECT_EQ(Picture(ProgressBack).GetAlpha(), 5);
    EXPECT_TRUE(panel.IsAnimating(id));
    ASSERT_EQ(Plays().size(), 1u);

    // The cup plays its own sound, not the star's.
    CCBottomPanel star;
    const std::int32_t other = star.AddProgress(999, 1000, 2000);
    star.Initialize();
    star.Begin();
    star.SetTarget(other, 1001);
    star.Update();
    ASSERT_EQ(Plays().size(), 2u);
    // The fixture's sounds differ in length, so two different streams here mean two different
    // sounds.
    EXPECT_NE(Plays()[0], Plays()[1]);
}

TEST_F(ProgressTest, GoalsThatMakeNoStretchGiveAnEmptyFill) {
    struct Case {
        std::int32_t value, star, cup;
    };
    // Equal goals, or a star goal of 0, leave a stretch of length zero, where a plain division
    // would give infinity or NaN. The -5 also starts below both goals.
    for (const Case& c : {Case{0, 0, 0}, Case{0, 1000, 1000}, Case{1000, 1000, 1000},
                          Case{-5, 0, 0}, Case{0, 0, 500}}) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.star << " " << c.cup);
        const float fraction = ProgressFraction(c.value, c.star, c.cup);
        EXPECT_TRUE(std::isfinite(fraction));
        CCBottomPanel fresh;
        const std::int32_t element = fresh.AddProgress(c.value, c.star, c.cup);
        fresh.Initialize();
        fresh.Begin();
        // Three steps beyond the start check the width while counting too, not just after the
        // layout.
        fresh.SetTarget(element, c.value + 3);
        for (int frame = 0; frame < 3; ++frame)
            fresh.Update();
        const float width = fresh.GetElement(element)->image->GetWidth();
        EXPECT_TRUE(std::isfinite(width));
        EXPECT_GE(width, 0);
        EXPECT_LE(width, 242);
    }
    EXPECT_EQ(ProgressFraction(0, 0, 0), 0);
    // Equal goals empty the second stretch alone; the first still runs from 0 to 1000, so 500 is
    // half. At 1000 the value enters the empty stretch and the fraction is 0.
    EXPECT_EQ(ProgressFraction(500, 1000, 1000), 0.5f);
    EXPECT_EQ(ProgressFraction(1000, 1000, 1000), 0);
}

TEST_F(ProgressTest, SetProgressChangesValuesButNotPicturesUntilTheNextBegin) {
    Open(0, 1000, 2000);
    panel.SetProgress(id, 1500, 1000, 2000);
    EXPECT_EQ(panel.GetValue(id), 1500);
    EXPECT_FLOAT_EQ(Picture(ProgressBorderB).GetX(), R);
    // SetProgress leaves the target as it was, so a caller that wants counting to go on must set
    // it separately.
    EXPECT_EQ(Element().target, 0);
    panel.Close();
    panel.Begin();
    // Begin lays the element out again from the stored values: 1500 is past the star goal, so B
    // moves from R to L.
    EXPECT_FLOAT_EQ(Picture(ProgressBorderB).GetX(), L);
    EXPECT_FLOAT_EQ(FillWidth(), 119);
}

}  // namespace
