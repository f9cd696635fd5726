// The engine loop on the fake kit: the display-mode choice and its fallbacks, the order of a
// frame, scene and sub-scene switching, typed text, focus and the window switches.

#include <gtest/gtest.h>

#include <csignal>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/CKEngine.h"
#include "engine/core/CKScene.h"
#include "engine/core/DisplayMode.h"
#include "engine/core/TypedText.h"
#include "engine/data/DataSource.h"
#include "engine/kit/FakeKit.h"
#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "engine/media/DecodePool.h"
#include "engine/media/MediaFixture.h"
#include "engine/os/Termination.h"
#include "tests/support/LogCapture.h"

namespace {

// What every scene of a test did, in order, as "<id>.<what>".
std::vector<std::string> Journal;

// Makes an event comparable as a short text: mouse buttons and the wheel add the button number,
// keys their code, characters their UTF-16 value, so a typed a reads char97. An unexpected type
// gives "?", which matches no expected list.
std::string EventText(const CKEvent& e) {
    switch (e.type) {
        case EventMouseMove:
            return "move";
        case EventMouseIn:
            return "in";
        case EventMouseOut:
            return "out";
        case EventMouseDown:
            return "down" + std::to_string(e.button);
        case EventMouseUp:
            return "up" + std::to_string(e.button);
        case EventMouseWheel:
            return "wheel" + std::to_string(e.button);
        case EventSymbol:
            return "char" + std::to_string(int(e.Character()));
        case EventKeyPress:
            return "press" + std::to_string(e.KeyCode());
        case EventKeyRelease:
            return "release" + std::to_string(e.KeyCode());
        default:
            return "?";
    }
}

// Writes its callbacks into Journal before it runs a hook, so what a hook sets off, such as the
// Open of another scene, stands after the entry that caused it. The plain fields script its
// answers.
class TestScene : public CKScene {
  public:
    explicit TestScene(int id) : id_(id) {}
    int GetId() override { return id_; }
    // Answered once, then 0 again.
    int GetNextScene() override {
        int n = next;
        next = 0;
        return n;
    }
    bool CanExit() override { return canExit; }
    void Open() override { Note("Open"); }
    void Close() override { Note("Close"); }
    void Pause() override { Note("Pause"); }
    void Resume() override { Note("Resume"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void Render() override { Note("Render"); }
    void Free() override {
        // Two scenes registered under one id write the same journal text; the counter tells which
        // object was freed.
        ++freed;
        Note("Free");
    }
    void OnFocusLost() override {
        Note("FocusLost");
        if (onFocus) onFocus();
    }
    void OnFocusGained() override {
        Note("FocusGained");
        if (onFocus) onFocus();
    }
    void HandleEvent(CKEvent event) override {
        events.push_back(event);
        Note(EventText(event));
        if (onEvent) onEvent(event);
    }

    int next = 0, freed = 0;
    bool canExit = true;
    std::vector<CKEvent> events;
    // Left empty unless a test sets them; calling an empty std::function would throw, hence the
    // checks before each call.
    std::function<void()> onUpdate, onFocus;
    std::function<void(const CKEvent&)> onEvent;

  private:
    void Note(const std::string& what) { Journal.push_back(std::to_string(id_) + "." + what); }
    int id_;
};

std::vector<std::string> Texts(const std::vector<CKEvent>& events) {
    std::vector<std::string> out;
    for (const CKEvent& e : events)
        out.push_back(EventText(e));
    return out;
}

// Journal entries of one kind ("Update", "Open" ...) or of one scene ("2.").
std::vector<std::string> Only(const std::string& part) {
    // A plain substring search: "1." would also find an id 11, so it depends on the tests'
    // one-digit ids.
    std::vector<std::string> out;
    for (const std::string& entry : Journal)
        if (entry.find(part) != std::string::npos) out.push_back(entry);
    return out;
}

using Lines = std::vector<std::string>;

// Gives each test a fake kit and four scenes and puts the process-wide state back before and
// after. Journal, the typed text and the kit pointer outlive a test, so a leftover would show up
// in the next one.
class EngineTest : public ::testing::Test {
  protected:
    EngineTest() {
        Journal.clear();
        TypedText.clear();
        TypedTextIdleFrames = 0;
        SetKit(&kit);
        params.product = u"Fondarel";
        params.title = u"Test";
        params.icon = 101;
    }
    ~EngineTest() override {
        // Runs while kit and the four scenes still exist, since members are destroyed after this
        // body; Free calls back into both.
        if (EngineStarted) CKEngine::Free();
        SetKit(nullptr);
        TypedText.clear();
        TypedTextIdleFrames = 0;
    }

    bool Init() {
        // Set again because Free and a failed start leave the kit pointer null.
        SetKit(&kit);
        return CKEngine::Initialize(params);
    }

    // Starts the engine with scene 1 and sub-scenes 3 and 4, then runs `frames` frames,
    // calling `before` ahead of each.
    void Run(int frames, std::function<void(int)> before = {}) {
        // A failed assertion here leaves Run, not the test that called it.
        ASSERT_TRUE(Init());
        CKEngine::RegisterScene(&one);
        CKEngine::RegisterScene(&two);
        CKEngine::RegisterSubScene(&three);
        CKEngine::RegisterSubScene(&four);
        // Also a stop for loops that fail to end by themselves: tests of an exit pass a limit well
        // above the frames they expect.
        kit.ScriptFrameLimit(frames);
        kit.ScriptBeforeFrame(std::move(before));
        CKEngine::Start(1);
    }

    FakeKit kit;
    EngineParams params;
    TestScene one{1}, two{2}, three{3}, four{4};
};

// --- Start-up ---

struct ModeCase {
    // One row: the desktop, the two offered modes (a zero in either dimension withdraws a mode),
    // whether full screen is asked, then the expected choice.
    const char* what;
    int desktopW, desktopH;
    int w1, h1, w2, h2;
    bool fullscreenAsked;
    bool ok;
    int width, height;
    bool wide, fullscreen;
};

TEST(DisplayMode, TheModeTable) {
    // The desktop's shape picks the preferred mode: an aspect of 1.6 prefers mode 2, one of 1.5 or
    // less mode 1. If neither mode fits in a window, the preferred one goes full screen. For 1280
    // x 800 the aspect is 1.6, but 1280 plus the borders is too wide, so the choice falls to 1024
    // x 768, which fits in a window.
    const ModeCase cases[] = {
        {"16:10, both fit", 1920, 1200, 1024, 768, 1280, 800, false, true, 1280, 800, true, false},
        {"4:3, both fit", 1600, 1200, 1024, 768, 1280, 800, false, true, 1024, 768, false, false},
        {"5:4, mode 1 fits", 1280, 1024, 1024, 768, 1280, 800, false, true, 1024, 768, false,
         false},
        {"aspect 1.5 is not wide", 1800, 1200, 1024, 768, 1280, 800, false, true, 1024, 768, false,
         false},
        {"1280x800: frame and caption", 1280, 800, 1024, 768, 1280, 800, false, true, 1024, 768,
         false, false},
        {"full screen asked, wide", 1920, 1200, 1024, 768, 1280, 800, true, true, 1280, 800, true,
         true},
        {"full screen asked, 4:3", 1600, 1200, 1024, 768, 1280, 800, true, true, 1024, 768, false,
         true},
        {"neither fits, 4:3", 1024, 768, 1024, 768, 1280, 800, false, true, 1024, 768, false, true},
        {"neither fits, wide", 1280, 768, 1024, 768, 1280, 800, false, true, 1280, 800, true, true},
        {"mode 2 only fits", 1300, 840, 1024, 900, 1280, 800, false, true, 1280, 800, true, false},
        {"second withdrawn", 1920, 1200, 1024, 768, 0, 0, false, true, 1024, 768, false, false},
        {"second withdrawn, no fit", 1024, 768, 1024, 768, 0, 0, false, true, 1024, 768, false,
         true},
        {"second withdrawn, asked", 1920, 1200, 1024, 768, 0, 0, true, true, 1024, 768, false,
         true},
        {"first withdrawn", 1920, 1200, 0, 0, 1280, 800, false, true, 1280, 800, true, false},
        {"first withdrawn, no fit", 1280, 800, 0, 768, 1280, 800, false, true, 1280, 800, true,
         true},
        {"none", 1920, 1200, 0, 768, 1280, 0, false, false, 0, 0, false, false},
    };
    for (const ModeCase& c : cases) {
        KitDesktopMetrics m{c.desktopW, c.desktopH, 3, 3, 22};
        DisplayModeChoice got =
            ChooseDisplayMode(std::uint16_t(c.w1), std::uint16_t(c.h1), std::uint16_t(c.w2),
                              std::uint16_t(c.h2), c.fullscreenAsked, m);
        EXPECT_EQ(got.ok, c.ok) << c.what;
        // A refused row has zeros as its sizes, which are not compared.
        if (!c.ok) continue;
        EXPECT_EQ(got.width, c.width) << c.what;
        EXPECT_EQ(got.height, c.height) << c.what;
        EXPECT_EQ(got.wide, c.wide) << c.what;
        EXPECT_EQ(got.fullscreen, c.fullscreen) << c.what;
    }
    // The outer size is summed in 16 bits: a huge frame wraps round and "fits".
    EXPECT_TRUE(WindowFits(1024, 768, KitDesktopMetrics{1920, 1200, 32500, 3, 22}));
    // Both side borders count: 1024 + 2 * 500 = 2024 is wider than 1920. In the case before, 1024
    // + 2 * 32500 = 66024 wraps to 488.
    EXPECT_FALSE(WindowFits(1024, 768, KitDesktopMetrics{1920, 1200, 500, 3, 22}));
}

TEST_F(EngineTest, StartUpSetsTheKitUpAndMakesTheWindowAsAWindowFirst) {
    // 1920 / 1200 is 1.6, so the wide mode 1280 x 800 is chosen.
    kit.ScriptDesktop({1920, 1200, 4, 4, 20});
    params.fullscreen = 1;
    params.width1 = 0x10000 + 1024;  // only the low 16 bits count
    ASSERT_TRUE(Init());
    EXPECT_TRUE(EngineStarted);
    EXPECT_EQ(ScreenWidth, 1280);
    EXPECT_EQ(ScreenHeight, 800);
    EXPECT_TRUE(WideMode);
    EXPECT_TRUE(FullScreenActive);
    EXPECT_EQ(DesktopWidth, 1920);
    EXPECT_EQ(FrameBorderX, 4);
    EXPECT_EQ(CaptionHeight, 20);
    EXPECT_TRUE(WideDesktop);
    EXPECT_EQ(kit.System_GetWindowClass(), u"Fondarel");
    EXPECT_EQ(kit.title, u"Test");
    EXPECT_EQ(kit.icon, u"101");
    EXPECT_EQ(kit.System_GetStateInt(KitIntState::Width), 1280);
    EXPECT_EQ(kit.System_GetStateInt(KitIntState::Bpp), 16);
    // Full screen asked: checked as full screen, made as a window (it fits), then switched.
    ASSERT_EQ(kit.videoModeChecks.size(), 1u);
    EXPECT_FALSE(kit.videoModeChecks[0].windowed);
    EXPECT_EQ(kit.windowedSets, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(kit.System_GetStateBool(KitBoolState::Windowed));
    EXPECT_EQ(kit.preInitiateCount, 1);
    EXPECT_EQ(kit.initiateCount, 1);
    // Start-up opens no scene; both ids stay 0 until Start or a Run call.
    EXPECT_EQ(CKEngine::GetCurrentScene(), 0);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), 0);
}

TEST_F(EngineTest, VideoModeCheckTriesTheOtherModeThenTheOtherWindowMode) {
    struct Case {
        std::vector<bool> answers;
        bool ok;
        std::vector<FakeVideoModeCheck> checks;
        int width;
        bool fullscreen;
    };
    // The attempts run in a fixed order: the preferred mode in a window, the other mode in a
    // window, then the preferred mode full screen. A third refusal gives up; the other mode is not
    // tried full screen.
    const Case cases[] = {
        {{true}, true, {{1280, 800, true}}, 1280, false},
        {{false, true}, true, {{1280, 800, true}, {1024, 768, true}}, 1024, false},
        {{false, false, true},
         true,
         {{1280, 800, true}, {1024, 768, true}, {1280, 800, false}},
         1280,
         true},
        {{false, false, false},
         false,
         {{1280, 800, true}, {1024, 768, true}, {1280, 800, false}},
         0,
         false},
    };
    for (const Case& c : cases) {
        // A kit of its own for each row, so its counters start at zero; the engine has to let go
        // of it before the row ends.
        FakeKit fresh;
        fresh.ScriptDesktop({1920, 1200, 3, 3, 22});
        fresh.ScriptVideoModeAnswers(c.answers);
        SetKit(&fresh);
        EXPECT_EQ(CKEngine::Initialize(params), c.ok);
        ASSERT_EQ(fresh.videoModeChecks.size(), c.checks.size());
        for (std::size_t i = 0; i < c.checks.size(); ++i) {
            EXPECT_EQ(fresh.videoModeChecks[i].width, c.checks[i].width) << i;
            EXPECT_EQ(fresh.videoModeChecks[i].height, c.checks[i].height) << i;
            EXPECT_EQ(fresh.videoModeChecks[i].windowed, c.checks[i].windowed) << i;
        }
        if (c.ok) {
            EXPECT_EQ(ScreenWidth, c.width);
            EXPECT_EQ(WideMode != 0, c.width == 1280);
            EXPECT_EQ(FullScreenActive != 0, c.fullscreen);
            EXPECT_EQ(fresh.System_GetStateBool(KitBoolState::Windowed), !c.fullscreen);
            CKEngine::Free();
        } else {
            // The failure comes before the kit is initiated, yet the kit is still shut down once
            // and let go of.
            EXPECT_EQ(fresh.initiateCount, 0);
            EXPECT_EQ(fresh.shutdownCount, 1);
        }
        EXPECT_FALSE(EngineStarted);
        EXPECT_EQ(GetKit(), nullptr);
    }
}

TEST_F(EngineTest, StartUpFailuresLeaveNothingRunning) {
    enum Failure { Running, NoMode, InitFails };
    for (Failure f : {Running, NoMode, InitFails}) {
        FakeKit fresh;
        if (f == Running) fresh.ScriptRunningWindow(true);
        if (f == InitFails) fresh.ScriptInitiateResult(false);
        EngineParams p = params;
        // One zero dimension in each mode is enough to withdraw both.
        if (f == NoMode) p.width1 = p.height2 = 0;
        SetKit(&fresh);
        EXPECT_FALSE(CKEngine::Initialize(p)) << f;
        EXPECT_FALSE(EngineStarted) << f;
        EXPECT_EQ(GetKit(), nullptr) << f;
        EXPECT_EQ(fresh.shutdownCount, 1) << f;
        // Another copy runs: it is brought forward and nothing else is done.
        EXPECT_EQ(fresh.bringToFrontCount, f == Running ? 1 : 0) << f;
        // A running copy and the lack of a mode are noticed before the pre-initiate step, a
        // failing initiate after it.
        EXPECT_EQ(fresh.preInitiateCount, f == InitFails ? 1 : 0) << f;
    }
    // The kit callbacks do nothing before a successful start.
    EXPECT_FALSE(CKEngine::FrameFunc());
    EXPECT_FALSE(CKEngine::RenderFunc());
}

// --- The frame ---

TEST_F(EngineTest, OneFramesEventsComeInTheirOrderAndUpdatesFollow) {
    // Frame 0 passes without input, frame 1 presses everything and frame 2 lets go, so the journal
    // shows an idle frame first.
    Run(3, [this](int frame) {
        // Keys and characters come in the order they were typed, after the pointer's.
        if (frame == 1) {
            kit.ScriptMouse(100, 200);
            kit.ScriptChar(u'a');
            for (int key : {int(KitKeyLButton), int(KitKeyRButton), int(KitKeyMButton),
                            int(KitKeySpace), int('A')})
                kit.ScriptKey(key, true);
            kit.ScriptWheel(-2);
        }
        if (frame == 2) {
            for (int key : {int(KitKeyLButton), int(KitKeyRButton), int(KitKeyMButton),
                            int(KitKeySpace), int('A')})
                kit.ScriptKey(key, false);
        }
    });
    EXPECT_EQ(Texts(one.events),
              (Lines{"move", "down0", "down1", "down2", "wheel4", "char97", "press32", "press65",
                     "up0", "up1", "up2", "release32", "release65"}));
    // The pointer state is read for the whole frame before events are made: the first button's
    // event already shows all three held and carries the frame's wheel travel.
    const CKEvent& down = one.events[1];
    EXPECT_EQ(down.x, 100);
    EXPECT_EQ(down.y, 200);
    EXPECT_EQ(down.left + down.middle + down.right, 3);
    EXPECT_EQ(down.wheel, -2);
    // A character event has no pointer part; those fields stay zero.
    const CKEvent& symbol = one.events[5];
    EXPECT_EQ(symbol.x, 0);
    EXPECT_EQ(symbol.wheel, 0);
    EXPECT_EQ(symbol.left, 0);
    // Per frame: events first, then the scene's update, then the (null) sub-scene's.
    EXPECT_EQ(Only("1."),
              (Lines{"1.Open",      "1.Resume", "1.Update", "1.Render", "1.move",    "1.down0",
                     "1.down1",     "1.down2",  "1.wheel4", "1.char97", "1.press32", "1.press65",
                     "1.Update",    "1.Render", "1.up0",    "1.up1",    "1.up2",     "1.release32",
                     "1.release65", "1.Update", "1.Render"}));
    EXPECT_EQ(kit.beginSceneCount, 3);
    EXPECT_EQ(kit.clearCount, 3);
    EXPECT_EQ(kit.endSceneCount, 3);
    // The globals of the last frame; the button codes never reach the key table.
    EXPECT_EQ(MouseX, 100);
    // The Prev values hold the frame before: the buttons went up in frame 2, so MouseButtons is 0
    // while PrevMouseButtons is still 1. The wheel is travel, not a position, and falls back to 0
    // without new input.
    EXPECT_EQ(PrevMouseY, 200);
    EXPECT_EQ(MouseButtons[MouseLeft], 0);
    EXPECT_EQ(PrevMouseButtons[MouseMiddle], 1);
    EXPECT_EQ(PrevKeyStates['A'], 1);
    EXPECT_EQ(PrevKeyStates[KitKeyLButton], 0);
    EXPECT_EQ(PrevMouseWheel, -2);
    EXPECT_EQ(MouseWheel, 0);
}

TEST_F(EngineTest, EveryKeyAndCharacterOfAFrameIsDeliveredInOrder) {
    Run(3, [this](int frame) {
        if (frame == 1) {
            // Typed faster than the frames: "ab", then Return tapped within the frame.
            kit.ScriptKey('A', true);
            kit.ScriptChar(u'a');
            kit.ScriptKey('A', false);
            kit.ScriptKey('B', true);
            kit.ScriptChar(u'b');
            kit.ScriptKey(KitKeyReturn, true);
            kit.ScriptChar(13);
            kit.ScriptKey(KitKeyReturn, false);
        }
        if (frame == 2) kit.ScriptKey('B', false);
    });
    // Return went down and up between two frames. Comparing key states from frame to frame would
    // miss it; both events arrive, though KeyStates ends at 0.
    EXPECT_EQ(Texts(one.events), (Lines{"press65", "char97", "release65", "press66", "char98",
                                        "press13", "char13", "release13", "release66"}));
    EXPECT_EQ(TypedText, WString(u"ab\r"));
    EXPECT_EQ(KeyStates[KitKeyReturn], 0);
}

TEST_F(EngineTest, PointerEventsFollowTheScreenEdgeAndFullScreenKeepsTheCursorOn) {
    kit.ScriptDesktop({1600, 1200, 3, 3, 22});  // a 1024 x 768 window
    // The last pixel inside is (1023, 767); x = 1024 is already out. The fourth position moves
    // from one outside point to another, which counts as a move.
    const float path[][2] = {{10, 10}, {10, 10}, {-5, 10}, {-6, 900}, {1023, 767}, {1024, 5}};
    Run(6, [&](int frame) { kit.ScriptMouse(path[frame][0], path[frame][1]); });
    // From (0, 0): a move; none without movement; out, out-to-out is a move, in, out.
    EXPECT_EQ(Texts(one.events), (Lines{"move", "out", "move", "in", "out"}));
    EXPECT_TRUE(kit.mouseMoves.empty());  // a window lets the pointer go

    Journal.clear();
    CKEngine::Free();
    FakeKit full;
    full.ScriptDesktop({1024, 768, 3, 3, 22});  // no window fits: full screen
    SetKit(&full);
    ASSERT_TRUE(CKEngine::Initialize(params));
    ASSERT_TRUE(FullScreenActive);
    TestScene scene(1);
    CKEngine::RegisterScene(&scene);
    const float fullPath[][2] = {{1030, 800}, {-3, -4}, {500, 300}};
    full.ScriptFrameLimit(3);
    full.ScriptBeforeFrame(
        [&](int frame) { full.ScriptMouse(fullPath[frame][0], fullPath[frame][1]); });
    CKEngine::Start(1);
    // The cursor is moved back onto the screen, x first; the frame keeps what it read.
    using Moves = std::vector<std::pair<float, float>>;
    // Each axis is corrected on its own, with the other coordinate as it was read: (1030, 800)
    // gives (1023, 800) and then (1030, 767), not the corner.
    EXPECT_EQ(full.mouseMoves, (Moves{{1023, 800}, {1030, 767}, {0, -4}, {-3, 0}}));
    EXPECT_EQ(Texts(scene.events), (Lines{"out", "move", "in"}));
    EXPECT_EQ(scene.events[0].x, 1030);
    // Needed here: full and scene are gone by the time the fixture's destructor runs.
    CKEngine::Free();
}

TEST_F(EngineTest, SubSceneOpenedFromAnEventTakesTheNextFramesEvents) {
    one.onEvent = [](const CKEvent& e) {
        if (e.type == EventMouseDown) CKEngine::RunSubScene(3);
    };
    Run(3, [this](int frame) {
        if (frame == 1) {
            kit.ScriptKey(KitKeyLButton, true);
            kit.ScriptKey('B', true);
        }
    });
    // The rest of that frame still goes to the scene, whose update is skipped; the next
    // frame gives the sub-scene a pointer event although the pointer stood still.
    EXPECT_EQ(Texts(one.events), (Lines{"down0", "press66"}));
    EXPECT_EQ(Texts(three.events), (Lines{"move"}));
    EXPECT_EQ(Only("Update"), (Lines{"1.Update", "3.Update", "3.Update"}));
    // The scene below goes on being drawn, and first, so the sub-scene lies over it; its updates
    // stop while the sub-scene is open.
    EXPECT_EQ(Only("Render"), (Lines{"1.Render", "1.Render", "3.Render", "1.Render", "3.Render"}));
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), 3);
}

