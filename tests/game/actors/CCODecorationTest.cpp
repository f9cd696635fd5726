// The decorations on the fake kit: their timings, the bird's bonus, level 0 and tints.

#include "game/actors/CCODecoration.h"

#include <gtest/gtest.h>

#include "ActorPack.h"
#include "engine/base/Screen.h"
#include "engine/kit/FakeKit.h"
#include "game/rules/LevelModel.h"

namespace {

// Drives the lamp, the logo and the bird update by update on a fake kit and checks the frames they
// show, the money the bird earns and where the pictures stand. Start brings a decoration to a
// level, and Changes then records when its picture moves on. The level state is static and
// outlives a test, so the constructor sets it up and the destructor clears it again.
class DecorationTest : public ::testing::Test {
  protected:
    DecorationTest() {
        SetKit(&kit);
        WideMode = 1;
        LevelModel::Seats = {};
        LevelModel::CurrentLevel = 25;
        LevelModel::LevelMoney = 0;
        // Neila is happy: every bonus of the bird earns 3.
        LevelModel::Seats[0].customer = CustomerNeila;
        LevelModel::Seats[0].patience = 7000;
    }
    // The textures are unloaded while the kit is still set; the kit member itself is destroyed
    // after this body.
    ~DecorationTest() override {
        LevelModel::Seats = {};
        LevelModel::CurrentLevel = 0;
        LevelModel::LevelMoney = 0;
        CKTexture::UnloadAll();
        SetKit(nullptr);
    }
    template <class D>
    void Start(D& d, std::int32_t level) {
        d.Initialize();
        d.Open();
        d.Reset();
        d.SetLevel(level);
    }
    // The updates at which the animated image showed a new frame, and the frames.
    template <class D>
    std::vector<std::pair<int, int>> Changes(D& d, int updates) {
        std::vector<std::pair<int, int>> changes;
        CKTexture* shown = d.Image().GetTexture();
        for (int u = 1; u <= updates; ++u) {
            d.Update();
            // A change is seen by the texture's address, so two frames in a row sharing one
            // texture would count as no change.
            if (d.Image().GetTexture() == shown) continue;
            shown = d.Image().GetTexture();
            // The search ends at the first match, so numbers past the last frame are not asked for
            // as long as the shown texture belongs to a frame.
            for (int f = 0; f < 64; ++f) {
                if (d.FrameTexture(f) == shown) {
                    changes.push_back({u, f});
                    break;
                }
            }
        }
        return changes;
    }

