// The splash frame by frame on the fake kit: the fades, the holds and their cuts, the
// order of the logos, the product logo and the hand-over, the exit run, and the logo files.

#include <cmath>

#include "game/scenes/CSceneSplash.h"
#include "game/scenes/StartupFixture.h"

namespace {

// Drives a real splash scene frame by frame on the fake kit and compares the alpha, size and place
// of the drawn quad with worked-out values. A test gives the logos as config text, calls
// Initialize and Open, then steps with Frame, which leaves that frame's quads in the kit.
// SplashPhase is a global that outlives a scene object: Open reads it to choose start or exit
// logos, and the scene moves it on. It must hold the wanted phase before Open, so the tests that
// loop put it back to 0 for each case.
class SplashTest : public StartupTest {
  protected:
    // Initialises and opens a fresh splash, as the program entry and the loop do.
    void Start(CSceneSplash& splash) {
        splash.Initialize();
        splash.Open();
    }
    // Frames until the splash answers a scene; the alpha the logo was drawn with in each.
    std::vector<int> RunToAnswer(CSceneSplash& splash, int limit = 2000) {
        std::vector<int> alphas;
        // The answer is looked at before a frame is run, so the frame that brings it is the last
        // one recorded. -1 marks a frame without a quad, as no alpha can be negative. The limit
        // turns a splash that never answers into a failed comparison instead of an endless loop.
        while (splash.GetNextScene() == 0 && static_cast<int>(alphas.size()) < limit) {
            Frame(splash);
            alphas.push_back(kit.quads.empty() ? -1 : AlphaOf(kit.quads.front()));
        }
        return alphas;
    }
    // The alphas one logo is drawn with: fade in 5..250, the hold at 255 (its first frame
    // and `held` more), fade out from 254 down by 5 to 4.
    static std::vector<int> LogoAlphas(int held) {
        // With held = 200 this gives 50 + 201 + 51 = 302 values.
        std::vector<int> a;
        for (int v = 5; v <= 250; v += 5)
            a.push_back(v);
        a.insert(a.end(), 1 + held, 255);
        a.push_back(254);
        for (int v = 249; v >= 4; v -= 5)
            a.push_back(v);
        return a;
    }
};

TEST_F(SplashTest, StartRunShowsEachLogoThenTheProductLogoAndAsksForLoading) {
    UseConfig(InternalLogo("Korlune", "start") + InternalLogo("Korlune", "start") +
              InternalLogo("Korlune", "end"));
    CSceneSplash splash;
    Start(splash);
    EXPECT_EQ(SplashPhase, SplashStartLogos);
    // The third logo is marked for the end, so the start run does not list it.
    EXPECT_EQ(splash.GetLogoCount(), 2);
    EXPECT_TRUE(kit.System_GetStateBool(KitBoolState::HideMouse));

    // 2 * 303 + 52 = 658 frames, well inside the default limit.
    const std::vector<int> alphas = RunToAnswer(splash);
    // Two start logos (50 + 201 + 51 frames each, and one at alpha 0, drawing nothing, as
    // the next one replaces it), then the product logo (50 + 1 + 1).
    std::vector<int> expected;
    for (int logo = 0; logo < 2; ++logo) {
        const std::vector<int> one = LogoAlphas(200);
        expected.insert(expected.end(), one.begin(), one.end());
        expected.push_back(-1);
    }
    for (int v = 5; v <= 250; v += 5)
        expected.push_back(v);
    expected.insert(expected.end(), 2, 255);
    EXPECT_EQ(alphas, expected);

    EXPECT_EQ(splash.GetNextScene(), 2);
    // The phase already points at the exit run, so the next Open picks the exit logos.
    EXPECT_EQ(SplashPhase, SplashExitLogos);
    // The index stays on the second start logo; the product logo is not counted in it.
    EXPECT_EQ(splash.GetLogoIndex(), 1);
    // Still drawn, opaque, until the engine switches.
    kit.ClearRecords();
    splash.Render();
    ASSERT_EQ(kit.quads.size(), 1u);
    EXPECT_EQ(AlphaOf(kit.quads[0]), 255);
    EXPECT_EQ(WidthOf(kit.quads[0]), 1280);
}

TEST_F(SplashTest, StartLogoGrowsAFifthOfAPixelAFrameAndStaysCentred) {
    UseConfig(InternalLogo("Korlune", "start"));
    CSceneSplash splash;
    Start(splash);
    // 300 frames stay within the 302 in which a start logo is drawn, so a quad is there at every
    // check, in the fades as well as the hold. At frame 300 the logo has grown by 60 to 460 by
    // 260, with its corner at (1280 - 460) / 2 = 410 and (800 - 260) / 2 = 270.
    for (int frame = 1; frame <= 300; ++frame) {
        Frame(splash);
        if (frame % 50 != 0) continue;
        ASSERT_EQ(kit.quads.size(), 1u) << frame;
        const float grown = 0.2f * static_cast<float>(frame);
        EXPECT_NEAR(WidthOf(kit.quads[0]), 400 + grown, 0.01) << frame;
        EXPECT_NEAR(HeightOf(kit.quads[0]), 200 + grown, 0.01) << frame;
        EXPECT_NEAR(kit.quads[0].v[0].x, (1280 - 400 - grown) / 2, 0.01) << frame;
        EXPECT_NEAR(kit.quads[0].v[0].y, (800 - 200 - grown) / 2, 0.01) << frame;
    }
}

TEST_F(SplashTest, ProductLogoCoversTheScreenInEitherMode) {
    for (bool wide : {true, false}) {
        UseMode(wide);
        UseConfig("");
        // The pass before left the phase at the exit logos; without the reset the second pass
        // would open as an exit run.
        SplashPhase = 0;
        CSceneSplash splash;
        Start(splash);
        // No start logos: the product logo comes at once.
        EXPECT_EQ(SplashPhase, SplashProductLogo);
        const std::vector<int> alphas = RunToAnswer(splash);
        // 50 frames of fade in and two opaque ones, with no long hold and no fade out.
        EXPECT_EQ(alphas.size(), 52u);
        ASSERT_EQ(kit.quads.size(), 1u);
        // The 1280 by 800 picture is not scaled. On the 1024 by 768 screen it is centred and hangs
        // over the edges: (1024 - 1280) / 2 = -128 and (768 - 800) / 2 = -16.
        EXPECT_EQ(kit.quads[0].v[0].x, wide ? 0 : -128);
        EXPECT_EQ(kit.quads[0].v[0].y, wide ? 0 : -16);
        EXPECT_EQ(WidthOf(kit.quads[0]), 1280);
        EXPECT_EQ(splash.GetNextScene(), 2);
        splash.Close();
    }
}

// Sends the same event twice, once in the fade in and once in the hold, so one table covers both
// halves of the rule.
TEST_F(SplashTest, ClicksAndKeysCutTheHoldOnlyDuringTheHold) {
    struct Case {
        const char* name;
        CKEvent event;
        bool cuts;
    };
    const Case cases[] = {
        {"left down", CKEventMouseDown(1, 0, 10, 10, EventButtonLeft), true},
        {"right down", CKEventMouseDown(1 << 16, 0, 10, 10, EventButtonRight), true},
        {"middle down", CKEventMouseDown(1 << 8, 0, 10, 10, EventButtonMiddle), true},
        {"space", CKEventKeyPress(KitKeySpace), true},
        {"escape", CKEventKeyPress(KitKeyEscape), true},
        {"button up", CKEventMouseUp(0, 0, 10, 10, EventButtonLeft), false},
        {"move", CKEventMouseMove(0, 0, 10, 10), false},
        {"key release", CKEventKeyRelease(KitKeySpace), false},
        {"typed character", CKEventSymbol(u'a'), false},
    };
    for (const Case& c : cases) {
        UseConfig(InternalLogo("Korlune", "start"));
        SplashPhase = 0;
        CSceneSplash splash;
        Start(splash);
        // During the fade in nothing changes.
        for (int i = 0; i < 20; ++i)
            Frame(splash);
        // 20 frames at 5 each put the counter at 100; in the fades it is the alpha itself.
        splash.HandleEvent(c.event);
        EXPECT_EQ(splash.GetStep(), SplashFadeIn) << c.name;
        EXPECT_EQ(splash.GetCounter(), 100u) << c.name;
        while (splash.GetStep() != SplashHold)
            Frame(splash);
        // The frame that enters the hold has counter 0, so these ten make it 10 and the one after
        // the event 11. A cut shows in that same frame as the fade out's first alpha, 254.
        for (int i = 0; i < 10; ++i)
            Frame(splash);
        splash.HandleEvent(c.event);
        Frame(splash);
        EXPECT_EQ(splash.GetStep(), c.cuts ? SplashFadeOut : SplashHold) << c.name;
        EXPECT_EQ(splash.GetCounter(), c.cuts ? 254u : 11u) << c.name;
    }
}

TEST_F(SplashTest, ExitRunShowsTheFirstExitLogoOnlyAndEndsTheProgram) {
    UseConfig(InternalLogo("Korlune", "start") + InternalLogo("Korlune", "end") +
              InternalLogo("Other", "end"));
    CSceneSplash splash;
    splash.Initialize();
    // Set before Open, which builds the logo list for the phase it finds.
    SplashPhase = SplashExitLogos;
    splash.Open();
    // Both exit logos are listed, yet the run ends after the first, with the index still at 0.
    EXPECT_EQ(splash.GetLogoCount(), 2);
    const std::vector<int> alphas = RunToAnswer(splash);
    // An exit logo holds twice as long as a start logo: 50 + 401 + 51 = 502 frames.
    std::vector<int> expected = LogoAlphas(400);
    expected.push_back(-1);  // the frame it ends: phase 0 draws nothing
    EXPECT_EQ(alphas, expected);
    EXPECT_EQ(splash.GetNextScene(), 255);
    EXPECT_TRUE(splash.IsFinished());
    EXPECT_EQ(SplashPhase, SplashDone);
    EXPECT_EQ(splash.GetLogoIndex(), 0);
}

TEST_F(SplashTest, ExitLogoGrowsSlowerAndAClickEndsItsHold) {
    UseConfig(InternalLogo("Korlune", "end"));
    CSceneSplash splash;
    splash.Initialize();
    SplashPhase = SplashExitLogos;
    splash.Open();
    // 50 frames of fade in and 50 of hold, far from the hold's own end at 400. The logo is then
    // 408 wide, where a start logo would have reached 420.
    for (int i = 0; i < 100; ++i)
        Frame(splash);
    ASSERT_EQ(kit.quads.size(), 1u);
    EXPECT_NEAR(WidthOf(kit.quads[0]), 400 + 0.08f * 100, 0.01);
    ASSERT_EQ(splash.GetStep(), SplashHold);
    splash.HandleEvent(CKEventMouseDown(1, 0, 5, 5, EventButtonLeft));
    // The click leaves the step alone and puts the counter past the hold's 400; the next Update
    // then starts the fade out.
    EXPECT_EQ(splash.GetCounter(), 450u);
    Frame(splash);
    EXPECT_EQ(splash.GetStep(), SplashFadeOut);
}

TEST_F(SplashTest, WithoutExitLogosTheExitRunEndsAtOnce) {
    UseConfig(InternalLogo("Korlune", "start"));
    CSceneSplash splash;
    splash.Initialize();
    SplashPhase = SplashExitLogos;
    splash.Open();
    // No frame has been run: Open has given the answer itself.
    EXPECT_EQ(splash.GetNextScene(), 255);
    EXPECT_EQ(SplashPhase, SplashDone);
    kit.ClearRecords();
    splash.Render();
    EXPECT_TRUE(kit.quads.empty());
}

TEST_F(SplashTest, ExternalLogoIsReadFromItsFileWithAlphaByItsName) {
    struct Case {
        const char* name;
        bool alpha;
    };
    // Only ".png" and ".PNG" count, anywhere in the path.
    const Case cases[] = {{"a.png", true},  {"b.PNG", true},  {"c.PNG.jpg", true},
                          {"d.Png", false}, {"e.jpg", false}, {"f.pNg", false}};
    for (const Case& c : cases) {
        const std::filesystem::path file = WritePicture(c.name, 300, 120);
        UseConfig(ExternalLogo(file, "start"));
        SplashPhase = 0;
        CSceneSplash splash;
        Start(splash);
        Frame(splash);
        ASSERT_EQ(kit.quads.size(), 1u) << c.name;
        // The file's own width of 300 plus the growth of one frame.
        EXPECT_NEAR(WidthOf(kit.quads[0]), 300.2f, 0.01) << c.name;
        EXPECT_EQ(kit.TextureBits32(kit.quads[0].texture), c.alpha) << c.name;
        splash.Close();
    }
}

TEST_F(SplashTest, MissingAndUnreadableLogoFilesAreLeftOut) {
    const std::filesystem::path missing = folder_ / "missing.png";
    // Present, but larger than a byte source can hold: it cannot be opened.
    const std::filesystem::path unreadable = folder_ / "huge.png";
    {
        // resize_file needs an existing file, so an empty one is made first. 5 GiB is more than a
        // 32-bit length can hold.
        std::FILE* f = std::fopen(unreadable.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
        std::filesystem::resize_file(unreadable, 5ull << 30);
    }
    const std::filesystem::path good = WritePicture("good.png", 320, 80);
    UseConfig(ExternalLogo(missing, "start") + ExternalLogo(unreadable, "start") +
              ExternalLogo(good, "start"));
    CSceneSplash splash;
    Start(splash);
    // The good logo is drawn in the very first frame, so the two left out take no time either.
    EXPECT_EQ(splash.GetLogoCount(), 1);
    Frame(splash);
    ASSERT_EQ(kit.quads.size(), 1u);
    EXPECT_NEAR(WidthOf(kit.quads[0]), 320.2f, 0.01);
    splash.Close();
    // Removes the huge file now instead of leaving it to the suite's teardown.
    std::filesystem::remove(unreadable);
}

TEST_F(SplashTest, UnknownInternalLogoShowsNothingForItsTime) {
    UseConfig(InternalLogo("Korlune", "start") + InternalLogo("Nobody", "start"));
    CSceneSplash splash;
    Start(splash);
    // Ends with the frame in which the second logo has replaced the first.
    while (splash.GetLogoIndex() == 0)
        Frame(splash);
    int drawnFrames = 0;
    // The phase is checked too because the index stays at 1 when the product logo follows.
    while (splash.GetLogoIndex() == 1 && SplashPhase == SplashStartLogos) {
        Frame(splash);
        drawnFrames += kit.quads.empty() ? 0 : 1;
    }
    EXPECT_EQ(drawnFrames, 0);
    EXPECT_EQ(SplashPhase, SplashProductLogo);
}

}  // namespace