TEST_F(EngineTest, OnlyASwitchThroughGetNextSceneReleasesEveryTexture) {
    std::vector<std::uint8_t> png = PngHeader(4, 4);
    KDataPointer source(png.data(), std::uint32_t(png.size()));
    CKTexture texture;
    texture.SetSource(&source, 1, 0, 0);
    std::vector<int> listed;
    // The count is taken ahead of each frame, so it shows what the frame before left: 1 after the
    // sub-scene switch of frame 0, 0 after the scene switch of frame 2, 1 after RunScene in frame
    // 3.
    Run(10, [&](int frame) {
        listed.push_back(CKTexture::CountListed());
        if (frame == 0) {
            texture.Initialize();
            CKEngine::RunSubScene(3);
            three.next = 4;  // a sub-scene switch keeps the textures
        }
        if (frame == 2) one.next = 2;
        if (frame == 3) {
            texture.Initialize();
            Journal.clear();
            CKEngine::RunScene(1);  // so does RunScene
        }
        if (frame == 4) one.next = 255;
    });
    EXPECT_EQ(listed, (std::vector<int>{0, 1, 1, 0, 1}));
    EXPECT_EQ(CKTexture::CountListed(), 0);  // the ending switch releases them too
    EXPECT_FALSE(texture.IsLoaded());
    EXPECT_EQ(Journal, (Lines{"2.Pause", "2.Close", "1.Open", "1.Resume", "1.move", "1.Update",
                              "1.Render", "1.Pause", "1.Close"}));
    // Frames 0 to 4: the limit of 10 is not reached because 255 ends the loop.
    EXPECT_EQ(kit.framesRun, 5);
}

