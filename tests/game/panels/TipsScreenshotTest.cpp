// Every tip of the game drawn through the SDL kit under the dummy drivers, with the game's
// own texts and the generator's frame, arrow and font, in both screen sizes: each shows its
// framed text. With FONDAREL_TIPS_PNG naming a file prefix, each tip is also saved for a
// person to read.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/data/CKResourceFile.h"
#include "engine/media/CKFont.h"
#include "engine/media/CKTexture.h"
#include "game/panels/CSubSceneTutorial.h"
#include "game/rules/ProfileVariables.h"
#include "game/shared/GameGlobals.h"
#include "support/RealKitFixture.h"
#include "tools/content/Texts.h"

namespace {

bool Wanted(const ResourceSpec& spec) {
    return spec.path == "/White" || HasPrefix(spec.path, {"/Tutorial/"});
}

struct TipKind {
    const char* name;
    std::int32_t count;
    void (CSubSceneTutorial::*show)(std::int32_t);
};

const TipKind kTipKinds[] = {
    {"game", 34, &CSubSceneTutorial::ShowGameStep},
    {"newspell", 5, &CSubSceneTutorial::ShowNewSpellStep},
    {"lesson", 3, &CSubSceneTutorial::ShowTeachBeastyStep},
    {"map", 6, &CSubSceneTutorial::ShowLevelsMapStep},
    {"shop", 3, &CSubSceneTutorial::ShowShopStep},
};

class TipsScreenshotTest : public ::testing::TestWithParam<bool>, public RealKitScreen {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        std::ifstream in(std::filesystem::path(FONDAREL_CONTENT_DATA_DIR) / "texts.tsv");
        std::stringstream tsv;
        tsv << in.rdbuf();
        ASSERT_TRUE(ParseTexts(tsv.str(), texts_, error)) << error;
        std::set<char16_t> units = TextUnits(texts_);
        for (char16_t c : AsciiUnits())
            units.insert(c);
        ResourceList list;
        ASSERT_TRUE(LoadGeneratedList(list, error)) << error;
        PackWriter writer;
        SubFileBuilder& sub = writer.AddSubFile(true);
        ASSERT_TRUE(AddGeneratedPictures(sub, list, Wanted, error)) << error;
        ASSERT_TRUE(AddGeneratedFont(sub, "/Fonts/Test", units, error)) << error;
        pack_ = OwnTestFile("tips_shots", ".pak");
        ASSERT_TRUE(writer.Write(pack_, &error)) << error;
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        std::filesystem::remove(pack_, ignored);
    }

    void SetUp() override {
        previousSink_ = SetLogSink([](int, const WString&) {});
        const bool wide = GetParam();
        ASSERT_NO_FATAL_FAILURE(
            OpenScreen("FondarelTipsShot", wide ? 1280 : 1024, wide ? 800 : 768));
        WideMode = wide ? 1 : 0;
        ResetProfileVariables();
        std::string xml =
            "<Game><DefaultLocale>en</DefaultLocale><Splash/><Locale lang=\"en\" "
            "name=\"English\"><Header>T</Header>";
        for (const TextSpec& t : texts_)
            if (t.locale == "en") xml += TextElement(t);
        xml += "</Locale></Game>";
        ASSERT_TRUE(CKXMLConfig::InitializeFromText(xml));
        ASSERT_NE(OpenResourceFile(WidenUtf8(pack_.string()), 0), nullptr);
        GameFont.Initialize(0);
        GameFont.LoadFromResourcePath(u"/Fonts/Test");
        tip.Initialize();
    }
    void TearDown() override {
        CKTexture::UnloadAll();
        GameFont.FreePages();
        CloseAllResourceFiles();
        ResetProfileVariables();
        CloseScreen();
        ScreenWidth = ScreenHeight = 0;
        WideMode = 0;
        SetLogSink(previousSink_);
    }

    CSubSceneTutorial tip;
    static inline std::vector<TextSpec> texts_;
    static inline std::filesystem::path pack_;
    LogSink previousSink_;
};

TEST_P(TipsScreenshotTest, EveryTipShowsItsFramedText) {
    for (const TipKind& kind : kTipKinds) {
        for (std::int32_t step = 0; step < kind.count; ++step) {
            const std::string name = std::string(kind.name) + "_" + std::to_string(step);
            SCOPED_TRACE(name);
            (tip.*kind.show)(step);
            // The step asks the engine to open the overlay; here it is opened by hand and
            // run until it rests, fully shown.
            tip.Open();
            for (int frame = 0; frame < 60; ++frame)
                tip.Update();
            // A dark stand-in for the scene below.
            ASSERT_NO_FATAL_FAILURE(CaptureFrame(0xFF203040, [&] { tip.Render(); }));
            SaveFrameIfAsked("FONDAREL_TIPS_PNG",
                             name + (GetParam() ? "_wide" : "_narrow") + ".png");
            // The tip's text is drawn in its orange, inside its frame.
            const KRect tl = tip.FramePieces[0].GetRect();
            const KRect br = tip.FramePieces[8].GetRect();
            const int orange =
                Count(static_cast<int>(tl.x), static_cast<int>(tl.y), static_cast<int>(br.x + br.w),
                      static_cast<int>(br.y + br.h),
                      [](int r, int g, int b) { return r > 200 && g > 120 && b < 110; });
            EXPECT_GT(orange, 50);
            // No arrow, at either end of its swing, covers the frame (it may touch its rim):
            // the overlay turns its picture about the middle, 17 pixels left of the arrow's x
            // and half a picture down, and the arrow's shape keeps within a square of 3/4 of
            // the picture.
            constexpr float kRim = 12;
            for (int i = 0; i < 4; ++i) {
                TutorialArrow& a = tip.Arrows[i];
                if (!a.picture.IsVisible()) continue;
                const float half = a.picture.GetHeight() * 3 / 8 - kRim;
                for (const auto& [x, y] : {std::pair{a.x1, a.y1}, std::pair{a.x2, a.y2}}) {
                    const float cx = x - 17 + a.picture.GetWidth() / 2;
                    const float cy = y + a.picture.GetHeight() / 2;
                    const bool apart = cx + half <= tl.x || cx - half >= br.x + br.w ||
                                       cy + half <= tl.y || cy - half >= br.y + br.h;
                    EXPECT_TRUE(apart) << "arrow " << i << " at " << x << ", " << y;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, TipsScreenshotTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "Wide" : "Narrow";
                         });

}  // namespace
