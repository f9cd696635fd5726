// The additions shelf and the spell list: where a click finds each addition and each rune,
// the shelf's items by level, the list's animation and pulse tick by tick, its sounds.

#include <gtest/gtest.h>

#include <cmath>

#include "CounterFixture.h"
#include "game/actors/CCOAdditions.h"
#include "game/actors/CCOSpellList.h"
#include "tests/support/LogCapture.h"

namespace {

// Checks two actors that the player picks from, using fixed points and counted updates, and reads
// the results from returned dishes, images, the log and the fake kit's channel records. The shelf
// takes one level per call, a kind at a time, and answers a click with a dish holding one
// addition. The spell list takes its runes from the global upgrade levels, which are written
// before SetLevel. Its choice outlives a click that misses, so tests clear it with PutContent
// where an earlier choice would mislead.
class ShelfTest : public KitchenTest {
  protected:
    ShelfTest() {
        shelf.Initialize();
        shelf.Open();
    }
    CCOAdditions shelf;
};

TEST_F(ShelfTest, ClicksFindTheAdditionUnderThePointerInBothLayouts) {
    struct Case {
        float x, y;
        std::int32_t addition;  // -1: nothing
    };
    // Screen points of the wide layout; each range holds its low end, not its high end.
    const Case cases[] = {
        {897, 305, AdditionCherry},
        {978, 440, AdditionCherry},
        {896, 350, -1},
        {979, 350, -1},
        {900, 441, -1},
        {980, 311, AdditionLemon},
        {1061, 448, AdditionLemon},
        {995, 156, AdditionSeasame},
        {1067, 292, AdditionSeasame},
        {1067, 156, AdditionSeasame},
        {1067, 293, AdditionParasol},
        {914, 150, AdditionStrawberry},
        {990, 304, AdditionStrawberry},
        {1072, 325, AdditionNut},
        {1144, 458, AdditionNut},
        {1155, 144, AdditionParasol},
        {1156, 200, -1},
        {1100, 310, -1},
        {0, 0, -1},
    };
    for (std::uint8_t wide : {1, 0}) {
        WideMode = wide;
        // The narrow layout lies 128 pixels further left at the same height: the cherry's first
        // column 897 becomes 769 and its last, 978, becomes 850.
        const float d = wide ? 0.0f : -128.0f;
        for (const Case& c : cases) {
            // Many points sit in pairs on either side of an edge: x 896 misses the cherry and 897
            // hits it, and at x 1067 the sesame ends at y 292 and the parasol begins at 293.
            const Dish found = shelf.GetContentAt(c.x + d, c.y);
            if (c.addition < 0) {
                EXPECT_TRUE(found.IsEmpty()) << c.x << "," << c.y << " wide " << int(wide);
            } else {
                EXPECT_EQ(found.type, DishAddition) << c.x << "," << c.y;
                EXPECT_EQ(found.additionCount, 1);
                EXPECT_EQ(found.additions[0], c.addition) << c.x << "," << c.y;
            }
        }
    }
    // The narrow layout's cherry runs from 769 to 850.
    WideMode = 0;
    EXPECT_TRUE(shelf.GetContentAt(768, 350).IsEmpty());
    EXPECT_EQ(shelf.GetContentAt(769, 350).type, DishAddition);
    EXPECT_EQ(shelf.GetContentAt(850, 350).type, DishAddition);
    EXPECT_TRUE(shelf.GetContentAt(851, 350).IsEmpty());
}

TEST_F(ShelfTest, LevelsFillTheItemsInTurnAndTheShelfIsThereWhileAnyIs) {
    shelf.Reset();
    for (int i = 0; i < kAdditionKindCount; ++i)
        EXPECT_FALSE(shelf.ItemImage(i).IsVisible());
    // One level for each kind in index order; only indexes 1 and 4 get a level above zero, so only
    // those two should appear.
    const std::int32_t levels[] = {0, 2, 0, 0, 1, 0};
    for (std::int32_t level : levels)
        shelf.SetLevel(level);
    for (int i = 0; i < kAdditionKindCount; ++i) {
        EXPECT_EQ(shelf.IsItemAvailable(i), levels[i] != 0) << i;
        EXPECT_EQ(shelf.ItemImage(i).IsVisible(), levels[i] != 0) << i;
    }
    // The last level passed was 0, yet the shelf reports 1 because two items are there.
    EXPECT_EQ(shelf.GetLevel(), 1);
    // The seventh call starts again at the cherry.
    shelf.SetLevel(3);
    EXPECT_TRUE(shelf.IsItemAvailable(AdditionCherry));
    shelf.Reset();
    for (int i = 0; i < kAdditionKindCount; ++i)
        shelf.SetLevel(0);
    // Six zero levels, one for each kind, leave no item, and the shelf's own level drops to 0.
    EXPECT_EQ(shelf.GetLevel(), 0);
}

TEST_F(ShelfTest, ItemsDimOneByOneOrAllAndTheShelfGivesNothingWithoutAPlace) {
    shelf.Dim();
    shelf.UndimItem(AdditionNut);
    shelf.UndimItem(6);  // past the parasol: ignored
    // Valid indexes run from 0 to 5, so this is ignored like the 6 above: the loop must find the
    // nut alone at full brightness.
    shelf.DimItem(-1);
    for (int i = 0; i < kAdditionKindCount; ++i) {
        const KColor tint = shelf.ItemImage(i).GetColor();
        EXPECT_EQ(tint.red, i == AdditionNut ? 0xFF : 0x82) << i;
    }
    shelf.Undim();
    EXPECT_EQ(shelf.ItemImage(AdditionCherry).GetColor().blue, 0xFF);

    LogCapture log;
    // The capture has to exist before this call. Without a position the shelf can't tell which
    // item is meant, so it gives an empty dish and logs once.
    EXPECT_TRUE(shelf.GetContent().IsEmpty());
    EXPECT_EQ(log.Count(u"CCOAdditions::GetContent: No coordinates passed"), 1);
    EXPECT_FALSE(shelf.PutContent(AdditionDish(AdditionCherry)));
}

class SpellListTest : public KitchenTest {
  protected:
    SpellListTest() {
        list.Initialize();
        list.Open();
    }
    // Centre of rune r in screen pixels as the list stands now.
    KPoint RuneCentre(int r) {
        // A rune's rectangle is relative to the list, so the list's position is added. The runes
        // move with the list's frame, so a centre taken before an Update may be out of date after
        // it.
        const KRect rune = list.RuneImage(r).GetRect();
        return KPoint{list.GetX() + rune.x + rune.w / 2, list.GetY() + rune.y + rune.h / 2};
    }
    // The three flags go into the global levels as 0 or 1, and SetLevel comes last so that the
    // list shows them.
    void Learn(bool first, bool second, bool third) {
        UpgradeLevels[ObjectLightingSpell] = first;
        UpgradeLevels[ObjectTremblingSpell] = second;
        UpgradeLevels[ObjectSparklingSpell] = third;
        list.SetLevel(1);
    }
    CCOSpellList list;
};

TEST_F(SpellListTest, RunesSwayWithTheListFrames) {
    struct Case {
        int rune, frame;
        KRect rect;
    };
    // Rune 1 stays still, rune 2 stretches, and rune 3 moves and stretches: at frame 9 it starts 8
    // lower, 171 for 163, and is 8 taller, 78 for 70, which takes its bottom edge from 233 to 249.
    const Case cases[] = {
        {1, 0, {93, 21, 58, 70}},  {1, 9, {93, 21, 58, 70}},   {2, 0, {93, 92, 58, 70}},
        {2, 9, {93, 92, 58, 77}},  {2, 14, {93, 92, 58, 71}},  {3, 0, {93, 163, 58, 70}},
        {3, 9, {93, 171, 58, 78}}, {3, 11, {93, 168, 58, 75}}, {3, 14, {93, 164, 58, 71}},
    };
    for (const Case& c : cases) {
        const KRect r = CCOSpellList::RuneRect(c.rune, c.frame);
        EXPECT_FLOAT_EQ(r.x, c.rect.x);
        EXPECT_FLOAT_EQ(r.y, c.rect.y) << c.rune << "/" << c.frame;
        EXPECT_FLOAT_EQ(r.w, c.rect.w);
        EXPECT_FLOAT_EQ(r.h, c.rect.h) << c.rune << "/" << c.frame;
    }
}

TEST_F(SpellListTest, TheNearestLearnedRuneWithin150IsChosen) {
    Learn(true, true, true);
    EXPECT_FLOAT_EQ(list.GetX(), 128);
    const KPoint r1 = RuneCentre(1), r2 = RuneCentre(2), r3 = RuneCentre(3);
    EXPECT_FLOAT_EQ(r1.x, 128 + 93 + 29);
    EXPECT_FLOAT_EQ(r1.y, 2 + 21 + 35);
    struct Case {
        bool learned[3];
        float x, y;
        std::int32_t spell;  // 0: nothing
    };
    // The centres lie at y 58 and 129, so the middle is 93.5, 35.5 from each. Half a pixel lower,
    // rune 2 is 35 away and rune 1 is 36.
    const float mid12 = (r1.y + r2.y) / 2;  // as far from rune 1 as from rune 2
    // With only rune 1 learned, a click 100 below rune 2 is 171 from rune 1 and finds nothing,
    // while one 100 to its left is about 123 away and finds it.
    const Case cases[] = {
        {{true, true, true}, r1.x, r1.y, 1},
        {{true, true, true}, r2.x + 5, r2.y, 2},
        {{true, true, true}, r3.x, r3.y + 140, 3},
        {{true, true, true}, r1.x, mid12, 1},  // a tie goes to the lower rune
        {{true, true, true}, r1.x, mid12 + 0.5f, 2},
        {{true, true, true}, r1.x + 150, r1.y, 1},  // exactly 150 is in reach
        {{true, true, true}, r1.x - 151, r1.y, 0},
        // Only spell 1: a click 100 pixels from rune 2 finds rune 1 when it is within 150.
        {{true, false, false}, r2.x, r2.y + 100, 0},
        {{true, false, false}, r2.x - 100, r2.y, 1},
        {{true, false, false}, r3.x, r3.y, 1},  // rune 1 is 142 away
        {{false, false, false}, r1.x, r1.y, 0},
    };
    for (const Case& c : cases) {
        Learn(c.learned[0], c.learned[1], c.learned[2]);
        // A miss keeps the choice made before it, so without this the empty PeekContent below
        // would fail on the spell of the preceding case.
        list.PutContent(EmptyDish());
        const Dish found = list.GetContentAt(c.x, c.y);
        if (c.spell == 0) {
            EXPECT_TRUE(found.IsEmpty()) << c.x << "," << c.y;
            EXPECT_TRUE(list.PeekContent().IsEmpty());
        } else {
            EXPECT_EQ(found.type, DishSpell) << c.x << "," << c.y;
            EXPECT_EQ(found.spell, c.spell) << c.x << "," << c.y;
            // The highlight shows as soon as the rune is chosen, with no Update in between.
            EXPECT_TRUE(list.HighlightImage(c.spell).IsVisible());
        }
    }
    // A click out of reach keeps the choice before it.
    Learn(true, true, true);
    list.GetContentAt(r2.x, r2.y);
    EXPECT_TRUE(list.GetContentAt(0, 700).IsEmpty());
    EXPECT_EQ(list.PeekContent().spell, 2);
    // The scene clears it.
    EXPECT_FALSE(list.PutContent(SpellDish(1)));
    // The spell dish just offered is refused and doesn't become the new choice either.
    EXPECT_TRUE(list.PeekContent().IsEmpty());
    EXPECT_FALSE(list.HighlightImage(2).IsVisible());
}

TEST_F(SpellListTest, ChoosingPlaysItsSoundOnlyForAnEmptyHandOrASpell) {
    Learn(true, true, true);
    const KPoint r1 = RuneCentre(1);
    struct Case {
        Dish hand;
        bool plays;
    };
    const Case cases[] = {{EmptyDish(), true},
                          {SpellDish(SpellSparkling), true},
                          {Cake(FormRing, {GlazeJam}), false},
                          {AdditionDish(AdditionNut), false}};
    for (const Case& c : cases) {
        LevelModel::Hand = c.hand;
        // Only the channel calls of this click may be counted. The choice itself is not cleared,
        // so the second case shows that choosing the same rune again still plays.
        kit.ClearRecords();
        list.GetContentAt(r1.x, r1.y);
        int plays = 0;
        for (const FakeChannelCall& call : kit.channelCalls)
            plays += call.op == FakeChannelOp::Play;
        EXPECT_EQ(plays, c.plays ? 1 : 0) << c.hand.type;
    }
}

TEST_F(SpellListTest, TheListCyclesItsFramesAndSkipsTheFirstAfterOnePass) {
    Learn(true, true, true);
    std::vector<int> frames;
    for (int u = 1; u <= 320; ++u) {
        list.Update();
        // Each frame lasts ten updates, so one sample per ten catches every step.
        if (u % 10 == 0) frames.push_back(list.GetListFrame());
    }
    // Frame 1 at 10 ... 14 at 140; at 150 the count jumps to 160: frame 1 again.
    const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 8,  9,  10, 11, 12, 13, 14, 1, 2,
                                       3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 1,  2,  3, 4};
    // The 32 samples are two passes of fourteen frames, 140 updates each, then frames 1 to 4.
    ASSERT_EQ(frames.size(), expected.size());
    EXPECT_EQ(frames, expected);
    // The runes follow the frame.
    const KRect r3 = list.RuneImage(3).GetRect();
    EXPECT_FLOAT_EQ(r3.y, CCOSpellList::RuneRect(3, list.GetListFrame()).y);
}