TEST_F(EngineTest, SwitchesThroughGetNextSceneStepByStep) {
    // A scene is asked for its successor before the frame's events, a sub-scene after them. So
    // 2.move goes to the scene just opened, while 4.move still reaches sub-scene 4 before it
    // closes.
    Run(4, [this](int frame) {
        if (frame == 0) CKEngine::RunSubScene(3);
        if (frame == 1) {
            Journal.clear();
            one.next = 2;
        }
        if (frame == 2) {
            CKEngine::RunSubScene(4);
            four.next = 3;
        }
        if (frame == 3) three.next = 255;
    });
    EXPECT_EQ(Journal, (Lines{// Scene 1 asks for 2: it closes, then its sub-scene 3; 2 opens and
                              // gets a pointer event although the pointer stands still.
                              "1.Pause", "1.Close", "3.Pause", "3.Close", "2.Open", "2.Resume",
                              "2.move", "2.Update", "2.Render",
                              // Sub-scene 4 opened before the frame asks for 3; the scene is not
                              // updated while a sub-scene is open.
                              "4.Open", "4.Resume", "4.move", "4.Pause", "4.Close", "3.Open",
                              "3.Resume", "3.Update", "2.Render", "3.Render",
                              // Sub-scene 3 closes itself with 255.
                              "3.move", "3.Pause", "3.Close", "2.Render"}));
    EXPECT_EQ(CKEngine::GetCurrentScene(), 2);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), 0);
}

