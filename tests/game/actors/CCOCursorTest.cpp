// The hand cursor on the fake kit: its pose machine tick by tick, the carried item, the
// sparkle trail, the cast effect and what it draws where.

#include "game/actors/CCOCursor.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ActorPack.h"
#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "engine/input/MouseState.h"
#include "engine/kit/FakeKit.h"
#include "game/rules/ProfileVariables.h"
#include "tests/support/LogCapture.h"

namespace {

// Checks the hand cursor by moving the global pointer, updating frame by frame and comparing its
// pose, an animation with a frame number, against exact update counts. The fixture installs a fake
// kit and opens one cursor; Tick places and updates it, while Draw clears the kit's records and
// renders, so the tests can look up the recorded quads by size. SetHandMode asks for a pose, and
// the cursor gets there through transitions that can be turned back halfway. Carrying, the sparkle
// trail and the cast rune are checked on the same cursor, and they share the pointer, screen size
// and CustomCursor globals.
struct Pose {
    std::int32_t animation;
    std::uint32_t frame;
    bool operator==(const Pose&) const = default;
};

// The failure messages stream poses, as in << c.from, and would not compile without this.
std::ostream& operator<<(std::ostream& out, const Pose& p) {
    return out << "(" << p.animation << ", " << p.frame << ")";
}

class CursorTest : public ::testing::Test {
  protected:
    // The kit goes in first because Initialize and Open work through it, and the fixed seed makes
    // random choices repeat from run to run. The pointer is set last and starts well inside the
    // 1024 x 768 screen.
    CursorTest() {
        SetKit(&kit);
        ScreenWidth = 1024;
        ScreenHeight = 768;
        CustomCursor = 1;
        RandomSeed(5);
        cursor.Initialize();
        cursor.Open();
        MouseX = 400;
        MouseY = 300;
    }
    // One test switches CustomCursor off, so it is put back for the tests that follow. The
    // textures are unloaded while the kit is still installed.
    ~CursorTest() override {
        CustomCursor = 1;
        CKTexture::UnloadAll();
        SetKit(nullptr);
    }

    Pose Now() const { return {cursor.GetAnimation(), cursor.GetFrame()}; }
    // One frame of the scene: the cursor placed at the pointer, then updated. The hand
    // always shows the picture of the pose it is in.
    void Tick() {
        // The position must be set before Update, because sparkles born in the update are placed
        // from it.
        cursor.SetPosition(MouseX, MouseY);
        cursor.Update();
        // The picture is not compared while carrying, when the hand is hidden, or when
        // CustomCursor is 0. A failed ASSERT returns from Tick alone, so a caller's loop goes on.
        if (cursor.GetHandMode() != HandCarry && CustomCursor != 0) {
            ASSERT_EQ(
                cursor.HandImage().GetTexture(),
                cursor.HandTexture(cursor.GetAnimation(), static_cast<int>(cursor.GetFrame())))
                << Now();
        }
    }
    // Updates until the pose is reached; the number of updates, or -1 after `limit`.
    int TicksUntil(Pose pose, int limit = 200) {
        // Ticks before it compares, so a pose the cursor is already in is not reported as 0. Since
        // a frame lasts several updates, the count is that of the first update showing it.
        for (int n = 1; n <= limit; ++n) {
            Tick();
            if (Now() == pose) return n;
        }
        return -1;
    }
    // Quads of the given size drawn by the last Render.
    std::vector<KitQuad> QuadsOfSize(float w, float h) {
        std::vector<KitQuad> found;
        for (const KitQuad& q : kit.quads) {
            // Corner 0 is the top left, 1 the top right and 3 the bottom left. The fixture's
            // pictures differ in size, so the size tells which picture a quad shows; the tolerance
            // absorbs float rounding.
            if (std::abs(q.v[1].x - q.v[0].x - w) < 0.01f &&
                std::abs(q.v[3].y - q.v[0].y - h) < 0.01f)
                found.push_back(q);
        }
        return found;
    }
    // Renders without an update, so a test can move the pointer after a Tick and see what drawing
    // alone makes of it.
    void Draw() {
        kit.ClearRecords();
        cursor.Render();
    }
    int Count(FakeChannelOp op) const {
        int n = 0;
        for (const FakeChannelCall& c : kit.channelCalls)
            n += c.op == op;
        return n;
    }

