// The story scene on the fake kit: its packs and worker across a close in the middle of
// loading and a replay, the keys, pause, the end part's load in Open, and the label texts.

#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "engine/data/CKResourceFile.h"
#include "engine/input/MouseState.h"
#include "engine/kit/FakeKit.h"
#include "engine/media/CKTexture.h"
#include "engine/os/TempHome.h"
#include "game/rules/ProfileVariables.h"
#include "game/save/CStorage.h"
#include "game/scenes/CSceneStory.h"
#include "game/shared/SceneAvailability.h"
#include "game/shared/SceneExchange.h"
#include "tests/support/PngHeader.h"
#include "tests/support/SceneFixture.h"
#include "tools/pack/PackWriter.h"

namespace {

// Runs the real story scene, with its packs, worker thread, sounds and labels, on the fake kit.
// The packs are written once for the suite; each test then gets its own engine and scene, opens a
// part and drives it with frames, keys or buttons. Results are read from the scene and from the
// globals it shares with the rest of the program, such as SceneMode and StoryLoading. The worker
// runs in real time while the frames do not, so a test that needs the opening's pictures goes
// through RunToStep, which waits for it.
std::vector<PackPart> Frames(int count, int w, int h) {
    // One header repeated is enough, as the fake kit reads a picture's size and never its pixels.
    return std::vector<PackPart>(static_cast<std::size_t>(count),
                                 PackPart::Leaf(1, PngHeader(w, h)));
}

// Sets the type and the key code and leaves the other fields at their defaults. The tests use 27
// for escape and 32 for space.
CKEvent Key(int code) {
    CKEvent event;
    event.type = EventKeyPress;
    event.SetKeyCode(code);
    return event;
}

// The base class supplies the kit and the pack helpers; this one adds the engine and one
// registered scene.
class StorySceneTest : public FakeKitSceneTest {
  protected:
    static void SetUpTestSuite() {
        // Sub-files are numbered in the order they are added, and that order must stay: the story
        // pictures are main sub-file 4 and the voices locale sub-file 2.
        PackWriter main;
        SubFileBuilder& always = main.AddSubFile(false);
        always.AddEntry("/Black", 0, PngHeader(1280, 800))
            .AddEntry("/Menu/Arrow", 1, PngHeader(32, 32))
            .AddEntry("/Story/Interface/Frame", 1, PngHeader(1280, 800))
            .AddEntry("/Sounds/Menu/Atmosphere", 2, PackBytes(64, 1))
            .AddEntry("/Sounds/Menu/Loc1", 2, PackBytes(64, 2));
        for (const char* button : {"Pause", "Resume", "Next", "Close"}) {
            for (const char* state : {"Norm", "Over", "Down"})
                always.AddEntry(std::string("/Story/Interface/") + button + state, 1,
                                PngHeader(42, 44));
        }
        for (int j = 0; j < 5; ++j) {
            always.AddMulti("/Complete/Fireworks/" + std::to_string(j), Frames(32, 120, 120));
            // Firework sound n is 99 + n bytes long, which names it in the kit's records.
            always.AddEntry("/Sounds/Complete/Firework" + std::to_string(j + 1), 2,
                            PackBytes(static_cast<std::size_t>(100 + j), 7));
        }
        // Fills numbers 1 to 3 so that the story pictures get number 4.
        for (int empty = 1; empty <= 3; ++empty)
            main.AddSubFile(false).AddEntry("/Marker" + std::to_string(empty), 1, PngHeader(8, 8));
        SubFileBuilder& story = main.AddSubFile(false);
        for (const char* single :
             {"/Story/Begin/View1/Back", "/Story/Begin/View2/Back", "/Story/Begin/View3/Back",
              "/Story/Begin/View4/Back", "/Story/Begin/View5/Back", "/Story/End/Back"})
            story.AddEntry(single, 0, PngHeader(800, 384));
        for (const char* layer : {"/Story/Begin/View1/Bridge", "/Story/Begin/View1/BridgeFront",
                                  "/Story/Begin/View5/BackWall", "/Story/End/Workspace"})
            story.AddEntry(layer, 1, PngHeader(800, 384));
        // The counts set the last frame a timeline can show: the 88 frames of Dino end at index
        // 87, which the last test checks.
        story.AddMulti("/Story/Begin/View1/Video", Frames(140, 150, 150))
            .AddMulti("/Story/Begin/View3/Video", Frames(200, 800, 384))
            .AddMulti("/Story/Begin/View4/Video", Frames(100, 150, 150))
            .AddMulti("/Story/Begin/View5/Video", Frames(156, 150, 150))
            .AddMulti("/Story/End/Mage", Frames(203, 150, 150))
            .AddMulti("/Story/End/Dino", Frames(88, 150, 150))
            .AddMulti("/Story/End/Applause/Intro", Frames(18, 150, 150))
            .AddMulti("/Story/End/Applause/Loop", Frames(24, 150, 150))
            .AddEntry("/Story/End/Applause/Sound", 2, PackBytes(64, 3));
        PackWriter locale;
        locale.AddSubFile(false).AddEntry("/Marker", 1, PngHeader(8, 8));
        locale.AddSubFile(false).AddEntry("/Marker1", 1, PngHeader(8, 8));
        SubFileBuilder& voices = locale.AddSubFile(false);
        // Voices 04 to 12 are left out, and the missing-voice test relies on that gap. Each voice
        // is filled with its own byte, 100 + v, so their contents differ.
        for (int v : {0, 1, 2, 3, 13, 14, 15, 16}) {
            char name[32];
            std::snprintf(name, sizeof name, "/Story/Voice/%02d", v);
            voices.AddEntry(name, 2, PackBytes(64, static_cast<std::uint8_t>(100 + v)));
        }
        // A fatal failure inside the helper would return from the helper alone; the macro makes
        // the setup stop as well.
        ASSERT_NO_FATAL_FAILURE(WriteScenePacks("story", main, &locale));
    }

