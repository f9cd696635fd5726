// The loading scene and its thread on the fake kit: the layout in both modes, the bar and
// the logo arriving, the bar following the thread by one percent a frame, the hand-over at
// 100, the close request, and the thread's sub-files, rows and failures.

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/core/CKEngine.h"
#include "engine/media/DecodePool.h"
#include "engine/ui/CKCImage.h"
#include "engine/ui/CKComponent.h"
#include "game/scenes/CSceneLoading.h"
#include "game/scenes/StartupFixture.h"

namespace {

// Positions in the component list, which is the draw order.
enum Piece { Back, Rays, Dragon, BarBack, BarLeft, BarRight, BarMiddle, Logo };

// What the rows of a test saw, and a gate that holds the first row until the test opens it.
struct RowJournal {
    std::mutex mutex;
    // Signals both ways: HeldRow announces that it has entered, and Release announces that the
    // gate is open.
    std::condition_variable changed;
    std::vector<std::uint32_t> progressSeen;
    std::vector<bool> onMainThread;
    std::vector<bool> markersFound;
    // Tests set this without the mutex, but before Start, while no row is running yet.
    bool holdFirst = false;
    bool firstEntered = false;
    std::thread::id mainThread;
} Rows;

void NoteRow() {
    std::unique_lock lock(Rows.mutex);
    // A row reads its own number here: the progress is published before the row is called, so the
    // row at 50 notes 50.
    Rows.progressSeen.push_back(LoadProgress.load(std::memory_order_acquire));
    Rows.onMainThread.push_back(std::this_thread::get_id() == Rows.mainThread);
    bool all = true;
    for (const char* marker : MarkerPaths)
        all = all && FindResource(WidenUtf8(marker)) != nullptr;
    Rows.markersFound.push_back(all);
}

// NoteRow has to come before the lock: std::mutex is not recursive, so calling it with the mutex
// held would deadlock.
void HeldRow() {
    NoteRow();
    std::unique_lock lock(Rows.mutex);
    Rows.firstEntered = true;
    Rows.changed.notify_all();
    // The wait gives the mutex up while blocked, which lets WaitUntilHeld and Release take it.
    // With holdFirst false the row returns at once.
    Rows.changed.wait(lock, [] { return !Rows.holdFirst; });
}

void ThrowingRow() {
    NoteRow();
    throw std::runtime_error("broken scene");
}

class LoadingTest : public StartupTest {
  protected:
    // Rows is a global that outlives each test, so the journal is emptied and the gate opened
    // here. The thread that builds the fixture counts as the main one.
    LoadingTest() {
        std::lock_guard lock(Rows.mutex);
        Rows.progressSeen.clear();
        Rows.onMainThread.clear();
        Rows.markersFound.clear();
        Rows.holdFirst = false;
        Rows.firstEntered = false;
        Rows.mainThread = std::this_thread::get_id();
    }
    // A test that stops at a failed assertion may leave a row blocked in HeldRow. Opening the gate
    // before Close lets the loading thread come to its end.
    ~LoadingTest() override {
        Release();
        scene.Close();
    }

    // The cast is unchecked: Piece must keep the order of the scene's component list.
    CKCImage& Image(Piece piece) {
        return *static_cast<CKCImage*>(scene.GetComponents().At(static_cast<std::size_t>(piece)));
    }
    // The table has to be in place before the scene opens, since the thread takes its rows from
    // it. It is passed by value, so ThreeRows can be used again.
    void Start(std::vector<LoadingStep> table) {
        scene.SetLoadingTable(std::move(table));
        scene.Initialize();
        scene.Open();
    }
    // Polls once a millisecond for the 100 that marks the thread's end. After 20 seconds the
    // assertion reports the value it stuck at instead of hanging the run.
    static void WaitUntilLoaded() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (LoadProgress.load(std::memory_order_acquire) != 100 &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(LoadProgress.load(), 100u);
    }
    // The predicate reads the flag, so a row that entered before this wait began is not missed.
    static void WaitUntilHeld() {
        std::unique_lock lock(Rows.mutex);
        ASSERT_TRUE(Rows.changed.wait_for(lock, std::chrono::seconds(20),
                                          [] { return Rows.firstEntered; }));
    }
    // The flag changes under the mutex, so HeldRow cannot check it, miss the notice and then
    // sleep. A second call does no harm, as when the destructor follows a test's own call.
    static void Release() {
        std::lock_guard lock(Rows.mutex);
        Rows.holdFirst = false;
        Rows.changed.notify_all();
    }
    // Frames until the scene answers; their number.
    int RunToAnswer(int limit = 1000) {
        int frames = 0;
        while (scene.GetNextScene() == 0 && frames < limit) {
            Frame(scene);
            ++frames;
        }
        return frames;
    }