TEST_F(EngineTest, SceneAnswering255EndsTheLoopWithoutOpeningAnother) {
    Run(10, [this](int frame) {
        if (frame == 2) {
            CKEngine::RunSubScene(4);
            Journal.clear();
            one.next = 255;
        }
    });
    // Frames 0, 1 and 2 ran, but the ending frame is not rendered, hence two renders.
    EXPECT_EQ(kit.framesRun, 3);
    EXPECT_EQ(kit.rendersRun, 2);
    EXPECT_EQ(Journal, (Lines{"1.Pause", "1.Close", "4.Pause", "4.Close"}));
    EXPECT_EQ(CKEngine::GetCurrentScene(), 1);  // the old id stays
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), 0);
}

TEST_F(EngineTest, RunScene255EndsTheLoopAtTheNextFrame) {
    // Asked during the second frame's update, which still finishes; the third frame is the one
    // that ends the loop.
    one.onUpdate = [this] {
        if (kit.framesRun == 2) {
            CKEngine::RunSubScene(3);
            CKEngine::RunScene(255);
        }
    };
    Run(10);
    EXPECT_EQ(kit.framesRun, 3);
    // The id drops to 0 here, while a 255 from GetNextScene keeps the old one. The closing order
    // differs too: the sub-scene goes first here, the scene first there.
    EXPECT_EQ(CKEngine::GetCurrentScene(), 0);
    EXPECT_EQ(Only("Close"), (Lines{"3.Close", "1.Close"}));
    EXPECT_EQ(Only("Open").size(), 2u);  // 1 at the start, 3 from RunSubScene
}