    StorySceneTest() {
        // Three cases for the labels: three lines where a subtitle has room for two, five where
        // the page has four, and a single one.
        const std::string texts =
            "<Text id=\"Story\">one|two|three</Text><Text id=\"Story\" idx=\"3\">a|b|c|d|e</Text>"
            "<Text id=\"Story\" idx=\"17\">Chapter</Text>";
        ConfigureScenePacks(texts);
        // A fixed seed makes random choices repeat from run to run.
        RandomSeed(99);
        EngineParams params;
        params.title = u"Story test";
        EXPECT_TRUE(CKEngine::Initialize(params));
        story = std::make_unique<CSceneStory>();
        story->Initialize();
        CKEngine::RegisterScene(story.get());
        // A value no test expects, so a mode found later was written by the scene.
        SceneMode = -1;
    }
    ~StorySceneTest() override {
        // Close runs while the engine is still up, and the scene is destroyed after Free because
        // the engine was given its plain pointer. Tests that closed the scene themselves make this
        // a second Close, which must do no harm.
        if (story) story->Close();
        if (EngineStarted) CKEngine::Free();
        story.reset();
    }

    void OpenPart(int part) {
        // The part comes first, since Open loads the end part straight away.
        story->SetStoryPart(part);
        story->Open();
        story->Resume();
    }
    void Run(int frames) {
        // Stops early once the scene asks for another, so the number of frames is an upper limit.
        for (int i = 0; i < frames && story->GetNextScene() == 0; ++i)
            story->Update();
    }
    // Runs frames until the timeline reaches the step; while the worker binds, the frames
    // wait for it (the title card would only hold its counter).
    bool RunToStep(int step, int limit = 5000) {
        // The count goes up only with an Update, so time spent waiting for the worker does not use
        // up the limit.
        for (int i = 0; i < limit && story->GetState().step != step;) {
            if (StoryLoading.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            story->Update();
            ++i;
        }
        return story->GetState().step == step;
    }

    std::unique_ptr<CSceneStory> story;
};

TEST_F(StorySceneTest, LeavingWhileTheWorkerLoadsJoinsItAndAReplayLoadsAgain) {
    // Three rounds show that a close in the middle of loading leaves nothing behind that spoils
    // the next Open.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        OpenPart(StoryBeginning);
        // Opening the beginning does not open the story pack yet; that waits for the worker's
        // tick.
        EXPECT_EQ(FindResource(u"/Story/Begin/View1/Back"), nullptr);
        Run(86);  // the worker starts in this tick
        EXPECT_TRUE(story->HasWorker());
        // Nothing has waited for the worker here, so Close meets it at whatever point it has
        // reached.
        story->HandleEvent(Key(27));
        EXPECT_EQ(story->GetNextScene(), SceneIdGame);
        EXPECT_EQ(SceneMode, SceneModeLevel);
        story->Pause();
        story->Close();
        EXPECT_FALSE(story->HasWorker());
        EXPECT_FALSE(StoryLoading.load());
        EXPECT_FALSE(story->IsPartLoaded());
        // The story pack and, below, the voice pack must both be closed again, however far the
        // worker got.
        EXPECT_EQ(FindResource(u"/Story/Begin/View1/Back"), nullptr);
        EXPECT_EQ(FindResource(u"/Story/Voice/00"), nullptr);
    }
    // Played to View 1, the pictures are bound and shown.
    OpenPart(StoryBeginning);
    ASSERT_TRUE(RunToStep(1));
    EXPECT_TRUE(story->IsPartLoaded());
    EXPECT_EQ(story->GetImage(StoryLayer0).GetTexture(), story->GetPicture(StoryPicView1Back, 0));
    EXPECT_EQ(story->GetImage(StoryLayer0).GetWidth(), 800);
    EXPECT_EQ(story->GetImage(StoryMovie).GetY(), 98 + 70);
    story->Close();
    EXPECT_EQ(FindResource(u"/Story/Begin/View1/Back"), nullptr);
    // Nothing stays bound to the closed pack.
    EXPECT_EQ(story->GetPicture(StoryPicView1Back, 0), nullptr);
    EXPECT_EQ(story->GetImage(StoryLayer0).GetTexture(), nullptr);
}

TEST_F(StorySceneTest, SpaceTogglesPauseOtherKeysActAsNext) {
    OpenPart(StoryBeginning);
    Run(20);
    story->HandleEvent(Key(32));
    EXPECT_TRUE(story->IsPaused());
    EXPECT_FALSE(story->GetMusic().IsPlaying());
    // Frames still run while paused, but the timeline stands: the counter stays at 20.
    Run(30);
    EXPECT_EQ(story->GetState().counter, 20u);
    EXPECT_TRUE(story->GetResumeButton().IsEnabled());
    EXPECT_FALSE(story->GetPauseButton().IsEnabled());
    // Next while paused still jumps.
    story->HandleEvent(Key('A'));
    // The jump lands two ticks before the 86th, in which the worker starts, so skipping the title
    // does not skip the loading.
    EXPECT_EQ(story->GetState().counter, 84u);
    EXPECT_FALSE(story->GetImage(StoryBlackOverlay).IsVisible());
    story->HandleEvent(Key(32));
    EXPECT_FALSE(story->IsPaused());
    EXPECT_TRUE(story->GetMusic().IsPlaying());
    Run(1);
    EXPECT_EQ(story->GetState().counter, 85u);
    EXPECT_TRUE(story->GetPauseButton().IsEnabled());
}

TEST_F(StorySceneTest, TheEndLoadsInOpenAndCloseLeavesForTheParade) {
    OpenPart(StoryEnd);
    // No frame has run yet, so the loading was done inside Open, without a thread.
    EXPECT_TRUE(story->IsPartLoaded());
    EXPECT_FALSE(story->HasWorker());
    EXPECT_EQ(story->GetImage(StoryMage).GetX(), 128 + 194);
    EXPECT_EQ(story->GetImage(StoryMage).GetY(), 6 + 73);
    EXPECT_EQ(story->GetImage(StoryDino).GetX(), 347 + 166);
    EXPECT_TRUE(story->GetImage(StoryLayer2).IsVisible());
    Run(100);
    EXPECT_TRUE(story->GetVoice(1).IsPlaying());  // voice 13
    story->OnButton(&story->GetCloseButton());
    EXPECT_EQ(story->GetNextScene(), SceneIdGame);
    // Leaving the end leads to the parade, where leaving the beginning leads to the level.
    EXPECT_EQ(SceneMode, SceneModeParade);
    story->Close();
    EXPECT_FALSE(story->IsPartLoaded());
    EXPECT_FALSE(story->GetVoice(1).IsPlaying());
    EXPECT_EQ(FindResource(u"/Story/End/Mage"), nullptr);
}

TEST_F(StorySceneTest, SubtitlesKeepTwoLinesAndThePageFour) {
    OpenPart(StoryBeginning);
    story->ShowSubtitle(0);
    // The bars in the text separate lines; "three" has no label and is dropped.
    EXPECT_EQ(story->GetSubtitle(0).GetText(), u"one");
    EXPECT_EQ(story->GetSubtitle(1).GetText(), u"two");
    EXPECT_TRUE(story->GetSubtitle(1).IsVisible());
    story->ShowSubtitle(17);
    EXPECT_EQ(story->GetSubtitle(0).GetText(), u"Chapter");
    // The second label is hidden, so "two" from the call before does not stay on screen.
    EXPECT_FALSE(story->GetSubtitle(1).IsVisible());
    // A text that is missing shows one empty line.
    story->ShowSubtitle(5);
    EXPECT_EQ(story->GetSubtitle(0).GetText(), u"");
    story->ShowPage(3);
    // Lines a to d fill the four labels and e is dropped. They start at alpha 0, so the page is
    // not seen until its alpha is raised.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(story->GetPageLabel(i).GetText(), WString(1, static_cast<char16_t>(u'a' + i)));
        EXPECT_EQ(story->GetPageLabel(i).GetAlpha(), 0);
    }
}

