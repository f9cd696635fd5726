// The pause panel and the result window drawn through the SDL kit under the dummy drivers
// on the pictures and font the content generator makes: parchment between wooden rollers
// over the dimmed screen. With FONDAREL_PANELS_PNG naming a file prefix, each frame checked
// is also saved for a person to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/data/CKResourceFile.h"
#include "engine/media/CKFont.h"
#include "engine/media/CKTexture.h"
#include "game/panels/CSubSceneComplete.h"
#include "game/panels/CSubScenePause.h"
#include "game/rules/ProfileVariables.h"
#include "game/shared/GameGlobals.h"
#include "support/RealKitFixture.h"

namespace {

// Two panels are built, opened, run by hand for a fixed number of updates and drawn once, and
// single pixels of the captured frame are then compared with loose colour ranges. The suite first
// writes one resource pack holding just the pictures and the font these panels need, and both
// tests read it through a fresh screen, configuration and font. Probe points are worked out from
// the 1280 by 800 screen, so a change of size or panel layout moves them.
constexpr int Width = 1280;
constexpr int Height = 800;

bool Wanted(const ResourceSpec& spec) {
    return spec.path == "/Black" || spec.path == "/Menu/Arrow" ||
           HasPrefix(spec.path, {"/Menu/PanelSmall/", "/Menu/PanelBig/", "/Complete/"});
}

// Stops at the first failing step with `error` passed to it. The && chain means the pack is
// written only once both the pictures and the font have gone in.
bool WritePanelsPack(const std::filesystem::path& path, std::string& error) {
    ResourceList list;
    if (!LoadGeneratedList(list, error)) return false;
    PackWriter writer;
    SubFileBuilder& sub = writer.AddSubFile(true);
    return AddGeneratedPictures(sub, list, Wanted, error) &&
           AddGeneratedFont(sub, "/Fonts/Test", AsciiUnits(), error) && writer.Write(path, &error);
}

class PanelsScreenshotTest : public ::testing::Test, public RealKitScreen {
  protected:
    static void SetUpTestSuite() {
        pack_ = OwnTestFile("panels_shots", ".pak");
        std::string error;
        ASSERT_TRUE(WritePanelsPack(pack_, error)) << error;
    }
    static void TearDownTestSuite() {
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ignored;
        std::filesystem::remove(pack_, ignored);
    }
    void SetUp() override {
        // Saved before the first assertion, because TearDown also runs after a failed SetUp and
        // puts this sink back.
        previousSink_ = SetLogSink([](int, const WString&) {});
        ASSERT_NO_FATAL_FAILURE(OpenScreen("FondarelPanelsShot", Width, Height));
        WideMode = 1;
        ResetProfileVariables();
        const std::string xml =
            "<Game><DefaultLocale>en</DefaultLocale><Splash/><Locale lang=\"en\" "
            "name=\"English\"><Header>T</Header><Text id=\"Pause\">Pause</Text><Text "
            "id=\"Pause\" idx=\"1\">Resume</Text><Text id=\"Pause\" idx=\"2\">Restart</Text><Text "
            "id=\"Pause\" idx=\"3\">Exit</Text><Text id=\"OptsMenu\" idx=\"5\">Effects</Text><Text "
            "id=\"OptsMenu\" idx=\"6\">Music</Text><Text id=\"LevelComplete\" "
            "idx=\"9\">Continue</Text><Text id=\"LevelComplete\" idx=\"12\">Quit</Text></Locale>"
            "</Game>";
        ASSERT_TRUE(CKXMLConfig::InitializeFromText(xml));
        ASSERT_NE(OpenResourceFile(WidenUtf8(pack_.string()), 0), nullptr);
        GameFont.Initialize(0);
        GameFont.LoadFromResourcePath(u"/Fonts/Test");
    }
    void TearDown() override {
        // Textures and font pages are released while the screen is still open; CloseScreen comes
        // after them.
        CKTexture::UnloadAll();
        GameFont.FreePages();
        CloseAllResourceFiles();
        ResetProfileVariables();
        CloseScreen();
        ScreenWidth = ScreenHeight = 0;
        WideMode = 0;
        SetLogSink(previousSink_);
    }