    FakeKit kit;
};

TEST_F(DecorationTest, TheLampAndTheLogoLoopAtTheirOwnPace) {
    CCOAromaLamp lamp;
    Start(lamp, 1);
    EXPECT_EQ(lamp.Image().GetTexture(), lamp.FrameTexture(0));
    // A frame lasts 15 updates and a round has 38 frames. 600 / 15 gives 40 changes: the 38th at
    // update 570 is back on frame 0, and the 40th at 600 shows frame 2.
    const auto lampChanges = Changes(lamp, 600);
    ASSERT_EQ(lampChanges.size(), 40u);
    for (std::size_t i = 0; i < lampChanges.size(); ++i) {
        EXPECT_EQ(lampChanges[i].first, 15 * static_cast<int>(i + 1));
        EXPECT_EQ(lampChanges[i].second, static_cast<int>((i + 1) % 38));
    }
    EXPECT_EQ(lampChanges[37].first, 570) << "a loop";
    EXPECT_EQ(lampChanges[37].second, 0);
    EXPECT_FLOAT_EQ(lamp.Image().GetX(), -4);
    EXPECT_FLOAT_EQ(lamp.Image().GetY(), 75);
    EXPECT_FLOAT_EQ(lamp.Image().GetWidth(), 40);

    CCONeonLogo logo;
    Start(logo, 3);
    // 420 updates are exactly one round, 21 frames of 20 updates, so the last change lands on
    // frame 0.
    const auto logoChanges = Changes(logo, 420);
    ASSERT_EQ(logoChanges.size(), 21u);
    EXPECT_EQ(logoChanges.front(), (std::pair<int, int>{20, 1}));
    EXPECT_EQ(logoChanges.back(), (std::pair<int, int>{420, 0}));
}

TEST_F(DecorationTest, TheBirdPaysItsBonusAtFrames19And40OfEveryRound) {
    CCOBirdInCage bird;
    Start(bird, 2);
    std::vector<int> paid;
    for (int u = 1; u <= 1300; ++u) {
        const std::int32_t before = LevelModel::LevelMoney;
        bird.Update();
        if (LevelModel::LevelMoney != before) {
            EXPECT_EQ(LevelModel::LevelMoney - before, 3);
            paid.push_back(u);
        }
    }
    // A frame lasts 9 updates and a round 45 frames, or 405 updates. Frame 19 comes at 19 * 9 =
    // 171 and frame 40 at 360; the next two rounds add 405 and 810, as in 171 + 405 = 576.
    EXPECT_EQ(paid, (std::vector<int>{171, 360, 576, 765, 981, 1170}));
}

TEST_F(DecorationTest, AtLevelZeroADecorationIsHiddenAndStill) {
    CCOBirdInCage bird;
    Start(bird, 0);
    EXPECT_FALSE(bird.Image().IsVisible());
    // In 800 updates a working bird would pay four times, at 171, 360, 576 and 765, so the
    // unchanged money below is proof that it stands still.
    EXPECT_TRUE(Changes(bird, 800).empty());
    EXPECT_EQ(LevelModel::LevelMoney, 0);
    EXPECT_EQ(bird.GetCounter(), 0u);
    bird.SetLevel(1);
    EXPECT_TRUE(bird.Image().IsVisible());

    CCOAromaLamp lamp;
    Start(lamp, 0);
    EXPECT_FALSE(lamp.LampImage().IsVisible());
    EXPECT_FALSE(lamp.Image().IsVisible());
    lamp.SetLevel(2);
    EXPECT_TRUE(lamp.LampImage().IsVisible());
    EXPECT_FALSE(lamp.PutContent(AdditionDish(AdditionNut))) << "the hand keeps its item";
    EXPECT_TRUE(lamp.GetContent().IsEmpty());
}

TEST_F(DecorationTest, FramesStandByTheLayoutAndTheLampsFlameKeepsItsColours) {
    WideMode = 0;
    CCONeonLogo narrowLogo;
    narrowLogo.Initialize();
    // The narrow layout puts the logo 128 further left than the wide one: 340 - 128 = 212.
    EXPECT_FLOAT_EQ(narrowLogo.GetX(), 212);
    WideMode = 1;
    CCOAromaLamp lamp;
    CCOBirdInCage bird;
    CCONeonLogo logo;
    Start(lamp, 1);
    Start(bird, 1);
    Start(logo, 1);
    EXPECT_FALSE(KRect::Differs(lamp.GetRect(), KRect(850, 0, 66, 181)));
    EXPECT_FALSE(KRect::Differs(bird.GetRect(), KRect(910, 0, 187, 181)));
    EXPECT_FALSE(KRect::Differs(logo.GetRect(), KRect(340, 0, 501, 153)));

    lamp.Dim();
    bird.Dim();
    EXPECT_EQ(lamp.LampImage().GetColor().red, DimTint.red);
    EXPECT_EQ(lamp.Image().GetColor().red, 0xFF);
    EXPECT_EQ(bird.Image().GetColor().blue, DimTint.blue);
    lamp.Undim();
    bird.Undim();
    EXPECT_EQ(lamp.LampImage().GetColor().green, 0xFF);
    EXPECT_EQ(bird.Image().GetColor().blue, 0xFF);
}

TEST_F(DecorationTest, OnlyTheFrameOnScreenKeepsItsTexture) {
    CCONeonLogo logo;
    Start(logo, 1);
    logo.Render();
    EXPECT_TRUE(logo.FrameTexture(0)->IsLoaded());
    for (int u = 0; u < 20; ++u)
        logo.Update();
    // The step to frame 1 drops frame 0's texture by itself, before the next Render.
    EXPECT_FALSE(logo.FrameTexture(0)->IsLoaded());
    logo.Render();
    EXPECT_TRUE(logo.FrameTexture(1)->IsLoaded());
    EXPECT_FLOAT_EQ(logo.Image().GetWidth(), 501) << "frame 0's size is kept";
}

}  // namespace