TEST_F(EngineTest, SwitchesToAnUnregisteredIdAreRefusedAndTheSceneStays) {
    LogCapture log;
    // Five requests in all: scene 5 three times, sub-scene 9 twice. A refusal must close nothing,
    // since the present scene would be gone with none to follow it.
    Run(4, [this](int frame) {
        if (frame == 0) {
            CKEngine::RunSubScene(3);
            Journal.clear();
            CKEngine::RunScene(5);
            CKEngine::RunSubScene(9);
        }
        // Asked again on later frames: logged once while the same id is asked in a row.
        if (frame == 1) three.next = 9;
        if (frame == 2 || frame == 3) one.next = 5;
    });
    EXPECT_EQ(CKEngine::GetCurrentScene(), 1);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), 3);
    EXPECT_TRUE(Only("Close").empty());
    EXPECT_TRUE(Only("Open").empty());
    // One update per frame: a refused request does not cost the sub-scene its turn.
    EXPECT_EQ(Only("3.Update").size(), 4u);
    EXPECT_EQ(log.CountContaining(u"no scene 5 is registered"), 1);
    EXPECT_EQ(log.CountContaining(u"no sub-scene 9 is registered"), 1);
}

TEST_F(EngineTest, StartWithAnUnregisteredSceneRunsNothing) {
    ASSERT_TRUE(Init());
    // The id is checked before the loop begins, so not even one frame runs.
    CKEngine::Start(5);
    EXPECT_EQ(kit.framesRun, 0);
    EXPECT_EQ(CKEngine::GetCurrentScene(), 0);
}

TEST_F(EngineTest, RunSubSceneClosesThePresentOneAndOpensTheNew) {
    // All three calls act at once, ahead of the frame's events. 0 closes without opening, so the
    // scene is updated in the same frame, and it gets a pointer event although the pointer stood
    // still.
    Run(1, [](int) {
        CKEngine::RunSubScene(3);
        CKEngine::RunSubScene(4);
        CKEngine::RunSubScene(0);
    });
    EXPECT_EQ(Journal,
              (Lines{"1.Open", "1.Resume", "3.Open", "3.Resume", "3.Pause", "3.Close", "4.Open",
                     "4.Resume", "4.Pause", "4.Close", "1.move", "1.Update", "1.Render"}));
}