TEST_F(SpellListTest, RunesPulseAndTheChosenOneGlows) {
    Learn(true, true, true);
    struct Case {
        int updates;
        std::uint8_t a1, a2, a3;
    };
    // p = counter mod 80; the counter jumps by 10 at 150, past these.
    const Case cases[] = {{1, 181, 201, 219},  {19, 199, 219, 201}, {20, 200, 220, 200},
                          {39, 219, 201, 181}, {40, 220, 200, 180}, {59, 201, 181, 199},
                          {60, 200, 180, 200}, {79, 181, 199, 219}, {80, 180, 200, 220}};
    int done = 0;
    for (const Case& c : cases) {
        // The count carries over between cases, so going from 1 to 19 takes 18 more updates.
        for (; done < c.updates; ++done)
            list.Update();
        EXPECT_EQ(list.RuneImage(1).GetAlpha(), c.a1) << c.updates;
        EXPECT_EQ(list.RuneImage(2).GetAlpha(), c.a2) << c.updates;
        EXPECT_EQ(list.RuneImage(3).GetAlpha(), c.a3) << c.updates;
    }
    // Chosen at counter 80 (p 0): the glow grows 2 % a tick and fades after p 30.
    const KPoint r2 = RuneCentre(2);
    list.GetContentAt(r2.x, r2.y);
    for (int i = 0; i < 40; ++i)
        list.Update();
    const KRect rune = list.RuneImage(2).GetRect();
    const KRect glow = list.HighlightImage(2).GetRect();
    // Forty ticks at 2 % each give 1 + 0.8 times the rune's size, about the same centre.
    EXPECT_NEAR(glow.w, rune.w * 1.8f, 0.01);
    EXPECT_NEAR(glow.x + glow.w / 2, rune.x + rune.w / 2, 0.01);
    EXPECT_NEAR(glow.y + glow.h / 2, rune.y + rune.h / 2, 0.01);
    // From p 30 to p 40 the glow loses 3 a tick, ten times, so 150 becomes 120.
    EXPECT_EQ(list.HighlightImage(2).GetAlpha(), 150 - 3 * 10);
    EXPECT_FALSE(list.HighlightImage(1).IsVisible());
}