    // Declared before the cursor, so it is built first and outlives it.
    FakeKit kit;
    CCOCursor cursor;
};

TEST_F(CursorTest, ChildrenLetHalfTheSparklesPassBehindTheHand) {
    const ComponentList& children = cursor.GetChildren();
    // The count is 25 even sparkles, the hand, the dish, 25 odd sparkles and the rune. Sparkle 2k
    // sits at index k and sparkle 2k + 1 at 27 + k, so sparkle 49 is at 27 + 24 = 51.
    ASSERT_EQ(children.Size(), 53u);
    EXPECT_EQ(children.At(0), &cursor.Sparkle(0));
    EXPECT_EQ(children.At(24), &cursor.Sparkle(48));
    EXPECT_EQ(children.At(25), &cursor.HandImage());
    EXPECT_EQ(children.At(26), &cursor.DishView());
    EXPECT_EQ(children.At(27), &cursor.Sparkle(1));
    EXPECT_EQ(children.At(51), &cursor.Sparkle(49));
    EXPECT_EQ(children.At(52), &cursor.RuneImage());
    EXPECT_EQ(cursor.HandImage().GetTexture(), cursor.HandTexture(CursorStill, 0));
    EXPECT_EQ(cursor.HandTexture(CursorSpellToStill, 12)->GetImageWidth(), FixtureHandWidth);
}

TEST_F(CursorTest, ATransitionUnderWayIsPlayedBackAndTheNextOneChained) {
    // Take, then Push halfway through StillToTake: TakeToStill from the mirrored frame 3,
    // then StillToPush, then PushWait, at two updates a frame.
    cursor.SetHandMode(HandTake);
    EXPECT_EQ(Now(), (Pose{CursorStillToTake, 0}));
    // The offset changes as soon as the mode is set, not when the transition ends.
    EXPECT_FLOAT_EQ(cursor.GetOffset().x, -60);
    EXPECT_FLOAT_EQ(cursor.GetOffset().y, -110);
    EXPECT_EQ(TicksUntil({CursorStillToTake, 3}), 6);
    cursor.SetHandMode(HandPush);
    // A take transition has 7 frames, so frame f turns back at 6 - f, here 6 - 3 = 3.
    EXPECT_EQ(Now(), (Pose{CursorTakeToStill, 3}));
    // The tick within the frame starts again, so the mirrored frame gets its full two updates.
    // Frames 3 to 6 then take 4 x 2 = 8 updates, as counted below.
    EXPECT_EQ(cursor.GetFrameTick(), 0u);
    EXPECT_EQ(cursor.HandImage().GetTexture(), cursor.HandTexture(CursorTakeToStill, 3));
    EXPECT_EQ(TicksUntil({CursorStillToPush, 0}), 8);
    EXPECT_EQ(TicksUntil({CursorPushWait, 0}), 14);
    EXPECT_EQ(TicksUntil({CursorPushWait, 12}), 36) << "it waits, 13 frames of 3 updates";
    EXPECT_EQ(TicksUntil({CursorPushWait, 0}), 3) << "and again";

    // The spell pose mirrors over 13 frames: back to Still from StillToSpell frame 5 plays
    // SpellToStill from frame 7, then Still, which then repeats.
    cursor.SetHandMode(HandSpell);
    // From a waiting pose there is nothing to mirror, so the way back is played from its first
    // frame.
    EXPECT_EQ(Now(), (Pose{CursorPushToStill, 0}));
    EXPECT_EQ(TicksUntil({CursorStillToSpell, 0}), 14);
    EXPECT_EQ(TicksUntil({CursorStillToSpell, 5}), 10);
    cursor.SetHandMode(HandStill);
    // Here the mirror is 12 - 5 = 7, and frames 7 to 12 take 6 x 2 = 12 updates to reach Still.
    EXPECT_EQ(Now(), (Pose{CursorSpellToStill, 7}));
    EXPECT_EQ(TicksUntil({CursorStill, 0}), 12);
    for (int i = 0; i < 10; ++i) {
        Tick();
        EXPECT_EQ(Now(), (Pose{CursorStill, 0}));
    }
}

TEST_F(CursorTest, TheTransitionTable) {
    struct Case {
        Pose from;          // reached from Still by the mode below
        std::int32_t via;   // the mode that leads there
        std::int32_t mode;  // the mode then asked for
        Pose to;
    };
    // The way back depends on the current pose and not on the target: Still and Spell both turn
    // StillToTake frame 2 into TakeToStill frame 4. Asking for the mode already in force leaves
    // animation and frame as they are, in a transition and in a waiting pose alike.
    const Case cases[] = {
        {{CursorStillToTake, 2}, HandTake, HandStill, {CursorTakeToStill, 4}},
        {{CursorStillToTake, 2}, HandTake, HandSpell, {CursorTakeToStill, 4}},
        {{CursorStillToTake, 2}, HandTake, HandTake, {CursorStillToTake, 2}},
        {{CursorTakeWait, 4}, HandTake, HandPush, {CursorTakeToStill, 0}},
        {{CursorStillToPush, 1}, HandPush, HandTake, {CursorPushToStill, 5}},
        {{CursorPushWait, 2}, HandPush, HandSpell, {CursorPushToStill, 0}},
        {{CursorStillToSpell, 9}, HandSpell, HandPush, {CursorSpellToStill, 3}},
        {{CursorSpellWait, 6}, HandSpell, HandTake, {CursorSpellToStill, 0}},
        {{CursorSpellWait, 6}, HandSpell, HandSpell, {CursorSpellWait, 6}},
    };
    for (const Case& c : cases) {
        // Each row needs a new cursor, because the pose reached depends on the modes set before.
        CCOCursor fresh;
        fresh.Initialize();
        fresh.Open();
        fresh.SetHandMode(c.via);
        int n = 0;
        // The pose is tested before the count, so a match ends the loop with n below 200, while a
        // pose that is not reached leaves n past it and fails the assertion.
        while (Pose{fresh.GetAnimation(), fresh.GetFrame()} != c.from && n++ < 200)
            fresh.Update();
        ASSERT_LT(n, 200) << c.from;
        fresh.SetHandMode(c.mode);
        EXPECT_EQ((Pose{fresh.GetAnimation(), fresh.GetFrame()}), c.to)
            << c.from << " mode " << c.mode;
        EXPECT_EQ(fresh.HandImage().GetTexture(),
                  fresh.HandTexture(c.to.animation, static_cast<int>(c.to.frame)));
    }
    // Going back from a pose's way back to it: TakeToStill frame 2 to StillToTake frame 4.
    cursor.SetHandMode(HandTake);
    TicksUntil({CursorTakeWait, 0});
    cursor.SetHandMode(HandStill);
    EXPECT_EQ(TicksUntil({CursorTakeToStill, 2}), 4);
    cursor.SetHandMode(HandTake);
    // The mirror works in this direction too: 6 - 2 = 4.
    EXPECT_EQ(Now(), (Pose{CursorStillToTake, 4}));
}

TEST_F(CursorTest, LeavingCarryShowsTheWaitingPoseAtOnce) {
    cursor.SetHandMode(HandTake);
    TicksUntil({CursorStillToTake, 3});
    cursor.SetHandMode(HandCarry);
    EXPECT_FLOAT_EQ(cursor.GetOffset().x, 0);
    EXPECT_EQ(Now(), (Pose{CursorStillToTake, 3})) << "the animation is left as it is";
    for (int i = 0; i < 30; ++i)
        Tick();
    EXPECT_EQ(Now(), (Pose{CursorStillToTake, 3})) << "and does not run while carrying";
    EXPECT_FALSE(cursor.HandImage().IsVisible());
    struct Case {
        std::int32_t mode, waiting;
    };
    for (Case c : {Case{HandTake, CursorTakeWait}, Case{HandPush, CursorPushWait},
                   Case{HandSpell, CursorSpellWait}, Case{HandStill, CursorStill}}) {
        // Carry is set again in every round; otherwise the next mode would start a transition from
        // the previous waiting pose.
        cursor.SetHandMode(HandCarry);
        cursor.SetHandMode(c.mode);
        EXPECT_EQ(Now(), (Pose{c.waiting, 0}));
        EXPECT_EQ(cursor.HandImage().GetTexture(), cursor.HandTexture(c.waiting, 0));
        EXPECT_FLOAT_EQ(cursor.GetOffset().y, -110);
    }
}

TEST_F(CursorTest, TheCarriedItemIsCentredOnThePointer) {
    Dish drink = FilledDrink(LiquidWater);
    cursor.SetHandMode(HandCarry);
    EXPECT_TRUE(cursor.PutContent(drink));
    // The result tells whether the carried item changed, not whether the cursor could take it.
    EXPECT_FALSE(cursor.PutContent(drink)) << "the same item again changes nothing";
    EXPECT_TRUE(cursor.PeekContent().IsSame(drink));
    Tick();
    EXPECT_TRUE(cursor.DishView().IsVisible());
    EXPECT_FALSE(cursor.HandImage().IsVisible());
    // The pointer moves after the Tick, so the quad shows that drawing follows the live pointer
    // while the stored position stays at 400.
    MouseX = 401;
    MouseY = 300;
    Draw();
    // The 32 x 75 glass: 16 and 37 pixels either side of the pointer.
    const std::vector<KitQuad> glass = QuadsOfSize(FixtureGlassWidth, FixtureGlassHeight);
    ASSERT_EQ(glass.size(), 1u);
    EXPECT_FLOAT_EQ(glass[0].v[0].x, 401 - 16);
    // Half of 75 is 37.5, and the offset is cut down to whole pixels.
    EXPECT_FLOAT_EQ(glass[0].v[0].y, 300 - 37);
    EXPECT_TRUE(QuadsOfSize(FixtureHandWidth, FixtureHandHeight).empty());
    EXPECT_FLOAT_EQ(cursor.GetX(), 400) << "drawing keeps the place the scene gave";

    EXPECT_TRUE(cursor.GetContent().IsSame(drink));
    EXPECT_TRUE(cursor.PeekContent().IsEmpty());
    // Once the item has been taken out, the same drink counts as a change again.
    EXPECT_TRUE(cursor.PutContent(drink));
}

TEST_F(CursorTest, TheHandStandsAtThePoseOffsetAndOnlyInsideTheScreen) {
    cursor.SetHandMode(HandStill);
    Draw();
    std::vector<KitQuad> hand = QuadsOfSize(FixtureHandWidth, FixtureHandHeight);
    ASSERT_EQ(hand.size(), 1u);
    EXPECT_FLOAT_EQ(hand[0].v[0].x, 400 - 15);
    EXPECT_FLOAT_EQ(hand[0].v[0].y, 300 - 22);
    cursor.SetHandMode(HandSpell);
    TicksUntil({CursorSpellWait, 0});
    Draw();
    hand = QuadsOfSize(FixtureHandWidth, FixtureHandHeight);
    ASSERT_EQ(hand.size(), 1u);
    EXPECT_FLOAT_EQ(hand[0].v[0].x, 400 - 10);
    EXPECT_FLOAT_EQ(hand[0].v[0].y, 300 - 76);
    // These are the first values outside a screen 1024 wide, where x runs from 0 to 1023; nothing
    // at all may be drawn there.
    for (float x : {-1.0f, 1024.0f}) {
        MouseX = x;
        Draw();
        EXPECT_TRUE(kit.quads.empty()) << x;
    }
}

TEST_F(CursorTest, AHeldSpellLeavesATrailOfSparklesWhereTheyWereBorn) {
    cursor.SetHandMode(HandSpell);
    TicksUntil({CursorSpellWait, 0});
    ASSERT_EQ(cursor.GetSparklesInUse(), 0);
    // The first one is born in this update, at frame 0: (2 * 0 - 35, -28) from the hand.
    Tick();
    ASSERT_EQ(cursor.GetSparklesInUse(), 1);
    EXPECT_EQ(cursor.Sparkle(0).GetAlpha(), 125);
    EXPECT_EQ(cursor.Sparkle(0).GetTexture(), cursor.SparkleTexture(0));
    EXPECT_FLOAT_EQ(cursor.GetSparkleScreenPosition(0).x, 400 - 35);
    EXPECT_FLOAT_EQ(cursor.GetSparkleScreenPosition(0).y, 300 - 28);
    // The pointer moves: the sparkle stays, fading 5 an update; a new one every 3 updates.
    MouseX = 430;
    Tick();
    EXPECT_EQ(cursor.Sparkle(0).GetAlpha(), 120);
    // A sparkle's own position is relative to the cursor, so it must shift by -30 as the pointer
    // goes 30 to the right to stay put on the screen: 365 - 430 = -65.
    EXPECT_FLOAT_EQ(cursor.Sparkle(0).GetX(), 400 - 35 - 430);
    Tick();
    Tick();
    // Three updates have passed since the first birth, which is also one frame of the waiting
    // pose, so the second sparkle is born at frame 1 and starts 2 pixels further right.
    EXPECT_EQ(cursor.GetSparklesInUse(), 2);
    EXPECT_EQ(cursor.Sparkle(1).GetTexture(), cursor.SparkleTexture(1));
    EXPECT_FLOAT_EQ(cursor.GetSparkleScreenPosition(1).x, 430 + 2 - 35) << "frame 1";
    // Sparkle 0 dies 25 updates after its birth; then the trail moves down a slot.
    for (int i = 0; i < 21; ++i)
        Tick();
    // 3 + 21 = 24 updates after its birth the sparkle has 125 - 24 x 5 = 5 left.
    EXPECT_EQ(cursor.Sparkle(0).GetAlpha(), 5);
    const KPoint second = cursor.GetSparkleScreenPosition(1);
    // The first of these two updates takes the alpha to 0; by the second, the younger sparkle has
    // moved into slot 0 with its place and texture.
    Tick();
    Tick();
    EXPECT_NE(cursor.Sparkle(0).GetAlpha(), 0);
    EXPECT_FLOAT_EQ(cursor.GetSparkleScreenPosition(0).x, second.x);
    EXPECT_EQ(cursor.Sparkle(0).GetTexture(), cursor.SparkleTexture(1));
    // The trail keeps a steady length, and its textures cycle through all twenty.
    for (int i = 0; i < 600; ++i) {
        Tick();
        // A life of 25 updates and a birth every 3 give at most 9 living sparkles, so the limit
        // leaves room for one that has died but still holds its slot.
        ASSERT_LE(cursor.GetSparklesInUse(), 10);
        ASSERT_LT(cursor.GetNextSparkleTexture(), kCursorSparkleTextures);
    }
    int alive = 0;
    for (int i = 0; i < kCursorSparkles; ++i)
        alive += cursor.Sparkle(i).GetAlpha() > 0;
    EXPECT_EQ(alive, cursor.GetSparklesInUse());
    Draw();
    EXPECT_EQ(QuadsOfSize(FixtureTrailSize, FixtureTrailSize).size(),
              static_cast<std::size_t>(alive));
    // Leaving the spell pose: no more births; the trail dies out.
    cursor.SetHandMode(HandStill);
    // Far more than the 25 updates a sparkle lives, so the last one born has gone too.
    for (int i = 0; i < 60; ++i)
        Tick();
    Draw();
    EXPECT_TRUE(QuadsOfSize(FixtureTrailSize, FixtureTrailSize).empty());
}

TEST_F(CursorTest, WithoutTheGamesCursorOnlyTheItemAndTheCastAreDrawn) {
    CustomCursor = 0;
    cursor.SetHandMode(HandSpell);
    for (int i = 0; i < 100; ++i)
        Tick();
    EXPECT_EQ(cursor.GetSparklesInUse(), 0) << "no sparkles are born";
    // The mode change still picks the transition, but its frames do not run.
    EXPECT_EQ(Now(), (Pose{CursorStillToSpell, 0})) << "nor does the hand move";
    Draw();
    EXPECT_TRUE(kit.quads.empty());
    cursor.StartSpellEffect(1);
    Tick();
    Draw();
    EXPECT_EQ(kit.quads.size(), 1u) << "the rune";
    cursor.SetHandMode(HandCarry);
    cursor.PutContent(FilledDrink(LiquidCola));
    Tick();
    Draw();
    // Two updates into its 25 the rune is still showing, so the glass is looked for by size and
    // not by the total number of quads.
    EXPECT_EQ(QuadsOfSize(FixtureGlassWidth, FixtureGlassHeight).size(), 1u);
    EXPECT_TRUE(QuadsOfSize(FixtureHandWidth, FixtureHandHeight).empty());
}

TEST_F(CursorTest, TheCastRuneGrowsAndFadesFor25UpdatesWhereverThePointerGoes) {
    struct Pan {
        float x;
        int pan;
    };
    // The figures fit (x - 512) x 90 / 512 cut to a whole number: 511 x 90 / 512 is 89.8, which
    // gives 89.
    for (Pan p : {Pan{0, -90}, Pan{512, 0}, Pan{1023, 89}}) {
        MouseX = p.x;
        // Clears the previous cast's calls, so the one Play and the panning found belong to this
        // cast.
        kit.ClearRecords();
        cursor.StartSpellEffect(2);
        ASSERT_EQ(Count(FakeChannelOp::Play), 1);
        bool panned = false;
        for (const FakeChannelCall& c : kit.channelCalls)
            panned |= c.op == FakeChannelOp::SetPanning && c.value == p.pan;
        EXPECT_TRUE(panned) << p.x;
    }
    MouseX = 200;
    MouseY = 100;
    cursor.StartSpellEffect(3);
    // Runes are numbered from 1 while their textures start at 0; rune 0 means that no effect is
    // running, as checked at the end.
    EXPECT_EQ(cursor.RuneImage().GetTexture(), cursor.RuneTexture(2));
    float w = FixtureRuneWidth / 10.0f, h = FixtureRuneHeight / 10.0f;
    EXPECT_FLOAT_EQ(cursor.RuneImage().GetWidth(), w);
    EXPECT_EQ(cursor.RuneImage().GetAlpha(), 250);
    for (int t = 1; t < 25; ++t) {
        MouseX = 200.0f + 10 * t;  // the hand moves on; the rune stays
        Tick();
        // The expected size is multiplied up step by step like the rune's own. After 24 steps it
        // is 0.1 x 1.1^24, about 0.985 of the picture, and the alpha is 250 - 240 = 10.
        w *= 1.1f;
        h *= 1.1f;
        ASSERT_NEAR(cursor.RuneImage().GetWidth(), w, 1e-3) << t;
        ASSERT_NEAR(cursor.RuneImage().GetHeight(), h, 1e-3);
        ASSERT_EQ(cursor.RuneImage().GetAlpha(), 250 - 10 * t);
        Draw();
        const std::vector<KitQuad> rune =
            QuadsOfSize(cursor.RuneImage().GetWidth(), cursor.RuneImage().GetHeight());
        ASSERT_EQ(rune.size(), 1u) << t;
        EXPECT_NEAR((rune[0].v[0].x + rune[0].v[1].x) / 2, 200, 1e-3);
        EXPECT_NEAR((rune[0].v[0].y + rune[0].v[3].y) / 2, 100, 1e-3);
    }
    EXPECT_NEAR(w / FixtureRuneWidth, 0.98, 0.01) << "about the picture's size at the end";
    Tick();
    EXPECT_EQ(cursor.GetEffectRune(), 0);
    EXPECT_FALSE(cursor.RuneImage().IsVisible());
    Draw();
    // Looks for the size one more growth step would have given, to show that the rune has stopped
    // being drawn.
    EXPECT_TRUE(QuadsOfSize(w * 1.1f, h * 1.1f).empty());

    // A second cast restarts at the new point.
    cursor.StartSpellEffect(1);
    for (int t = 0; t < 10; ++t)
        Tick();
    MouseX = 700;
    // The first cast is just 10 updates old, so its size, alpha and tick must all be started
    // afresh.
    cursor.StartSpellEffect(1);
    EXPECT_EQ(cursor.GetEffectTick(), 0);
    EXPECT_EQ(cursor.RuneImage().GetAlpha(), 250);
    EXPECT_FLOAT_EQ(cursor.RuneImage().GetWidth(), FixtureRuneWidth / 10.0f);
}

TEST_F(CursorTest, PausingTwiceForgetsTheSpellSound) {
    MouseX = 100;
    cursor.StartSpellEffect(1);
    ASSERT_TRUE(cursor.SpellSound().IsPlaying());
    cursor.PauseSounds();
    EXPECT_FALSE(cursor.SpellSound().IsPlaying());
    cursor.ResumeSounds();
    EXPECT_TRUE(cursor.SpellSound().IsPlaying());
    cursor.PauseSounds();
    // The sound is already stopped at the second pause, so the resume that follows has nothing to
    // bring back. A caller that wants the sound to go on must pause once for each resume.
    cursor.PauseSounds();
    cursor.ResumeSounds();
    EXPECT_FALSE(cursor.SpellSound().IsPlaying());
}

TEST_F(CursorTest, ResetReturnsToTheStillHandAndEmptiesIt) {
    cursor.SetHandMode(HandSpell);
    // By this frame several sparkles have been born, so Reset has a live trail to clear.
    TicksUntil({CursorSpellWait, 4});
    cursor.SetHandMode(HandCarry);
    cursor.PutContent(PlainCake(FormStar));
    cursor.Reset();
    EXPECT_EQ(cursor.GetHandMode(), HandStill);
    EXPECT_FLOAT_EQ(cursor.GetOffset().x, 0);
    EXPECT_TRUE(cursor.PeekContent().IsEmpty());
    EXPECT_FALSE(cursor.DishView().IsVisible());
    // Reset changes the picture but not the stored animation, so the two disagree until the next
    // SetHandMode.
    EXPECT_EQ(cursor.HandImage().GetTexture(), cursor.HandTexture(CursorStill, 0));
    EXPECT_EQ(cursor.GetSparklesInUse(), 0);
    for (int i = 0; i < kCursorSparkles; ++i)
        ASSERT_EQ(cursor.Sparkle(i).GetAlpha(), 0);
    EXPECT_EQ(cursor.GetAnimation(), CursorSpellWait) << "kept until the next pose";
    // The mode is already Still, yet setting it again is not ignored: it starts the way back from
    // the kept waiting pose.
    cursor.SetHandMode(HandStill);
    EXPECT_EQ(Now(), (Pose{CursorSpellToStill, 0}));
}

}  // namespace