TEST_F(EngineTest, TypedTextIsKeptThroughPausesShorterThan300Frames) {
    std::vector<std::pair<int, WString>> seen;
    // The callback runs ahead of its frame, so the reading at 401 shows what frame 400 did. Frames
    // 101 to 400 are the 300 without a character.
    Run(403, [&](int frame) {
        if (frame == 1) kit.ScriptChar(u'h');
        if (frame == 100) kit.ScriptChar(u'i');
        // 299 frames without a character after 'i' keep it; the 300th empties the text.
        if (frame == 101 || frame == 400 || frame == 401) seen.emplace_back(frame, TypedText);
        if (frame == 402) kit.ScriptChar(u'x');
    });
    EXPECT_EQ(seen, (std::vector<std::pair<int, WString>>{{101, u"hi"}, {400, u"hi"}, {401, u""}}));
    EXPECT_EQ(TypedText, u"x");  // the text starts afresh after the pause
    EXPECT_EQ(Texts(one.events), (Lines{"char104", "char105", "char120"}));
}

// --- Focus, close box and window switches ---

TEST_F(EngineTest, FocusGoesToTheReceiverAndPausesAndResumesTheSounds) {
    SubFileBuilder sub(false);
    sub.AddEntry("/Sounds/Tune", 2, PackBytes(64, 1));
    OpenedPack pack(sub);
    ASSERT_TRUE(Init());
    CKEngine::RegisterScene(&one);
    CKEngine::RegisterSubScene(&three);
    CKEngine::RunScene(1);
    CKEngine::RunSubScene(3);
    CKSound tune;
    tune.Initialize(u"/Sounds/Tune", SoundGroupDefault, true, 100, true);
    tune.Play();
    ASSERT_TRUE(tune.IsPlaying());
    std::vector<bool> playingInHandler;
    // Notes whether the sound plays at the moment the handler runs, which is what shows the order
    // of handler and sounds.
    three.onFocus = [&] { playingInHandler.push_back(tune.IsPlaying()); };
    Journal.clear();
    kit.Fire(KitFuncState::FocusLost);
    EXPECT_FALSE(tune.IsPlaying());
    kit.Fire(KitFuncState::FocusGain);
    EXPECT_TRUE(tune.IsPlaying());
    // Lost: the scene hears first, then the sounds pause; gained: they resume first.
    EXPECT_EQ(playingInHandler, (std::vector<bool>{true, true}));
    // The open sub-scene is the receiver; scene 1 hears nothing of either change.
    EXPECT_EQ(Journal, (Lines{"3.FocusLost", "3.FocusGained"}));
    tune.Free();
}

TEST_F(EngineTest, CloseBoxEndsTheProgramOnlyWhenTheReceiverAllows) {
    ASSERT_TRUE(Init());
    CKEngine::RegisterScene(&one);
    CKEngine::RegisterSubScene(&three);
    CKEngine::RunScene(1);
    CKEngine::RunSubScene(3);
    three.canExit = false;
    // The callback answers false whether or not the exit is granted. A granted one sets both ids
    // to 0 and leaves it to FrameFunc to end the loop.
    EXPECT_FALSE(kit.Fire(KitFuncState::Exit));
    EXPECT_EQ(CKEngine::GetCurrentScene(), 1);
    three.canExit = true;
    one.canExit = false;  // the sub-scene decides while it is open
    EXPECT_FALSE(kit.Fire(KitFuncState::Exit));
    EXPECT_EQ(CKEngine::GetCurrentScene(), 0);
    EXPECT_EQ(CKEngine::GetCurrentSubScene(), 0);
    EXPECT_TRUE(CKEngine::FrameFunc());  // the next frame ends the loop
}

TEST_F(EngineTest, TerminationEndsTheProgramWhateverTheReceiverSays) {
    ASSERT_TRUE(Init());
    CKEngine::RegisterScene(&one);
    CKEngine::RunScene(1);
    one.canExit = false;  // a level turns the close box into a pause
    std::raise(SIGTERM);  // noted; the kit's close event follows
    // raise returns after the handler has run, so the flag is already set.
    EXPECT_TRUE(TerminationRequested());
    EXPECT_FALSE(kit.Fire(KitFuncState::Exit));
    EXPECT_EQ(CKEngine::GetCurrentScene(), 0);
    // The exit uses the request up; left set, it would carry over into the tests that follow.
    EXPECT_FALSE(TerminationRequested());
    EXPECT_TRUE(CKEngine::FrameFunc());
}

TEST_F(EngineTest, CloseRequestWhileTheWindowIsInactiveEndsTheLoop) {
    // The callback counts passes of the loop, not frames; otherwise 5 would not come round while
    // the window is inactive.
    Run(50, [this](int frame) {
        if (frame == 2) kit.ScriptFocus(false);
        if (frame == 5) kit.Fire(KitFuncState::Exit);  // the close box, or SIGTERM
    });
    // Frames 0 and 1 ran, none while inactive, then the close's frame ended the loop.
    EXPECT_EQ(kit.framesRun, 3);
    EXPECT_EQ(kit.passesRun, 6);
    EXPECT_EQ(CKEngine::GetCurrentScene(), 0);
    EXPECT_EQ(Only("FocusLost"), (Lines{"1.FocusLost"}));
}