    void Shoot(CKScene& panel, const char* name) {
        // A green stand-in for the scene below.
        ASSERT_NO_FATAL_FAILURE(CaptureFrame(0xFF3C5A3C, [&] { panel.Render(); }));
        SaveFrameIfAsked("FONDAREL_PANELS_PNG", std::string(name) + ".png");
    }
    // Parchment: light and warm.
    void ExpectParchment(int x, int y) const {
        // The two colour checks overlap: a red of 190 with a blue of 150 passes both as parchment
        // and as wood. Probes therefore belong well inside one material.
        const Rgb p = ColourAt(x, y);
        EXPECT_GT(p.r, 180) << x << ", " << y;
        EXPECT_GT(p.r, p.b + 30) << x << ", " << y;
    }
    // Wood: brown, darker than the parchment.
    void ExpectWood(int x, int y) const {
        const Rgb p = ColourAt(x, y);
        EXPECT_GT(p.r, p.b + 20) << x << ", " << y;
        EXPECT_LT(p.r, 200) << x << ", " << y;
    }

    static inline std::filesystem::path pack_;
    LogSink previousSink_;
};

TEST_F(PanelsScreenshotTest, PauseIsParchmentBetweenWoodenRollers) {
    CSubScenePause pause;
    pause.Initialize();
    pause.Open();
    // 40 updates outlast the unrolling, whose counter stops at 31.
    for (int i = 0; i < 40; ++i)
        pause.Update();
    Shoot(pause, "pause");
    // The corner is (350, 213), which puts the parchment probe at (640, 453) and the roller probe
    // at (640, 221).
    const int cx = (Width - 580) / 2, cy = (Height - 374) / 2;
    ExpectParchment(cx + 290, cy + 240);
    ExpectWood(cx + 290, cy + 8);         // the top roller
    ExpectWood(cx + 2, cy + 200);         // the side rail
    const Rgb dimmed = ColourAt(40, 40);  // the scene below, half dark
    // The backdrop's green is 0x5A, or 90. A black cover of alpha 125 leaves about 46, between the
    // two bounds.
    EXPECT_LT(dimmed.g, 0x5A);
    EXPECT_GT(dimmed.g, 0x10);
    pause.Close();
    pause.Free();
}

TEST_F(PanelsScreenshotTest, ResultWindowShowsItsScrollAndCup) {
    CSubSceneComplete window;
    window.Initialize();
    window.ClearLines();
    window.AddLine(u"Customers:", u"", 0, 14, 0);
    window.AddLine(u"Time:", u"s", 0, 185, 180);
    window.AddEmptyLine();
    window.AddLine(u"Wallet:", u"", 100, 640, 0);
    window.SetTitle(u"Gold result!");
    window.SetResult(true, true);
    window.Open();
    // The first 47 updates bring the window to its counting phase, where Escape completes the
    // lines at once; the 20 updates after it let the finished picture settle.
    for (int i = 0; i < 36 + 11; ++i)
        window.Update();
    window.HandleEvent([] {
        CKEvent escape;
        escape.type = EventKeyPress;
        escape.SetKeyCode(27);
        return escape;
    }());
    for (int i = 0; i < 20; ++i)
        window.Update();
    Shoot(window, "result");
    // The left edge is 160, so the cup is probed at (780, 213); gold means strong red and green
    // with little blue.
    const int wx = (Width - 960) / 2;
    ExpectParchment(wx + 300, 68 + 400);
    ExpectWood(wx + 480, 68 + 10);
    const Rgb cup = ColourAt(wx + 620, 68 + 75 + 70);  // the cup's bowl
    EXPECT_GT(cup.r, 200);
    EXPECT_GT(cup.g, 140);
    EXPECT_LT(cup.b, 120);
    window.Close();
    window.Free();
}

}  // namespace
