// The tip overlay as the program connects it: every scene it teaches reaches it, and the
// puzzle's and the lesson's tips draw their scene's own pointer over the veil.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "engine/data/CKResourceFile.h"
#include "engine/kit/FakeKit.h"
#include "engine/media/CKTexture.h"
#include "engine/os/TempHome.h"
#include "game/app/TutorialLinks.h"
#include "game/rules/ProfileVariables.h"
#include "game/scenes/CSceneLevelsMap.h"
#include "game/scenes/CSceneNewSpell.h"
#include "game/scenes/CSceneShop.h"
#include "game/scenes/CSceneTeachBeasty.h"
#include "tests/support/PngHeader.h"
#include "tools/pack/PackWriter.h"

namespace {

// The scenes, the overlay and the links between them are globals. The pack is written once for the
// suite, while the constructor starts the engine and connects the links for each test and the
// destructor takes both apart again.
class TutorialLinksTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The process id keeps test programs running at the same time from sharing a folder.
        folder_ = std::filesystem::current_path() / ("links_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        PackWriter main;
        main.AddSubFile(false).AddEntry("/Menu/Arrow", 1, PngHeader(32, 32));
        std::string error;
        ASSERT_TRUE(main.Write(folder_ / "main.pak", &error)) << error;
    }
    static void TearDownTestSuite() {
        // With an error code the removal reports a failure instead of throwing, so leftovers
        // cannot fail the suite.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    TutorialLinksTest() {
        SetKit(&kit);
        previousSink_ = SetLogSink([](int, const WString&) {});
        ResetSettingsVariables();
        const std::string xml = "<Game><DefaultLocale>en</DefaultLocale><Resource file=\"" +
                                (folder_ / "main.pak").string() +
                                "\"/><Splash/><Locale lang=\"en\" name=\"English\"><Header>T"
                                "</Header></Locale></Game>";
        // The configuration names the main pack, so it is read before that pack is opened and
        // before the engine starts. The checks are EXPECT because the ASSERT macros return from
        // the function, which a constructor does not allow.
        EXPECT_TRUE(CKXMLConfig::InitializeFromText(xml));
        OpenResourceFile(MainResourceFile, 0);
        EngineParams params;
        params.title = u"Links test";
        EXPECT_TRUE(CKEngine::Initialize(params));
        ConnectTutorial();
    }
    ~TutorialLinksTest() override {
        // The scenes outlive the test, but the arrow texture is local to it. The test detaches it
        // itself, except when an ASSERT leaves the loop early; clearing it here covers that case,
        // before the textures are unloaded.
        SceneNewSpell.GetCursorImage().SetTexture(nullptr);
        SceneTeachBeasty.GetCursorImage().SetTexture(nullptr);
        CKEngine::Free();
        CloseAllResourceFiles();
        CKTexture::UnloadAll();
        // Empties the links in both directions, so that the next test sees only what its own
        // ConnectTutorial call sets.
        SubSceneTutorial.Hosts = {};
        NewSpellTutorial = {};
        TeachBeastyTutorial = {};
        LevelsMapTutorial = {};
        ShopTutorial = {};
        ResetSettingsVariables();
        SetLogSink(previousSink_);
        SetKit(nullptr);
    }

    FakeKit kit;
    TempHome home;
    static inline std::filesystem::path folder_;

  private:
    LogSink previousSink_;
};

TEST_F(TutorialLinksTest, EveryTaughtSceneReachesTheOverlayAndIsReachedByIt) {
    for (int mode = 0; mode < kTutorialModeCount; ++mode) {
        SCOPED_TRACE(mode);
        const TutorialHost& host = SubSceneTutorial.Hosts[static_cast<std::size_t>(mode)];
        EXPECT_TRUE(host.update);
        EXPECT_TRUE(host.handleEvent);
        EXPECT_TRUE(host.renderCursor);
        // The scenes that grey themselves under a tip.
        const bool dims = mode == TutorialModeGame || mode == TutorialModeNewSpell ||
                          mode == TutorialModeTeachBeasty;
        // Compared both ways: the three dimming modes must have the callbacks, and the others must
        // not have them.
        EXPECT_EQ(static_cast<bool>(host.dimAll), dims);
        EXPECT_EQ(static_cast<bool>(host.undimAll), dims);
    }
    // The opposite direction, from each scene to the overlay. The kitchen's own link is not among
    // these four.
    EXPECT_NE(NewSpellTutorial.showStep, nullptr);
    EXPECT_NE(TeachBeastyTutorial.showStep, nullptr);
    EXPECT_NE(LevelsMapTutorial.showStep, nullptr);
    EXPECT_NE(ShopTutorial.showStep, nullptr);
}

TEST_F(TutorialLinksTest, PuzzleAndLessonTipsDrawTheSceneCursorOnlyWhenItIsTheGames) {
    CKTexture arrow;
    arrow.LoadFromResourcePath(u"/Menu/Arrow");
    struct Case {
        std::int32_t mode;
        CKCImage* cursor;
    };
    const Case cases[] = {{TutorialModeNewSpell, &SceneNewSpell.GetCursorImage()},
                          {TutorialModeTeachBeasty, &SceneTeachBeasty.GetCursorImage()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The scene hid its pointer when the tip opened, and keeps moving it.
        c.cursor->SetTexture(&arrow);
        c.cursor->SetPosition(300, 200);
        // The image stays hidden while the overlay calls renderCursor, so the quad expected below
        // shows that the pointer is drawn in spite of that.
        c.cursor->Hide();
        const TutorialHost& host = SubSceneTutorial.Hosts[static_cast<std::size_t>(c.mode)];
        CustomCursor = 1;
        // Drops the quads drawn so far, so that the count below belongs to this one call.
        kit.ClearRecords();
        host.renderCursor();
        // Has to stop the test on failure, because the next lines read the first quad. Its first
        // corner must lie where the scene put the pointer, at 300, 200.
        ASSERT_EQ(kit.quads.size(), 1u);
        EXPECT_FLOAT_EQ(kit.quads[0].v[0].x, 300);
        EXPECT_FLOAT_EQ(kit.quads[0].v[0].y, 200);
        // With the system's pointer the overlay draws none of its own.
        CustomCursor = 0;
        // Without this the quad from the first half would still be there and the list could not be
        // empty.
        kit.ClearRecords();
        host.renderCursor();
        EXPECT_TRUE(kit.quads.empty());
        c.cursor->SetTexture(nullptr);
    }
}

}  // namespace