TEST_F(EngineTest, AfterAnExitTheNextLoopRunsWhateverTheFocus) {
    Run(6, [this](int frame) {
        if (frame == 1) kit.ScriptFocus(false);
        if (frame == 3) kit.ScriptFocus(true);
        if (frame == 4) one.next = 255;
    });
    EXPECT_EQ(kit.framesRun, 3);  // 0, 3 and the exit's 4
    // The exit sets this state, and the loop started below depends on it, since focus is lost
    // before it begins.
    EXPECT_TRUE(kit.System_GetStateBool(KitBoolState::DontSuspend));
    // The exit logos' loop after it runs whatever the focus.
    kit.ScriptFocus(false);
    kit.ClearRecords();
    kit.ScriptFrameLimit(5);
    // Clears the old callback, whose focus changes would disturb the second loop.
    kit.ScriptBeforeFrame({});
    // Scene 1 asks for 2 in the first frame and 2 answers 255 in the second, which makes two
    // frames; the id of the scene that ended the loop stays.
    two.next = 255;
    one.next = 2;
    CKEngine::Start(1);
    EXPECT_EQ(kit.framesRun, 2);
    EXPECT_EQ(CKEngine::GetCurrentScene(), 2);
}

// A scene that draws one picture, and lets its decoding go at one frame.
struct DrawingScene : CKScene {
    CKTexture* texture = nullptr;
    FakeKit* kit = nullptr;
    int held = -1;
    int GetId() override { return 1; }
    void Update() override {
        if (kit->framesRun != 35) return;  // the 35th frame
        // Taken before the decoding is let go. Waiting then finishes the picture within this
        // update, so the Render of the same frame can draw it.
        held = kit->dropSceneCount;
        DecodePool::Hold(false);
        CKTexture::WaitForDecoding();
    }
    void Render() override {
        TextureDrawParams p;
        p.width = p.height = 8;
        CKTexture::Draw(p, 255, texture);
    }
};

TEST_F(EngineTest, AFrameWaitingForItsPicturesIsNotShownForLong) {
    SubFileBuilder sub(false);
    sub.AddEntry("/Pic", ResourceTypeImage, PngHeader(8, 8));
    OpenedPack pack(sub);
    CKTexture picture;
    picture.LoadFromResourcePath(u"/Pic");
    CKTexture::SetDecodeAhead(true);
    // With the pool held no picture gets decoded, so each frame is incomplete until the scene lets
    // go.
    DecodePool::Hold(true);
    std::vector<int> drawn;  // quads of each frame's picture
    kit.ScriptBeforeFrame([&](int) {
        drawn.push_back(int(kit.quads.size()));
        kit.quads.clear();
    });
    ASSERT_TRUE(Init());
    DrawingScene drawing;
    drawing.texture = &picture;
    drawing.kit = &kit;
    CKEngine::RegisterScene(&drawing);
    kit.ScriptFrameLimit(37);
    CKEngine::Start(1);
    // 30 frames in a row are held back, then one is shown whatever; once decoded, the
    // picture is drawn and every frame shown.
    EXPECT_EQ(drawing.held, 33);
    // Frames 1 to 30 are dropped, 31 is shown, 32 to 34 are dropped: 33 in all. The picture is
    // ready in frame 35, so 35, 36 and 37 are shown, which with 31 makes 4.
    EXPECT_EQ(kit.dropSceneCount, 33);
    EXPECT_EQ(kit.endSceneCount, 37 - 33);
    // The counts are taken ahead of each frame, so the last one is that of frame 36: its single
    // quad.
    EXPECT_EQ(drawn.back(), 1);
    DecodePool::Hold(false);
    // The decode settings are process-wide and are set back for the tests that follow.
    CKTexture::SetDecodeAhead(false);
    CKTexture::TakeIncompleteFrame();
    CKEngine::Free();  // while the scene lives
}

// A scene that draws one picture and, when asked, switches to another.
struct PictureScene : CKScene {
    int id = 0, next = 0;
    CKTexture* texture = nullptr;
    std::function<void()> update;
    int GetId() override { return id; }
    // Hands the request over and resets it in one step, so a switch is asked once.
    int GetNextScene() override { return std::exchange(next, 0); }
    void Update() override {
        if (update) update();
    }
    void Render() override {
        TextureDrawParams p;
        p.width = p.height = 8;
        CKTexture::Draw(p, 255, texture);
    }
};

// What a scene and a panel over it draw join their own picture sets; when the scene opens
// again its pictures, and those of the panel asked with it, are decoded ahead at once, and
// its first frame waits for none of them.
TEST_F(EngineTest, AScenesPicturesAreDecodedAheadWhenItOpensAgain) {
    SubFileBuilder sub(false);
    sub.AddEntry("/Menu", ResourceTypeImage, PngHeader(8, 8));
    sub.AddEntry("/Map", ResourceTypeImage, PngHeader(8, 8));
    sub.AddEntry("/Result", ResourceTypeImage, PngHeader(8, 8));
    OpenedPack pack(sub);
    CKTexture menuPicture, mapPicture, resultPicture;
    menuPicture.LoadFromResourcePath(u"/Menu");
    mapPicture.LoadFromResourcePath(u"/Map");
    resultPicture.LoadFromResourcePath(u"/Result");
    PictureScene menu, map, result;
    menu.id = 1;
    menu.texture = &menuPicture;
    map.id = 2;
    map.texture = &mapPicture;
    result.id = 3;
    result.texture = &resultPicture;
    const int menuSet = CKEngine::PictureSetOfScene(1),
              resultSet = CKEngine::PictureSetOfSubScene(3);
    // Sets are tied to scene ids, which other tests use too; renewing them before and after keeps
    // the counts of 1 below independent of test order.
    for (int set : {menuSet, CKEngine::PictureSetOfScene(2), resultSet})
        CKTexture::RenewSet(set);
    CKEngine::DecodeWithScene(1, 3);
    int inMenu = 0, inResult = 0, held = -1;
    std::size_t ahead = 0;
    // Frame 3 opens the panel over the menu; by frame 6 both have drawn, so the sets can be
    // counted before the map takes over; frame 9 goes back to the menu, whose reopening is what is
    // measured.
    kit.ScriptBeforeFrame([&](int frame) {
        if (frame == 3) CKEngine::RunSubScene(3);
        if (frame == 6) {
            CKTexture::WaitForDecoding();
            inMenu = CKTexture::CountInSet(menuSet);
            inResult = CKTexture::CountInSet(resultSet);
            menu.next = 2;
        }
        if (frame == 9) {
            CKTexture::WaitForDecoding();
            // Held, so the requests made on opening are still outstanding when the menu's first
            // update counts them.
            DecodePool::Hold(true);
            map.next = 1;
            menu.update = [&] {
                // The first frame of the menu again: what it needs is asked already.
                ahead = CKTexture::BytesDecodedAhead();
                // Let go and awaited before this frame is rendered, so the menu's picture is there
                // to draw.
                DecodePool::Hold(false);
                CKTexture::WaitForDecoding();
                held = kit.dropSceneCount;
                // One round is enough; a later update would overwrite ahead and held.
                menu.update = nullptr;
            };
        }
    });
    CKTexture::SetDecodeAhead(true);
    ASSERT_TRUE(Init());
    CKEngine::RegisterScene(&menu);
    CKEngine::RegisterScene(&map);
    CKEngine::RegisterSubScene(&result);
    kit.ScriptFrameLimit(12);
    CKEngine::Start(1);
    EXPECT_EQ(inMenu, 1) << "the panel's picture is the panel's";
    EXPECT_EQ(inResult, 1);
    // Two pictures of 8 x 8 pixels at four bytes a pixel: 512 bytes.
    EXPECT_EQ(ahead, 2u * 8 * 8 * 4) << "the menu's picture and the result's";
    EXPECT_EQ(kit.dropSceneCount, held) << "the menu's first frame again is shown";
    CKTexture::SetDecodeAhead(false);
    CKTexture::TakeIncompleteFrame();
    CKEngine::Free();
    for (int set : {menuSet, CKEngine::PictureSetOfScene(2), resultSet})
        CKTexture::RenewSet(set);
}