TEST_F(SpellListTest, AtLevelZeroTheListIsHiddenAndItsLoopNeverRuns) {
    list.SetLevel(0);
    EXPECT_FALSE(list.ListImage().IsVisible());
    for (int r = 1; r <= kRuneCount; ++r)
        EXPECT_FALSE(list.RuneImage(r).IsVisible());
    for (int i = 0; i < 30; ++i)
        list.Update();
    // Resuming after a pause must not start a loop that the hidden list had not been playing.
    list.PauseSounds();
    list.ResumeSounds();
    for (const FakeChannelCall& call : kit.channelCalls) {
        EXPECT_NE(call.op, FakeChannelOp::Play);
        EXPECT_NE(call.op, FakeChannelOp::Resume);
    }

    // Learned in order: a rune shows only with every rune before it.
    Learn(true, false, true);
    EXPECT_TRUE(list.ListImage().IsVisible());
    EXPECT_TRUE(list.RuneImage(1).IsVisible());
    EXPECT_FALSE(list.RuneImage(2).IsVisible());
    EXPECT_FALSE(list.RuneImage(3).IsVisible());
    list.Update();
    // The first Update with the list shown starts the loop; a sound that isn't loaded can't play
    // and is let through.
    EXPECT_TRUE(list.LoopSound().IsPlaying() || !list.LoopSound().IsLoaded());

    LogCapture log;
    EXPECT_TRUE(list.GetContent().IsEmpty());
    EXPECT_EQ(log.Count(u"CCOSpellList::GetContent: No coordinates passed"), 1);
}

}  // namespace
