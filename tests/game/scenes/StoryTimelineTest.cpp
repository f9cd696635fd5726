// The two story timelines run tick by tick on a recorded stage with scripted voice lengths
// and loading times: when each view starts, what waits for what, and where Next jumps.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "tests/game/scenes/StoryFixture.h"

namespace {

// Drives a StoryState through a StoryFakeStage, by single ticks or with RunToEnd, and compares the
// ticks the stage recorded for named events with exact tick numbers. The timeline cases build a
// fresh stage and state, and set loading time and voice lengths before the first tick. Some tests
// start midway, by entering View 5 directly or by writing part, step and counter. Because later
// steps start when earlier ones finish, one delay moves every tick after it.
struct BeginningCase {
    const char* name;
    int loadTicks;
    // Keyed by voice number. A length of -1 is a missing voice, and a voice left out of the map
    // still plays for the stage's usual length.
    std::map<int, int> voices;
    std::array<int, 5> stepTicks;  // ticks at which steps 1..5 begin
    int endTick;
};

// The cases differ from the first by a constant shift. Loading that ends at tick 386 moves steps 1
// to 5 and the end by 299 (215 to 514, 2968 to 3267). Voice 2 at 700 ticks stretches only View 1,
// so step 1 stays at 215 and the rest moves by 96. Without voice 8 only the end changes, from 2968
// to 2960.
TEST(StoryTimeline, BeginningStepsFollowLoadingAndVoices) {
    const BeginningCase cases[] = {
        {"short voices, instant loading", 0, {}, {215, 925, 1125, 2325, 2760}, 2968},
        {"slow loading holds the title", 300, {}, {514, 1224, 1424, 2624, 3059}, 3267},
        {"long voice holds View 1", 0, {{2, 700}}, {215, 1021, 1221, 2421, 2856}, 3064},
        {"missing voices do not wait",
         0,
         {{0, -1}, {1, -1}, {2, -1}, {3, -1}, {8, -1}},
         {215, 925, 1125, 2325, 2760},
         2960},
    };
    for (const BeginningCase& c : cases) {
        SCOPED_TRACE(c.name);
        StoryFakeStage stage;
        stage.loadTicks = c.loadTicks;
        stage.voiceTicks = c.voices;
        StoryState state;
        EXPECT_EQ(stage.RunToEnd(state), c.endTick);
        for (int step = 1; step <= 5; ++step)
            EXPECT_EQ(stage.TickOf("step " + std::to_string(step)), c.stepTicks[step - 1])
                << "step " << step;
        // The same in every case, because the wait for loading comes after it has been started.
        EXPECT_EQ(stage.TickOf("load"), 86);
        EXPECT_EQ(state.nextScene, kStoryNextGame);
        // Ending by itself leaves SceneMode as the map set it.
        EXPECT_EQ(stage.sceneMode, -1);
    }
}

// Loading starts at tick 86 and takes 300 ticks, so tick 300 falls inside the wait and tick 390
// four ticks after it.
TEST(StoryTimeline, TitleStaysBrightWhileTheWorkerLoads) {
    StoryFakeStage stage;
    stage.loadTicks = 300;
    StoryState state;
    for (int i = 0; i < 300; ++i)
        stage.Tick(state);
    EXPECT_EQ(state.step, 0);
    EXPECT_EQ(state.counter, 86u);  // held just before 87
    EXPECT_EQ(stage.images[StoryBlackOverlay].alpha, 0);
    EXPECT_FALSE(stage.images[StoryPictureOverlay].visible);
    EXPECT_EQ(stage.musicVolume, 60);
    for (int i = 0; i < 90; ++i)
        stage.Tick(state);
    // Loading ended at tick 386; the fade to black runs from there.
    EXPECT_TRUE(stage.images[StoryPictureOverlay].visible);
    // The overlay gains 2 alpha a tick, so four ticks after loading ended it stands at 8.
    EXPECT_EQ(stage.images[StoryPictureOverlay].alpha, 2 * (390 - 386));
}

// With voice 2 at 700 ticks, step 2 begins at tick 1021. Tick 1020 is thus the last one of View 1,
// long after its movie and pan have finished.
TEST(StoryTimeline, View1RestsOnItsLastFrameAndHoldsOneMovieTexture) {
    StoryFakeStage stage;
    stage.voiceTicks = {{2, 700}};
    StoryState state;
    for (int i = 0; i < 1020; ++i)
        stage.Tick(state);
    EXPECT_EQ(state.step, 1);
    EXPECT_EQ(stage.images[StoryMovie].picture, StoryPicView1Movie);
    EXPECT_EQ(stage.images[StoryMovie].frame, 139);
    // Comparing the whole set proves that the textures of frames 0 to 138 were released, not just
    // that frame 139 was made.
    EXPECT_EQ(stage.madeView1Textures, std::set<int>{139});
    // The pan stops after 550 ticks: 54.9 and 109.8 pixels.
    EXPECT_NEAR(stage.images[StoryLayer0].x, -54.9f, 0.05f);
    // The second layer moves twice as far as the first in the same time, which gives the pan its
    // depth.
    EXPECT_NEAR(stage.images[StoryLayer1].x, -109.8f, 0.1f);
    EXPECT_EQ(stage.musicVolume, 100);
}

// Voice 5 starts on channel 2 only 42 ticks before voice 6 starts on channel 1 (frames 128 and
// 135), so the two can sound together without one cutting off the other.
TEST(StoryTimeline, View3CuesVoicesOnBothChannels) {
    StoryFakeStage stage;
    StoryState state;
    stage.RunToEnd(state);
    // View 3 begins at tick 1125; frame n shows at 6n ticks into it.
    EXPECT_EQ(stage.TickOf("voice 4 ch 1"), 1125 + 6 * 83);
    EXPECT_EQ(stage.TickOf("voice 5 ch 2"), 1125 + 6 * 128);
    EXPECT_EQ(stage.TickOf("voice 6 ch 1"), 1125 + 6 * 135);
    EXPECT_EQ(stage.TickOf("voice 7 ch 2"), 1125 + 6 * 187);
    EXPECT_EQ(stage.TickOf("page 3"), 925);
}

struct View5Case {
    const char* name;
    int voice8Ticks;
    // Counted from the direct entry into View 5, not from the start of the story. The 208 of the
    // first case equals 2968 - 2760 in the full run.
    int endT;  // ticks into View 5
};

// The movie has 92 frames of 4 ticks, so frame 92 would be due at tick 368. A voice of 185 ticks
// that starts at 180 is over by then and the story ends there. One of 400 ticks is still playing,
// and the end comes 4 ticks later.
TEST(StoryTimeline, View5FadesOutAndNeverShowsAFramePastItsTable) {
    const View5Case cases[] = {
        {"voice ends early: fade after it", 10, 208},
        {"voice ends before frame 92: story ends at 92", 185, 368},
        {"voice runs past frame 92: fade ends one step later", 400, 372},
    };
    for (const View5Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoryFakeStage stage;
        stage.voiceTicks = {{8, c.voice8Ticks}};
        StoryState state;
        stage.images[StoryBlackOverlay].alpha = 0;  // as View 4 leaves it
        StoryEnterView5(state, stage);
        EXPECT_EQ(stage.RunToEnd(state), c.endT);
        EXPECT_EQ(stage.TickOf("voice 8 ch 1"), 180);
        // The position table has rows 0 to 91 only, so a higher frame would have no offset to draw
        // with.
        EXPECT_LE(stage.maxView5Frame, 91);
        // Ending at tick 368 cuts the fade one step of 51 short, at 204. The other two cases reach
        // full black.
        EXPECT_EQ(stage.images[StoryBlackOverlay].alpha, c.endT == 368 ? 204 : 255);
    }
}

struct EndCase {
    const char* name;
    std::map<int, int> voices;
    int voice14Tick;  // -1: never
    int voice15Tick;
    int endTick;
};

// The applause starts at 980 and the finale at 1580 whatever the voices do. A voice 14 of 600
// ticks runs from 405 to 1005, past the start of the applause, so voice 15 is dropped. Only voice
// 16 can move the end: 100 ticks instead of the usual 10 add 90, from 2203 to 2293.
TEST(StoryTimeline, EndSpeechApplauseAndFinale) {
    const EndCase cases[] = {
        {"short voices: voice 14 waits for mage frame 64", {}, 405, 415, 2203},
        {"long voice 13 delays voice 14", {{13, 400}}, 485, 495, 2203},
        {"voice 14 past frame 179: no voice 15", {{14, 600}}, 405, -1, 2203},
        {"long voice 16 holds the fireworks", {{16, 100}}, 405, 415, 2293},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        RandomSeed(7);
        StoryFakeStage stage;
        stage.voiceTicks = c.voices;
        StoryState state;
        state.part = kStoryEnd;
        EXPECT_EQ(stage.RunToEnd(state), c.endTick);
        EXPECT_EQ(stage.TickOf("voice 14 ch 1"), c.voice14Tick);
        EXPECT_EQ(stage.TickOf("voice 15 ch 1"), c.voice15Tick);
        EXPECT_EQ(stage.TickOf("step 1"), 980);
        EXPECT_EQ(stage.TickOf("applause"), 980);
        EXPECT_EQ(stage.TickOf("step 2"), 1580);
        EXPECT_EQ(stage.TickOf("voice 16 ch 1"), 1666);
        EXPECT_EQ(stage.TickOf("applause stop"), 1661);
        EXPECT_EQ(stage.sceneMode, 2);
        EXPECT_EQ(stage.fireworkTextures, 80);
    }
}

// The loop stops on the very tick that switches to step 1, so these are the values the switch
// itself sets, before the applause step has run a tick of its own.
TEST(StoryTimeline, DragonTakesFrameTwoWhenTheApplauseStarts) {
    StoryFakeStage stage;
    StoryState state;
    state.part = kStoryEnd;
    while (state.step == 0)
        stage.Tick(state);
    EXPECT_EQ(state.counter, 0u);
    EXPECT_EQ(stage.images[StoryDino].frame, 2);
    EXPECT_EQ(stage.images[StoryMovie].picture, StoryPicApplauseIntro);
    EXPECT_EQ(stage.images[StoryMovie].alpha, 0);
}

// Firework j bursts at steps 3j, 3j + 16 and so on, and 16 steps of 4 ticks make the 64. Fireworks
// 1 to 4 first burst at ticks 1687, 1699, 1711 and 1723.
TEST(StoryTimeline, FireworksBurstTwelveTicksApartAndEverySixtyFour) {
    RandomSeed(11);
    StoryFakeStage stage;
    StoryState state;
    state.part = kStoryEnd;
    stage.RunToEnd(state);
    // The fireworks count from u = 1 at tick 1676, one step every 4 ticks.
    const int u1 = 1676;
    for (int j = 0; j < 5; ++j) {
        SCOPED_TRACE(j);
        const std::vector<int> bursts = stage.TicksOf("burst " + std::to_string(j));
        ASSERT_GE(bursts.size(), 2u);
        // Counting starts at 1, so firework 0 has no burst at step 0 and waits for step 16, which
        // is tick 1739.
        const int firstStep = j == 0 ? 16 : 3 * j;
        EXPECT_EQ(bursts[0], u1 - 1 + 4 * firstStep);
        EXPECT_EQ(bursts[1] - bursts[0], 64);
        EXPECT_TRUE(stage.images[StoryFirework0 + j].visible);
        const StoryImageRecord& r = stage.images[StoryFirework0 + j];
        EXPECT_GE(r.x, -50);
        EXPECT_LE(r.x, 850 - 120);
        EXPECT_GE(r.y, -50);
        EXPECT_LE(r.y, 434 - 120);
    }
}

struct NextCase {
    const char* name;
    int part;
    int step;
    std::uint32_t counter;
    bool loading;
    int wantStep;
    std::uint32_t wantCounter;
    int wantNext;
    int wantMode;  // -1: untouched
    bool stopsVoice;
};

// Next either moves the counter within a step or enters another step at counter 0. The title jumps
// to 84, just before loading starts at 86, or to 213 once it is fading out, and cannot pass 87
// while loading. View 2 jumps to 199, the last of its 200 ticks. The speech skips the applause and
// goes straight to step 2. In View 5 and the finale the state stays put and only the next scene
// and SceneMode are set.
TEST(StoryTimeline, NextJumpsByPartAndStep) {
    const NextCase cases[] = {
        {"title fade-in", 0, 0, 10, false, 0, 84, 0, -1, false},
        {"title while loading", 0, 0, 87, true, 0, 87, 0, -1, false},
        {"title fading out", 0, 0, 120, false, 0, 213, 0, -1, false},
        {"title at its end", 0, 0, 213, false, 0, 213, 0, -1, false},
        {"View 1", 0, 1, 30, false, 2, 0, 0, -1, true},
        {"View 2", 0, 2, 120, false, 2, 199, 0, -1, true},
        {"View 3", 0, 3, 500, false, 4, 0, 0, -1, true},
        {"View 4", 0, 4, 100, false, 5, 0, 0, -1, true},
        {"View 5", 0, 5, 50, false, 5, 50, 4, 0, false},
        {"speech", 3, 0, 300, false, 2, 0, 0, -1, true},
        {"applause", 3, 1, 10, false, 2, 0, 0, -1, true},
        {"finale", 3, 2, 40, false, 2, 40, 4, 2, false},
    };
    for (const NextCase& c : cases) {
        SCOPED_TRACE(c.name);
        StoryFakeStage stage;
        StoryState state;
        state.part = c.part;
        state.step = c.step;
        state.counter = c.counter;
        stage.images[StoryBlackOverlay].visible = true;
        if (c.loading) {
            stage.loadTicks = 1000;
            // No tick follows, so the load is still running when Next is pressed.
            stage.StartLoading();
        }
        // Both channels are busy beforehand, so the checks below can tell a stopped voice from one
        // that was never playing.
        stage.PlayVoice(1, 4);
        stage.PlayVoice(2, 5);
        StoryNext(state, stage);
        EXPECT_EQ(state.step, c.wantStep);
        EXPECT_EQ(state.counter, c.wantCounter);
        EXPECT_EQ(state.nextScene, c.wantNext);
        EXPECT_EQ(stage.sceneMode, c.wantMode);
        EXPECT_EQ(!stage.VoicePlaying(1), c.stopsVoice);
        EXPECT_TRUE(stage.VoicePlaying(2));  // Next never stops channel 2
        EXPECT_FALSE(stage.images[StoryBlackOverlay].visible);
        EXPECT_EQ(stage.subtitle, -1);
        if (c.part == 0 && c.step == 3) {
            // Leaving View 3 early still puts up its last frame, as if the movie had played
            // through.
            EXPECT_EQ(stage.images[StoryMovie].frame, 199);
        }
        if (c.part == 0 && c.step == 1) {
            // Skipping View 1 also skips its rise in music volume, so Next must set the full level
            // itself.
            EXPECT_EQ(stage.musicVolume, 100);
        }
    }
}

// The rows checked are mostly the first and last of each table, where a shifted or shortened table
// would show. Frames outside a table, negative ones included, give a null row, so callers have to
// test for it.
TEST(StoryTimeline, PositionTablesHoldTheirTellingRows) {
    struct Row {
        int picture, frame;
        float x, y;
    };
    const Row rows[] = {
        {StoryPicView1Movie, 0, 0, 98},    {StoryPicView1Movie, 1, 0, 85},
        {StoryPicView1Movie, 2, 0, 78},    {StoryPicView1Movie, 139, 284, 11},
        {StoryPicView4Movie, 0, 48, 36},   {StoryPicView4Movie, 1, 45, 36},
        {StoryPicView4Movie, 49, 57, 21},  {StoryPicView5Movie, 0, 0, 317},
        {StoryPicView5Movie, 1, 0, 119},   {StoryPicView5Movie, 2, 0, 99},
        {StoryPicView5Movie, 89, 117, 65}, {StoryPicView5Movie, 91, 117, 65},
        {StoryPicDino, 0, 347, 253},       {StoryPicDino, 1, 348, 253},
        {StoryPicDino, 87, 255, 0},        {StoryPicMage, 0, 128, 6},
        {StoryPicMage, 1, 128, 7},         {StoryPicMage, 202, 132, 10},
    };
    for (const Row& r : rows) {
        const StoryOffset* row = StoryOffsetRow(r.picture, r.frame);
        // ASSERT leaves the test here, because the next lines read through the pointer.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->x, r.x) << r.picture << " " << r.frame;
        EXPECT_EQ(row->y, r.y) << r.picture << " " << r.frame;
    }
    EXPECT_EQ(StoryOffsetRows(StoryPicView5Movie), 92);
    EXPECT_EQ(StoryOffsetRow(StoryPicView5Movie, 92), nullptr);
    EXPECT_EQ(StoryOffsetRow(StoryPicMage, 203), nullptr);
    EXPECT_EQ(StoryOffsetRow(StoryPicDino, -1), nullptr);
}

}  // namespace