TEST_F(EngineTest, FullScreenSwitchesFollowWhetherTheWindowFits) {
    struct Case {
        const char* what;
        KitDesktopMetrics desktop;
        bool fits;
    };
    const Case cases[] = {{"fits", {1920, 1200, 3, 3, 22}, true},
                          {"too small", {1280, 800, 3, 3, 22}, false}};
    for (const Case& c : cases) {
        FakeKit fresh;
        fresh.ScriptDesktop(c.desktop);
        SetKit(&fresh);
        EngineParams p = params;
        // Both modes are the same size, so no smaller one can rescue the small desktop: 1280 plus
        // the borders exceeds 1280.
        p.width1 = p.width2 = 1280;
        p.height1 = p.height2 = 800;
        ASSERT_TRUE(CKEngine::Initialize(p)) << c.what;
        EXPECT_EQ(CKEngine::WindowDoesNotFit(), !c.fits) << c.what;
        EXPECT_EQ(CKEngine::IsFullscreen(), !c.fits) << c.what;
        // Alt+Enter toggles a window that fits, and keeps full screen otherwise.
        EXPECT_FALSE(fresh.Fire(KitFuncState::SwitchMode));
        EXPECT_TRUE(CKEngine::IsFullscreen()) << c.what;
        EXPECT_FALSE(fresh.Fire(KitFuncState::SwitchMode));
        EXPECT_EQ(CKEngine::IsFullscreen(), !c.fits) << c.what;
        // SetFullscreen answers whether it switched.
        EXPECT_FALSE(CKEngine::SetFullscreen(!c.fits)) << c.what;
        // The call before asks for the state already in force, so it answers false in both rows.
        // Here the fitting window goes full screen and answers true; the small desktop asks for a
        // window, is refused and stays full screen.
        EXPECT_EQ(CKEngine::SetFullscreen(c.fits), c.fits) << c.what;
        EXPECT_TRUE(CKEngine::IsFullscreen()) << c.what;
        EXPECT_EQ(CKEngine::SetFullscreen(false), c.fits) << c.what;
        EXPECT_EQ(CKEngine::IsFullscreen(), !c.fits) << c.what;
        // The kit's state has the opposite sense: a cursor that is not shown is HideMouse set.
        CKEngine::ShowCursor(false);
        EXPECT_TRUE(fresh.System_GetStateBool(KitBoolState::HideMouse));
        CKEngine::Free();
    }
}

TEST_F(EngineTest, PointerIsInTheScreenInsideTheHalfOpenRectangle) {
    kit.ScriptDesktop({1600, 1200, 3, 3, 22});
    ASSERT_TRUE(Init());
    // The right and bottom edges are exclusive: 1023.5 is inside, 1024 is not. -0.5 is outside, so
    // the values are not cut to whole numbers first.
    const struct {
        float x, y;
        bool inside;
    } cases[] = {{0, 0, true},    {1023.5f, 767, true}, {1024, 0, false},
                 {0, 768, false}, {-0.5f, 10, false},   {10, -1, false}};
    for (const auto& c : cases) {
        MouseX = c.x;
        MouseY = c.y;
        EXPECT_EQ(CKEngine::IsMouseInScreen(), c.inside) << c.x << "," << c.y;
    }
}

TEST_F(EngineTest, FreeFreesScenesThenSubScenesAndLetsGoOfTheKit) {
    ASSERT_TRUE(Init());
    // Registered out of order on purpose: Free goes by ascending id, not by order of registration,
    // and takes scenes before sub-scenes.
    CKEngine::RegisterScene(&two);
    CKEngine::RegisterScene(&one);
    CKEngine::RegisterSubScene(&four);
    CKEngine::RegisterSubScene(&three);
    TestScene replacement(2);
    CKEngine::RegisterScene(&replacement);  // the later registration wins
    Journal.clear();
    CKEngine::Free();
    EXPECT_EQ(Journal, (Lines{"1.Free", "2.Free", "3.Free", "4.Free"}));
    // The replaced scene is dropped from the register without being freed.
    EXPECT_EQ(two.freed, 0);
    EXPECT_EQ(replacement.freed, 1);
    EXPECT_FALSE(EngineStarted);
    EXPECT_EQ(GetKit(), nullptr);
    EXPECT_EQ(kit.shutdownCount, 1);
}

}  // namespace