    CSceneLoading scene;
};

const std::vector<LoadingStep> ThreeRows = {{10, NoteRow}, {50, NoteRow}, {97, NoteRow}};

TEST_F(LoadingTest, PiecesArePlacedForEitherModeWhenTheSceneOpens) {
    struct Place {
        Piece piece;
        float wideX, wideY, narrowX, narrowY;  // y 9999: the screen's height
    };
    // Between the modes x differs by 128, for Back by 138, and the fixed y values by 16. The right
    // cap starts at the middle piece's x because the middle is one pixel wide: 225 + 1 - 1.
    const Place places[] = {
        {Back, 0, 0, -138, -16},         {Dragon, 97, 30, -31, 14},
        {Rays, 97, -134, -31, -150},     {BarBack, 205, 9999, 77, 9999},
        {BarLeft, 205, 9999, 77, 9999},  {BarMiddle, 225, 9999, 97, 9999},
        {BarRight, 225, 9999, 97, 9999},
    };
    for (bool wide : {true, false}) {
        UseMode(wide);
        CSceneLoading loading;
        loading.Initialize();
        loading.Open();
        auto image = [&loading](Piece p) -> CKComponent& {
            return *loading.GetComponents().At(static_cast<std::size_t>(p));
        };
        for (const Place& p : places) {
            const float y = wide ? p.wideY : p.narrowY;
            EXPECT_EQ(image(p.piece).GetX(), wide ? p.wideX : p.narrowX) << p.piece << wide;
            EXPECT_EQ(image(p.piece).GetY(), y == 9999 ? ScreenHeight : y) << p.piece << wide;
        }
        // The logo is centred, less 30 pixels, above the screen.
        EXPECT_EQ(image(Logo).GetX(), (ScreenWidth - 600) * 0.5f - 30);
        EXPECT_EQ(image(Logo).GetY(), -220);
        for (Piece p : {BarBack, BarLeft, BarMiddle, BarRight, Logo})
            EXPECT_EQ(image(p).GetAlpha(), 0) << p;
        for (Piece p : {Back, Rays, Dragon})
            EXPECT_EQ(image(p).GetAlpha(), 255) << p;
        EXPECT_EQ(image(BarMiddle).GetWidth(), 1);
        EXPECT_EQ(image(Back).GetWidth(), 1280);
        EXPECT_TRUE(kit.System_GetStateBool(KitBoolState::HideMouse));
        // Progress is shared between scenes, so this thread must be done before the next mode
        // starts another.
        WaitUntilLoaded();
        loading.Close();
    }
}

TEST_F(LoadingTest, BarAndLogoArriveOverFiftyFramesWhileTheRaysTurn) {
    Start({});
    for (std::uint32_t frame = 1; frame <= 120; ++frame) {
        Frame(scene);
        // Arrival stops after 50 frames: the bar rests at 800 - 100 = 700, the logo at 200 - 220 =
        // -20, and alpha at 250, not 255. The frames up to 120 check that these values hold while
        // the rays turn on.
        const std::uint32_t arrived = std::min<std::uint32_t>(frame, 50);
        for (Piece p : {BarBack, BarLeft, BarMiddle, BarRight}) {
            ASSERT_EQ(Image(p).GetY(), 800.0f - 2.0f * static_cast<float>(arrived)) << frame;
            ASSERT_EQ(Image(p).GetAlpha(), 5 * arrived) << frame;
        }
        ASSERT_EQ(Image(Logo).GetAlpha(), 5 * arrived) << frame;
        ASSERT_EQ(Image(Logo).GetY(), 4.0f * static_cast<float>(arrived) - 220) << frame;
        // Exact equality suits an angle worked out from the frame number; adding a thousandth each
        // frame would gather rounding errors.
        ASSERT_EQ(Image(Rays).GetAngle(), static_cast<float>(frame) / 1000) << frame;
        ASSERT_EQ(Image(Rays).GetHotSpotX(), 524);
        ASSERT_EQ(Image(Rays).GetHotSpotY(), 570);
    }
    EXPECT_EQ(scene.GetFrames(), 120u);
}

TEST_F(LoadingTest, FastThreadStillFillsTheBarOnePercentAFrameThenAsksForTheMenu) {
    Start(ThreeRows);
    // With the thread at 100 before the first frame, the frame count depends on the bar alone.
    WaitUntilLoaded();
    const int frames = RunToAnswer();
    EXPECT_EQ(frames, 100);
    EXPECT_EQ(scene.GetNextScene(), 3);
    EXPECT_EQ(scene.GetShownProgress(), 100u);
    // floor(100 x 8.3 + 1) = 831, and the cap overlaps the last pixel of the middle piece: 225 +
    // 831 - 1 = 1055.
    EXPECT_EQ(Image(BarMiddle).GetWidth(), 831);
    EXPECT_EQ(Image(BarRight).GetX(), 225 + 831 - 1);
    // The bar drawn in the last frame: the middle piece over the right cap, then the logo.
    ASSERT_EQ(kit.quads.size(), 8u);
    EXPECT_EQ(WidthOf(kit.quads[BarMiddle]), 831);
    EXPECT_EQ(kit.quads[BarRight].v[0].x, 225 + 830);
}

TEST_F(LoadingTest, BarWidthFollowsTheShownPercentInSinglePrecision) {
    Start({});
    WaitUntilLoaded();
    for (std::uint32_t percent = 1; percent <= 100; ++percent) {
        Frame(scene);
        // The f suffixes matter: 10 x 8.3 lands on the whole number 83, where floor turns the
        // slightest rounding difference into a pixel.
        const float width = std::floor(static_cast<float>(percent) * 8.3f + 1.0f);
        ASSERT_EQ(scene.GetShownProgress(), percent);
        ASSERT_EQ(Image(BarMiddle).GetWidth(), width) << percent;
        ASSERT_EQ(Image(BarRight).GetX(), 225 + width - 1) << percent;
        if (percent == 1) {
            EXPECT_EQ(width, 9);
        }
        if (percent == 10) {
            EXPECT_EQ(width, 84);
        }
    }
}

TEST_F(LoadingTest, BarWaitsAtTheRowInProgress) {
    Rows.holdFirst = true;
    Start({{10, HeldRow}, {50, NoteRow}});
    WaitUntilHeld();
    // Forty frames are far more than the ten the bar may climb, so it has to stand still at the
    // held row while the rays keep turning.
    for (int i = 0; i < 40; ++i)
        Frame(scene);
    EXPECT_EQ(scene.GetShownProgress(), 10u);
    EXPECT_EQ(scene.GetNextScene(), 0);
    EXPECT_EQ(Image(Rays).GetAngle(), 40.0f / 1000);
    Release();
    WaitUntilLoaded();
    // Ten percent are already shown, so 100 - 10 = 90 frames remain.
    EXPECT_EQ(RunToAnswer(), 90);
    EXPECT_EQ(scene.GetNextScene(), 3);
}

// The menu's pictures, bound by its row, are decoded ahead while the bar still rises: once
// the row is done, never while the thread is still binding them.
TEST_F(LoadingTest, TheMenusPicturesDecodeAheadOnceItsRowIsDone) {
    static CKTexture castle;
    const int menu = CKEngine::PictureSetOfScene(SceneIdMenu);
    CKTexture::RenewSet(menu);
    CKTexture::SetDecodeAhead(true);
    DecodePool::Hold(true);  // what is asked stays asked
    Rows.holdFirst = true;
    Start({{LoadingMenu,
            [] {
                // Bound before HeldRow reports, so when WaitUntilHeld returns the picture is in
                // the set while its row is still unfinished.
                castle.LoadFromResourcePath(u"/Marker/Main1");
                HeldRow();
            },
            menu},
           {50, NoteRow}});
    WaitUntilHeld();
    for (int i = 0; i < 5; ++i)
        scene.Update();
    EXPECT_EQ(CKTexture::BytesDecodedAhead(), 0u) << "the row still runs";
    EXPECT_EQ(CKTexture::CountInSet(menu), 1);
    Release();
    WaitUntilLoaded();
    scene.Update();
    EXPECT_EQ(CKTexture::BytesDecodedAhead(), 64u * 32 * 4) << "the menu's castle";
    // These switches are shared by the whole program. The texture is unloaded while decoding is
    // still held, and decoding ahead is switched off after the wait for the pool.
    CKTexture::UnloadAll();
    DecodePool::Hold(false);
    CKTexture::WaitForDecoding();
    CKTexture::SetDecodeAhead(false);
    CKTexture::RenewSet(menu);
}

TEST_F(LoadingTest, ThreadOpensTheSubFilesThenRunsTheRowsInOrderOffTheMainThread) {
    const std::uint32_t liveBefore = static_cast<std::uint32_t>(kit.LiveTextureCount());
    Start(ThreeRows);
    WaitUntilLoaded();
    std::lock_guard lock(Rows.mutex);
    EXPECT_EQ(Rows.progressSeen, (std::vector<std::uint32_t>{10, 50, 97}));
    EXPECT_EQ(Rows.onMainThread, (std::vector<bool>{false, false, false}));
    // The first entry is already true, which places the opening of the sub-files before the first
    // row.
    EXPECT_EQ(Rows.markersFound, (std::vector<bool>{true, true, true}));
    // Binding pictures on the thread made no texture; the first draw does, on this thread.
    EXPECT_EQ(static_cast<std::uint32_t>(kit.LiveTextureCount()), liveBefore);
}

TEST_F(LoadingTest, RowsRunByRisingProgressWhateverTheOrderGiven) {
    Start({{LoadingGameResources, NoteRow},
           {LoadingMenu, NoteRow},
           {LoadingGameBuild, NoteRow},
           {LoadingQuitConfirmation, NoteRow}});
    WaitUntilLoaded();
    std::lock_guard lock(Rows.mutex);
    EXPECT_EQ(Rows.progressSeen, (std::vector<std::uint32_t>{10, 45, 70, 97}));
}

TEST_F(LoadingTest, CloseRequestFinishesTheRowInProgressSkipsTheRestAndEndsTheProgram) {
    Rows.holdFirst = true;
    Start({{10, HeldRow}, {50, NoteRow}, {97, NoteRow}});
    WaitUntilHeld();
    for (int i = 0; i < 5; ++i)
        Frame(scene);
    const float width = Image(BarMiddle).GetWidth();
    EXPECT_EQ(width, std::floor(5 * 8.3f + 1));
    // The window stays open.
    EXPECT_FALSE(scene.CanExit());
    // The request is remembered, but the scene gives no answer while the row holds the thread
    // short of 100.
    Frame(scene);
    EXPECT_EQ(scene.GetNextScene(), 0);
    Release();
    WaitUntilLoaded();
    Frame(scene);
    EXPECT_EQ(scene.GetNextScene(), 255);
    // The shown percent jumps to 100 without the bar. Seven frames of growth would make floor(58.1
    // + 1) = 59, under the limit of 70 below.
    EXPECT_EQ(scene.GetShownProgress(), 100u);
    // The bar did not grow to full.
    EXPECT_LT(Image(BarMiddle).GetWidth(), 70);
    std::lock_guard lock(Rows.mutex);
    EXPECT_EQ(Rows.progressSeen, (std::vector<std::uint32_t>{10}));
}

TEST_F(LoadingTest, CloseRequestAfterTheThreadEndedJumpsToTheEndNextFrame) {
    Start(ThreeRows);
    WaitUntilLoaded();
    for (int i = 0; i < 20; ++i)
        Frame(scene);
    EXPECT_FALSE(scene.CanExit());
    Frame(scene);
    EXPECT_EQ(scene.GetNextScene(), 255);
    // Still the width of frame 20, floor(166 + 1) = 167: the closing frame adds no pixel.
    EXPECT_EQ(Image(BarMiddle).GetWidth(), std::floor(20 * 8.3f + 1));
}

TEST_F(LoadingTest, QuitSeenBeforeTheFirstRowStillOpensEverySubFile) {
    // RunLoadingThread is called directly on the test's own thread, so the request is certain to
    // precede the first row. Progress is cleared as well, since an earlier load leaves it at 100.
    QuitRequested.store(true);
    LoadProgress.store(0);
    RunLoadingThread(ThreeRows);
    EXPECT_EQ(LoadProgress.load(), 100u);
    for (const char* marker : MarkerPaths)
        EXPECT_NE(FindResource(WidenUtf8(marker)), nullptr) << marker;
    std::lock_guard lock(Rows.mutex);
    EXPECT_TRUE(Rows.progressSeen.empty());
    // A global flag: left set, it would reach into later tests and make their threads skip rows.
    QuitRequested.store(false);
}

TEST_F(LoadingTest, FailuresAreLoggedAndLoadingGoesOn) {
    // A main pack that is not there and a row that throws: the other rows still run.
    MainResourceFile = (folder_ / "absent.pak").u16string();
    Start({{10, ThrowingRow}, {20, NoteRow}});
    WaitUntilLoaded();
    EXPECT_EQ(RunToAnswer(), 100);
    EXPECT_EQ(scene.GetNextScene(), 3);
    {
        std::lock_guard lock(Rows.mutex);
        EXPECT_EQ(Rows.progressSeen, (std::vector<std::uint32_t>{10, 20}));
    }
    int sawPack = 0, sawRow = 0;
    for (const WString& text : log.texts) {
        // The comparison adds 0 or 1, so this counts log entries, not occurrences within one.
        sawPack += text.find(u"absent.pak") != WString::npos;
        sawRow += text.find(u"broken scene") != WString::npos;
    }
    EXPECT_EQ(sawPack, 3);  // sub-files 1, 2 and 19
    EXPECT_EQ(sawRow, 1);
}

}  // namespace
