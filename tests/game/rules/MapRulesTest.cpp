// The levels map's rules: the highlighted level, the typed words and what they open, the
// map's cups, the order of its tutorial steps, and the birds' steering.

#include <gtest/gtest.h>

#include <cmath>

#include "game/rules/MapRules.h"
#include "game/rules/ProfileVariables.h"

namespace {

using States = std::array<std::int32_t, kLevelCount>;

// The rules read and the tests write global profile variables, so the reset runs on both sides:
// the constructor gives each test a new profile whatever ran before it, and the destructor keeps a
// full wallet or passed levels from reaching other suites in the same program.
class MapRulesTest : public ::testing::Test {
  protected:
    MapRulesTest() { ResetProfileVariables(); }
    ~MapRulesTest() override { ResetProfileVariables(); }
};

TEST_F(MapRulesTest, HighlightIsTheFirstOpenLevel) {
    States states{};
    states.fill(LevelLocked);
    EXPECT_EQ(HighlightedLevel(states), -1);
    states[0] = LevelOpen;
    EXPECT_EQ(HighlightedLevel(states), 0);
    states[0] = LevelPassedGold;
    // Two levels are open, 27 and 45, and the lower index wins. Level 0 does not count, since a
    // passed level is no longer open.
    states[27] = LevelOpen;
    states[45] = LevelOpen;
    EXPECT_EQ(HighlightedLevel(states), 27);
    states.fill(LevelPassed);
    EXPECT_EQ(HighlightedLevel(states), -1);
}

TEST_F(MapRulesTest, WordsAreFoundAnywhereFirstWordFirst) {
    const WStringView words[] = {MapWordOpenLevel, MapWordOpenLocation};
    // Neither word may contain the other. If one did, typing the longer word would also match the
    // shorter, and the result would depend on their order in the list.
    EXPECT_EQ(WStringView(MapWordOpenLevel).size(), 13u);
    EXPECT_EQ(WStringView(MapWordOpenLocation).size(), 12u);
    EXPECT_EQ(WStringView(MapWordOpenLevel).find(MapWordOpenLocation), WStringView::npos);
    EXPECT_EQ(WStringView(MapWordOpenLocation).find(MapWordOpenLevel), WStringView::npos);

    EXPECT_EQ(FindHiddenWord(u"", words), -1);
    // One letter short of the first word, so a partial match must not count. The next lines show
    // that other letters may surround a word but that case must agree.
    EXPECT_EQ(FindHiddenWord(u"letmeinpleas", words), -1);
    EXPECT_EQ(FindHiddenWord(u"xxletmeinpleasexx", words), 0);
    EXPECT_EQ(FindHiddenWord(u"LETMEINPLEASE", words), -1);
    EXPECT_EQ(FindHiddenWord(u"aopenthegates", words), 1);
    // Both typed: the first word wins wherever it stands.
    EXPECT_EQ(FindHiddenWord(u"openthegatesletmeinplease", words), 0);
    // A plain substring search finds an empty word in any text, so the search has to pass over
    // empty entries or "abc" would return 0.
    const WStringView withEmpty[] = {u"", MapWordOpenLocation};
    EXPECT_EQ(FindHiddenWord(u"abc", withEmpty), -1);
}

TEST_F(MapRulesTest, FirstWordOpensTheNextLockedLevel) {
    struct Case {
        int firstLocked;
        int spellLearned;  // UpgradeLevels index set, -1 none
    };
    // Opening level 6, 26 or 46 also sets upgrade 24, 25 or 26. The neighbours 5, 7 and 27 are
    // here to show that no other level near them brings a spell.
    const Case cases[] = {{1, -1}, {5, -1}, {6, 24}, {7, -1}, {26, 25}, {27, -1}, {46, 26}};
    for (const Case& c : cases) {
        States states{};
        states.fill(LevelPassed);
        // Everything below firstLocked is passed and everything from it on is locked, so the
        // expected return value is firstLocked itself.
        for (int i = c.firstLocked; i < kLevelCount; ++i)
            states[i] = LevelLocked;
        std::array<std::uint8_t, kObjectKindCount> upgrades{};
        EXPECT_EQ(OpenFirstLockedLevel(states, upgrades), c.firstLocked);
        EXPECT_EQ(states[c.firstLocked], LevelOpen);
        // The level after the opened one must stay locked, as one word opens one level. The bound
        // keeps a case for the last level from reading past the array.
        if (c.firstLocked + 1 < kLevelCount) {
            EXPECT_EQ(states[c.firstLocked + 1], LevelLocked);
        }
        // All three spell bytes are compared, so a spell given for the wrong level fails as well
        // as one not given.
        for (int kind = 24; kind <= 26; ++kind)
            EXPECT_EQ(upgrades[kind], kind == c.spellLearned ? 1 : 0)
                << "level " << c.firstLocked << " kind " << kind;
    }
    // With no locked level left the call returns -1 and leaves the upgrades alone.
    States none{};
    none.fill(LevelPassed);
    std::array<std::uint8_t, kObjectKindCount> upgrades{};
    EXPECT_EQ(OpenFirstLockedLevel(none, upgrades), -1);
    EXPECT_EQ(upgrades[24], 0);
}

TEST_F(MapRulesTest, SecondWordOpensTheFirstLocationWithALockedLevel) {
    States states{};
    states.fill(LevelLocked);
    for (int i = 0; i < 20; ++i)
        states[i] = LevelPassed;
    // Location 1 is levels 20 to 39. Level 20 is passed and 21 open, so the search has to look
    // beyond the location's first levels to find the locked ones from 22 on.
    states[21] = LevelOpen;
    states[20] = LevelPassedGold;
    std::array<std::uint8_t, kObjectKindCount> upgrades{};
    EXPECT_EQ(OpenFirstLockedLocation(states, upgrades), 1);
    EXPECT_EQ(upgrades[25], 1);
    EXPECT_EQ(upgrades[24], 0);
    EXPECT_EQ(states[20], LevelPassedGold);  // passed levels keep their state
    for (int i = 21; i < 40; ++i)
        EXPECT_EQ(states[i], LevelOpen) << i;
    EXPECT_EQ(states[40], LevelLocked);
    // The calls build on each other: the first filled location 1, so this one finds level 40
    // locked and opens location 2, and the third finds nothing and returns -1.
    EXPECT_EQ(OpenFirstLockedLocation(states, upgrades), 2);
    EXPECT_EQ(OpenFirstLockedLocation(states, upgrades), -1);
}

TEST_F(MapRulesTest, MapCupConditions) {
    for (int cup : MapCups)
        EXPECT_FALSE(MapCupEarned(cup)) << cup;
    // Cup 1 needs gold on every level from 20 to 39; a plain pass on level 39 alone loses it
    // again.
    for (int i = 20; i < 40; ++i)
        LevelState[i] = LevelPassedGold;
    EXPECT_TRUE(MapCupEarned(1));
    LevelState[39] = LevelPassed;
    EXPECT_FALSE(MapCupEarned(1));
    DragonAdditions.fill(1);
    EXPECT_TRUE(MapCupEarned(6));
    DragonAdditions[5] = 0;
    EXPECT_FALSE(MapCupEarned(6));
    // The limit is inclusive: one coin below RichWallet earns nothing, exactly RichWallet earns
    // the cup.
    Wallet = RichWallet - 1;
    EXPECT_FALSE(MapCupEarned(9));
    Wallet = RichWallet;
    EXPECT_TRUE(MapCupEarned(9));
    EXPECT_FALSE(MapCupEarned(10));  // the level click tests that one
}

TEST_F(MapRulesTest, TutorialStepsInOrderOncePerStep) {
    // A new profile: step 0; once shown, nothing until level 0 is passed.
    EXPECT_EQ(DueMapTutorialStep({}), 0);
    // The test marks the step as shown because DueMapTutorialStep only reports it. The first two
    // rows of the table below rely on that: both get step 2 with nothing marked between them.
    LevelsMapHintShown[0] = 1;
    EXPECT_EQ(DueMapTutorialStep({}), -1);
    LevelState[0] = LevelPassed;
    LevelState[1] = LevelOpen;
    EXPECT_EQ(DueMapTutorialStep({}), 1);
    LevelsMapHintShown[1] = 1;

    struct Case {
        std::uint8_t difficulty;
        MapTutorialInputs inputs;
        int level3, level5;
        int step;
    };
    // Steps 0 and 1 are already marked, so these rows reach the later ones. The three inputs ask
    // for steps 3, 4 and 5 in that order. In the last row all three are set, but the easiest
    // difficulty bars step 3, so 4 comes out ahead of 5.
    const Case cases[] = {
        {1, {0, 0, 0}, LevelPassed, LevelLocked, 2},
        {1, {0, 0, 1}, LevelPassed, LevelLocked, 2},  // 2 before 5
        {1, {0, 0, 1}, LevelOpen, LevelLocked, 5},
        {1, {1, 0, 0}, LevelOpen, LevelPassedGold, 3},
        {0, {1, 0, 0}, LevelOpen, LevelPassedGold, -1},  // never on the easiest
        {1, {1, 0, 0}, LevelOpen, LevelOpen, -1},        // level 5 not passed
        {1, {0, 1, 0}, LevelOpen, LevelOpen, 4},
        {2, {0, 1, 0}, LevelOpen, LevelOpen, -1},  // never on the hardest
        {0, {1, 1, 1}, LevelOpen, LevelPassed, 4},
    };
    for (const Case& c : cases) {
        GameDifficulty = c.difficulty;
        LevelState[3] = c.level3;
        LevelState[5] = c.level5;
        EXPECT_EQ(DueMapTutorialStep(c.inputs), c.step)
            << "difficulty " << int(c.difficulty) << " step " << c.step;
    }
    LevelsMapHintShown.fill(1);
    EXPECT_EQ(DueMapTutorialStep({1, 1, 1}), -1);
}

TEST_F(MapRulesTest, BirdSectors) {
    // s and c are the sine and cosine of 22.5 degrees, the edge between two sectors, and h gives
    // the exact diagonals. Here positive y means up, the reverse of the screen steps BirdStep
    // returns.
    constexpr float s = 0.38268f, c = 0.92388f;
    const float h = std::sqrt(0.5f);
    struct Case {
        float ux, uy;
        int wanted;
    };
    const Case cases[] = {
        {0, 1, BirdUp},
        {h, h, BirdUpRight},
        {1, 0, BirdRight},
        {h, -h, BirdDownRight},
        {0, -1, BirdDown},
        {-h, -h, BirdDownLeft},
        {-1, 0, BirdLeft},
        {-h, h, BirdUpLeft},
        // Bounds: the first row of the table that matches wins.
        {s, c, BirdUp},
        {-s, c, BirdUp},
        {-c, s, BirdUpLeft},
        {-c, -s, BirdLeft},
        {-s, -c, BirdDownLeft},
        {s, -c, BirdDown},
        {c, -s, BirdDownRight},
        {c, s, BirdRight},
        // No sector (the pointer on the bird's corner): the random direction.
        {0, 0, 3},
    };
    for (const Case& k : cases)
        EXPECT_EQ(BirdWantedDirection(k.ux, k.uy, 3), k.wanted) << k.ux << ", " << k.uy;
}

TEST_F(MapRulesTest, BirdTurnsTowardTheWantedHeading) {
    struct Case {
        int direction, wanted, turn, after;
    };
    // A turn is one step of 45 degrees by the shorter way round. Up to down-left is five steps
    // clockwise but three the other way, so it goes counter-clockwise. Up-left to up checks the
    // wrap from the last heading to the first.
    const Case cases[] = {
        {BirdUp, BirdUp, BirdStraight, BirdUp},
        {BirdUp, BirdUpRight, BirdClockwise, BirdUpRight},
        {BirdUp, BirdDown, BirdClockwise, BirdUpRight},  // four steps: clockwise
        {BirdUp, BirdDownLeft, BirdCounterClockwise, BirdUpLeft},
        {BirdUp, BirdUpLeft, BirdCounterClockwise, BirdUpLeft},
        {BirdUpLeft, BirdUp, BirdClockwise, BirdUp},
        {BirdLeft, BirdRight, BirdClockwise, BirdUpLeft},
        {BirdRight, BirdUpRight, BirdCounterClockwise, BirdUpRight},
    };
    for (const Case& k : cases) {
        const int turn = BirdTurnToward(k.direction, k.wanted);
        EXPECT_EQ(turn, k.turn) << k.direction << " -> " << k.wanted;
        // The turn just computed is fed back in, so this also checks that the two functions agree
        // on what a turn means.
        EXPECT_EQ(BirdDirectionAfter(k.direction, turn), k.after);
    }
}

TEST_F(MapRulesTest, ALegBendsFortyFiveDegreesOverSeventyEightPixels) {
    // A clockwise leg from right: the heading runs from (1, 0) toward down-right.
    float x = 0, y = 0;
    // The heading changes per frame, not per tick, hence the division. Each tick moves one pixel,
    // so the path is as long as the number of ticks; without a bend y would stay at 0.
    for (int tick = 0; tick < kBirdLegFrames * kBirdTicksPerFrame; ++tick) {
        float dx = 0, dy = 0;
        BirdStep(BirdRight, BirdClockwise, tick / kBirdTicksPerFrame, dx, dy);
        EXPECT_NEAR(std::hypot(dx, dy), 1.0f, 1e-5f);
        x += dx;
        y += dy;
    }
    EXPECT_GT(x, 70);
    EXPECT_GT(y, 20);  // screen y down: it bent downwards
    float dx = 0, dy = 0;
    // Straight legs are compared exactly, without a tolerance, so they have to give whole steps
    // along the axis and not rounded sines.
    BirdStep(BirdUp, BirdStraight, 5, dx, dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, -1);
    BirdStep(BirdUp, BirdCounterClockwise, 13, dx, dy);
    EXPECT_LT(dx, 0);  // counter-clockwise from up leans left
    BirdStep(BirdLeft, BirdStraight, 0, dx, dy);
    EXPECT_EQ(dx, -1);
    EXPECT_EQ(dy, 0);
}

}  // namespace