TEST_F(StorySceneTest, AVoiceMissingFromThePackDoesNotReplayThePreviousOne) {
    OpenPart(StoryBeginning);
    ASSERT_TRUE(RunToStep(1));
    story->GetMutableState().step = 3;  // View 3: voices 04..07 are not in the pack
    // 6 * 83 - 1 = 497, so the single frame below brings the counter to 498, where a voice of this
    // view is due.
    story->GetMutableState().counter = 6 * 83 - 1;
    // Puts a voice that does exist in the channel first; on an empty channel the checks below
    // would pass without proving anything.
    story->GetVoice(1).Initialize(u"/Story/Voice/00", SoundGroupEffects, false, 255, false);
    Run(1);
    // The old voice must be unloaded, not just stopped, or a later play could bring it back.
    EXPECT_FALSE(story->GetVoice(1).IsLoaded());
    EXPECT_FALSE(story->GetVoice(1).IsPlaying());
}

TEST_F(StorySceneTest, TheEndAsTheResultWindowAsksForItEndsInTheParade) {
    // Written to the global directly, without SetStoryPart, so this also checks that Open picks
    // the part up from there.
    StoryPart = StoryEnd;  // what the result window writes after the last level
    story->Open();
    story->Resume();
    int frames = 0;
    // The limit ends the loop if the story never does, and the check on the next scene then fails.
    while (story->GetNextScene() == 0 && frames < 5000) {
        kit.ScriptStreamsEnd();  // every voice ends as soon as it starts
        story->Update();
        ++frames;
    }
    EXPECT_EQ(story->GetNextScene(), SceneIdGame);
    EXPECT_EQ(SceneMode, SceneModeParade);
    EXPECT_EQ(story->GetState().step, 2);
    for (int j = 0; j < 5; ++j)
        EXPECT_TRUE(story->GetImage(StoryFirework0 + j).IsVisible()) << j;
    EXPECT_EQ(story->GetImage(StoryDino).GetTexture(), story->GetPicture(StoryPicDino, 87));
    // Fireworks 1, 2, 3, 4 and 0 burst first, in that order, with sounds 1, 5, 2, 3 and 4.
    std::vector<std::size_t> sounds;
    for (const FakeChannelCall& call : kit.channelCalls) {
        // The other sounds in these packs are 64 bytes long, so sizes 100 to 104 pick out the
        // fireworks: 102 bytes is sound 3.
        if (call.op == FakeChannelOp::Play && call.streamSize >= 100 && call.streamSize <= 104)
            sounds.push_back(call.streamSize - 99);
    }
    // Must be fatal: with fewer than five sounds, begin() + 5 would run past the end.
    ASSERT_GE(sounds.size(), 5u);
    EXPECT_EQ(std::vector<std::size_t>(sounds.begin(), sounds.begin() + 5),
              (std::vector<std::size_t>{1, 5, 2, 3, 4}));
}
}  // namespace
