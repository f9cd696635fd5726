// The ovens on the fake kit: the bake tick by tick at every upgrade level, burning from the
// third level of play on, the lamp, the sounds, the refusals and their hints.

#include "game/actors/CCOOven.h"

#include <gtest/gtest.h>

#include <memory>

#include "KitchenFixture.h"

namespace {

// Takes ovens of the three forms through a bake, one Update at a time, and checks state, picture,
// lamp and sound at exact ticks. A click, which is a PutContent that returns false, starts the run
// from idle through filling, baking and cooking to ready; from there the cake burns if the level
// of play allows it. GetContent on a finished oven hands over the cake and brings the oven back to
// idle. The upgrade level sets how long baking and waiting last, while the static
// LevelModel::CurrentLevel decides on burning, so tests that depend on fire set it first.
class OvenTest : public KitchenTest {
  protected:
    template <typename Oven>
    std::unique_ptr<CCOOven> Make(int level) {
        auto oven = std::make_unique<Oven>();
        Prepare(*oven, oven->Layout().kind, level);
        sounds.Bind(oven->StartSound(), oven->DoneSound(), oven->FiredSound());
        return oven;
    }
    std::unique_ptr<CCOOven> MakeOfForm(int form, int level) {
        if (form == FormRing) return Make<CCOCircle>(level);
        if (form == FormStar) return Make<CCOStar>(level);
        return Make<CCOWave>(level);
    }
};

TEST_F(OvenTest, BakesReadyBurnsAndSmokesAtEveryLevel) {
    LevelModel::CurrentLevel = 2;  // the first level on which cakes burn
    for (int level = 1; level <= 3; ++level) {
        for (int form = FormRing; form <= FormWave; ++form) {
            SCOPED_TRACE(testing::Message() << "level " << level << " form " << form);
            auto oven = MakeOfForm(form, level);
            sounds.Forget();
            // The click that starts it: the hand keeps its item.
            EXPECT_FALSE(oven->PutContent(Cake(FormStar, {GlazeJam})));
            // PutContent returned false although it started the oven, because the offered dish is
            // not taken. Its form and glaze do not matter either: a ring oven handed this glazed
            // star still yields a plain ring.
            EXPECT_EQ(oven->GetOvenState(), OvenFilling);
            EXPECT_TRUE(oven->IsBusy());
            EXPECT_EQ(sounds.Plays(oven->StartSound()), 1);
            EXPECT_TRUE(oven->WorkImage().IsVisible());
            EXPECT_EQ(oven->WorkImage().GetTexture(), &oven->FillFrame(0));
            EXPECT_TRUE(oven->LampImage().IsVisible());

            // Filling: one frame every 8 ticks, 56 ticks.
            for (int t = 1; t <= 55; ++t) {
                oven->Update();
                if (t % 8 == 0) {
                    EXPECT_EQ(oven->WorkImage().GetTexture(), &oven->FillFrame(t / 8));
                }
            }
            EXPECT_EQ(oven->GetOvenState(), OvenFilling);
            oven->Update();
            EXPECT_EQ(oven->GetOvenState(), OvenBaking);

            // Baking: 60 x (5 - L) ticks, then the done sound and the cooking frames.
            const int bake = 60 * (5 - level);
            // bake is 240, 180 or 120 ticks for levels 1 to 3. Stopping one tick short and then
            // stepping once pins the change to an exact update, as is done for the later states
            // too.
            Run(*oven, bake - 1);
            EXPECT_EQ(oven->GetOvenState(), OvenBaking);
            EXPECT_EQ(sounds.Plays(oven->DoneSound()), 0);
            oven->Update();
            EXPECT_EQ(oven->GetOvenState(), OvenCooking);
            EXPECT_EQ(sounds.Plays(oven->DoneSound()), 1);
            EXPECT_EQ(oven->WorkImage().GetTexture(), &oven->CookFrame(0));
            Run(*oven, 8);
            EXPECT_EQ(oven->WorkImage().GetTexture(), &oven->CookFrame(1));
            EXPECT_TRUE(oven->PeekContent().IsEmpty());
            // 8 + 23 = 31, so the next update is the 32nd and last of cooking. Counted from the
            // click, ready comes at update 328, 268 or 208 for levels 1 to 3, totals the tests
            // below reuse.
            Run(*oven, 23);
            EXPECT_EQ(oven->GetOvenState(), OvenCooking);
            EXPECT_EQ(LevelModel::ObjectSlots[oven->Layout().kind].working, 0);  // never set here
            oven->Update();  // 56 + bake + 32 updates from the click
            EXPECT_EQ(oven->GetOvenState(), OvenReady);
            EXPECT_TRUE(SameItem(oven->PeekContent(), PlainCake(form)));

            // Ready for 60 x (12 - L) ticks, then it catches fire.
            const int wait = 60 * (12 - level);
            // The wait is 660, 600 or 540 ticks, so a higher upgrade bakes faster but also burns
            // sooner.
            Run(*oven, wait - 1);
            EXPECT_EQ(oven->GetOvenState(), OvenReady);
            EXPECT_FALSE(sounds.State(oven->FiredSound()).playing);
            oven->Update();
            // The cake is spoilt as soon as the fire starts, not when the oven reaches OvenBurnt
            // 24 ticks later.
            EXPECT_EQ(oven->GetOvenState(), OvenBurning);
            EXPECT_EQ(oven->WorkImage().GetTexture(), &oven->BurnFrame(0));
            EXPECT_EQ(oven->PeekContent().dead, 1);  // every oven shows its burning cake
            EXPECT_TRUE(sounds.State(oven->FiredSound()).playing);
            EXPECT_TRUE(sounds.State(oven->FiredSound()).loop);
            Run(*oven, 8);
            EXPECT_EQ(oven->WorkImage().GetTexture(), &oven->BurnFrame(1));
            EXPECT_FALSE(oven->SmokeImage().IsVisible());
            Run(*oven, 16);
            EXPECT_EQ(oven->GetOvenState(), OvenBurnt);
            EXPECT_TRUE(oven->SmokeImage().IsVisible());
            EXPECT_EQ(oven->SmokeImage().GetTexture(), &oven->SmokeFrame(0));
            Run(*oven, 10);
            EXPECT_EQ(oven->SmokeImage().GetTexture(), &oven->SmokeFrame(1));
            // 10 + 50 = 60 ticks bring the smoke back to its first frame, so the loop has six
            // frames of 10.
            Run(*oven, 50);
            EXPECT_EQ(oven->SmokeImage().GetTexture(), &oven->SmokeFrame(0));  // the loop

            // Taken out: a burnt cake; the fire's sound stops.
            const Dish taken = oven->GetContent();
            EXPECT_TRUE(SameItem(taken, [&] {
                Dish burnt = PlainCake(form);
                burnt.dead = 1;
                return burnt;
            }()));
            EXPECT_FALSE(sounds.State(oven->FiredSound()).playing);
            EXPECT_EQ(oven->GetOvenState(), OvenIdle);
            EXPECT_FALSE(oven->IsBusy());
            EXPECT_FALSE(oven->WorkImage().IsVisible());
            EXPECT_FALSE(oven->SmokeImage().IsVisible());
            EXPECT_TRUE(oven->PeekContent().IsEmpty());
        }
    }
}

TEST_F(OvenTest, OnTheFirstTwoLevelsOfPlayACakeWaitsForEver) {
    for (std::uint8_t played : {0, 1}) {
        LevelModel::CurrentLevel = played;
        auto oven = Make<CCOStar>(1);
        oven->PutContent(Dish{});
        // A level 1 oven is ready after 328 updates, and 5000 more go far past the 660 after which
        // the cake would burn at a later level of play.
        Run(*oven, 328 + 5000);
        // The cast prints a number; a std::uint8_t would be streamed as a character.
        EXPECT_EQ(oven->GetOvenState(), OvenReady) << int(played);
        EXPECT_TRUE(SameItem(oven->GetContent(), PlainCake(FormStar)));
    }
}

TEST_F(OvenTest, LampGlowsUpBlinksAndGoesOut) {
    auto oven = Make<CCOCircle>(3);
    oven->PutContent(Dish{});
    // Rising while working: one step every 5 ticks, frames 0 to 4, then held.
    Run(*oven, 5);
    EXPECT_EQ(oven->LampImage().GetTexture(), &oven->LampFrame(1));
    Run(*oven, 15);
    // Four steps of 5 ticks reach the top frame; the next run goes on to update 208, when a level
    // 3 oven is ready.
    EXPECT_EQ(oven->LampImage().GetTexture(), &oven->LampFrame(4));
    Run(*oven, 208 - 20);
    ASSERT_EQ(oven->GetOvenState(), OvenReady);
    // Blinking: the top frame twice at each turn, the bottom one once.
    std::vector<int> frames;
    for (int i = 0; i < 12 * 5; ++i) {
        oven->Update();
        if (i % 5 == 4) frames.push_back(oven->GetLampFrame());
    }
    // The ready state began part-way through a lamp step.
    const std::vector<int> cycle{4, 3, 2, 1, 0, 1, 2, 3, 4, 4, 3, 2, 1, 0, 1, 2, 3, 4, 4, 3};
    // One blink is nine steps long, 4 3 2 1 0 1 2 3 4. The 20 entries of cycle leave room for
    // starts 0 to 8 with a run of 12 samples, so each phase of the blink is tried and the test
    // need not know where the lamp stood.
    bool found = false;
    for (std::size_t start = 0; start + frames.size() <= cycle.size() && !found; ++start)
        found = std::equal(frames.begin(), frames.end(), cycle.begin() + start);
    EXPECT_TRUE(found);
    // Taken: the lamp steps down every 5 ticks and goes out.
    oven->GetContent();
    // The way down depends on the frame at the moment of taking, so it is read here. From 3, five
    // ticks give 2, and 15 more pass through 1 and 0 to -1, the value for a lamp that is out.
    const int from = oven->GetLampFrame();
    Run(*oven, 5);
    EXPECT_EQ(oven->GetLampFrame(), from - 1);
    Run(*oven, 5 * from);
    EXPECT_EQ(oven->GetLampFrame(), -1);
    EXPECT_FALSE(oven->LampImage().IsVisible());
}

TEST_F(OvenTest, RefusalsHintAndChangeNothing) {
    auto oven = Make<CCOWave>(2);
    EXPECT_TRUE(oven->GetContent().IsEmpty());  // idle
    EXPECT_EQ(tip.LastFirst(), 55);
    EXPECT_TRUE(tip.requests.back().candidates.empty());

    oven->PutContent(Dish{});
    Run(*oven, 100);
    sounds.Forget();
    EXPECT_TRUE(oven->GetContent().IsEmpty());  // baking
    EXPECT_EQ(tip.LastFirst(), 0);
    EXPECT_EQ(tip.requests.back().candidates, (std::vector<std::int32_t>{19, 46, 52}));
    EXPECT_FALSE(oven->PutContent(Dish{}));  // neither restarts nor shortens the bake
    EXPECT_EQ(sounds.Plays(oven->StartSound()), 0);
    // Level 2 needs 268 updates in all. Cooking at 267 and ready at 268 show that the click at
    // update 100 altered nothing; a restart would leave the oven still baking here.
    Run(*oven, 268 - 100 - 1);
    EXPECT_EQ(oven->GetOvenState(), OvenCooking);
    oven->Update();
    EXPECT_EQ(oven->GetOvenState(), OvenReady);

    // Reset: nothing held, nothing shown, no fire.
    oven->Reset();
    EXPECT_EQ(oven->GetOvenState(), OvenIdle);
    EXPECT_TRUE(oven->PeekContent().IsEmpty());
    EXPECT_FALSE(oven->WorkImage().IsVisible());

    // Absent: takes nothing, starts nothing, gives nothing.
    const std::size_t hints = tip.requests.size();
    // The number of hints was noted first because an absent oven asks for none, whereas an idle
    // one asks for 55 when someone tries to take from it.
    oven->SetLevel(0);
    EXPECT_FALSE(oven->PutContent(Dish{}));
    EXPECT_EQ(oven->GetOvenState(), OvenIdle);
    EXPECT_TRUE(oven->GetContent().IsEmpty());
    EXPECT_EQ(tip.requests.size(), hints);
}

TEST_F(OvenTest, SoundsPauseAndDimmingTintsBodyAndLamp) {
    LevelModel::CurrentLevel = 5;
    auto oven = Make<CCOStar>(3);
    oven->PutContent(Dish{});
    // 208 updates to ready and 540 of waiting start the fire, and one more lies inside the
    // burning. This needs a level of play of at least 2.
    Run(*oven, 208 + 540 + 1);
    ASSERT_EQ(oven->GetOvenState(), OvenBurning);
    oven->PauseSounds();
    EXPECT_TRUE(sounds.State(oven->FiredSound()).paused);
    oven->PauseSounds();  // finds nothing playing: forgets the first pause
    // The second pause found the fire's sound already paused and replaced what the first had
    // remembered, so there is nothing to resume here.
    oven->ResumeSounds();
    EXPECT_TRUE(sounds.State(oven->FiredSound()).paused);
    oven->PauseSounds();
    // Resuming the sound directly sets it playing again, which gives the next pause something to
    // remember and ResumeSounds something to restart.
    oven->FiredSound().Resume();
    oven->PauseSounds();
    oven->ResumeSounds();
    EXPECT_FALSE(sounds.State(oven->FiredSound()).paused);
    EXPECT_TRUE(sounds.State(oven->FiredSound()).playing);

    oven->DimBody();
    EXPECT_TRUE(Tinted(oven->WorkImage(), DimTint));
    EXPECT_TRUE(Tinted(oven->SmokeImage(), DimTint));
    EXPECT_TRUE(Tinted(oven->LampImage(), NormalTint));
    oven->Dim();
    EXPECT_TRUE(Tinted(oven->LampImage(), DimTint));
    oven->Undim();
    for (CKCImage* image : {&oven->WorkImage(), &oven->SmokeImage(), &oven->LampImage()})
        EXPECT_TRUE(Tinted(*image, NormalTint));

    oven->Close();
    EXPECT_FALSE(sounds.State(oven->FiredSound()).playing);
}

TEST_F(OvenTest, PlacesItselfAndItsImagesByLayout) {
    // The narrow case comes first, so that the global mode is wide again when the test ends.
    WideMode = 0;
    auto narrow = Make<CCOWave>(1);
    EXPECT_FLOAT_EQ(narrow->GetX(), 922);
    WideMode = 1;
    auto circle = Make<CCOCircle>(1);
    EXPECT_PLACED(*circle, 909, 447);
    EXPECT_FLOAT_EQ(circle->GetWidth(), 70);
    EXPECT_FLOAT_EQ(circle->GetHeight(), 100);
    EXPECT_PLACED(circle->WorkImage(), 11, 15);
    // The negative offsets start the smoke outside the oven's own box of 70 x 100, above it and
    // slightly to the left.
    EXPECT_PLACED(circle->SmokeImage(), -1, -28);
    EXPECT_PLACED(circle->LampImage(), 5, 41);
    EXPECT_EQ(circle->FiredSound().GetPanning(), 75);
    auto star = Make<CCOStar>(1);
    EXPECT_EQ(star->DoneSound().GetPanning(), 80);
    EXPECT_TRUE(star->FiredSound().IsLooped());
    EXPECT_FALSE(star->StartSound().IsLooped());
}

}  // namespace
