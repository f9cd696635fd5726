// Every tip the game shows, laid out with the game's own texts and the generator's font on
// the fake kit, in the wide and the narrow screen: the lines and the click prompt stay inside
// the frame, and the prompt stays clear of the text above it.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/media/CKFont.h"
#include "game/panels/CSubSceneTutorial.h"
#include "tests/game/panels/PanelsFixture.h"
#include "tools/content/FontBuilder.h"
#include "tools/content/Generator.h"
#include "tools/content/Texts.h"

namespace {

// From the frame's outer edge to just inside its inner line (the frame picture's rim).
constexpr float kInset = 8;

// Slurps the whole table into one string before parsing. A file that does not open gives an empty
// string, so the result then rests on ParseTexts.
bool LoadGameTexts(std::vector<TextSpec>& texts, std::string& error) {
    std::ifstream in(std::filesystem::path(FONDAREL_CONTENT_DATA_DIR) / "texts.tsv");
    std::stringstream tsv;
    tsv << in.rdbuf();
    return ParseTexts(tsv.str(), texts, error);
}

// One family of tips: steps 0 to count - 1 are each valid arguments for show, a member pointer
// called on the fixture's tip.
struct Tip {
    const char* name;
    std::int32_t count;
    void (CSubSceneTutorial::*show)(std::int32_t);
};

// The counts are kept by hand, so a step added to the overlay is laid out here only once its count
// is raised.
const Tip kTips[] = {
    {"game", 34, &CSubSceneTutorial::ShowGameStep},
    {"new spell", 5, &CSubSceneTutorial::ShowNewSpellStep},
    {"dragon lesson", 3, &CSubSceneTutorial::ShowTeachBeastyStep},
    {"levels map", 6, &CSubSceneTutorial::ShowLevelsMapStep},
    {"shop", 3, &CSubSceneTutorial::ShowShopStep},
    {"credits", 16, &CSubSceneTutorial::ShowCredit},
};

// The texts and the font pack are made once for the suite. Each test then gets its own engine,
// configuration and overlay.
class TutorialLayoutTest : public PanelsTest {
  protected:
    // This hides the base's static method of the same name, so the base has to be called
    // explicitly, and first.
    static void SetUpTestSuite() {
        PanelsTest::SetUpTestSuite();
        std::string error;
        ASSERT_TRUE(LoadGameTexts(texts_, error)) << error;
        // Characters are gathered from every locale's texts, although the constructor configures
        // only the English ones.
        std::set<char16_t> units = TextUnits(texts_);
        for (char c = ' '; c <= '~'; ++c)
            units.insert(static_cast<char16_t>(c));
        BuiltFont font;
        std::vector<char16_t> missing;
        ASSERT_TRUE(BuildFont(FONDAREL_CONTENT_FONT, kFontCellHeight, units, font, missing, error))
            << error;
        PackWriter writer;
        SubFileBuilder& sub = writer.AddSubFile(false);
        sub.AddEntry("/Fonts/Test", ResourceTypeFont, font.table);
        // The process id keeps test processes running side by side in one directory from writing
        // or deleting each other's pack.
        fontPack_ = std::filesystem::current_path() /
                    ("tutorial_layout_font_" + std::to_string(getpid()) + ".pak");
        ASSERT_TRUE(writer.Write(fontPack_, &error)) << error;
    }
    static void TearDownTestSuite() {
        // With an error code given, a pack that was never written does not make the removal throw.
        std::error_code ignored;
        std::filesystem::remove(fontPack_, ignored);
        PanelsTest::TearDownTestSuite();
    }

    // Relies on SetUpTestSuite having filled texts_ and written the font pack, which the test
    // framework does before it constructs the first fixture.
    TutorialLayoutTest() {
        std::string xml;
        for (const TextSpec& t : texts_) {
            if (t.locale != "en") continue;
            xml += TextElement(t);
        }
        ConfigureScenePacks(xml, "T", false);
        // EXPECT rather than ASSERT, because ASSERT returns from the function and a constructor
        // does not allow that. The pack is opened before the font is loaded from its path inside
        // it.
        EXPECT_NE(OpenResourceFile(WidenUtf8(fontPack_.string()), 0), nullptr);
        GameFont.Initialize(0);
        GameFont.LoadFromResourcePath(u"/Fonts/Test");
    }
    ~TutorialLayoutTest() override {
        // The engine was started with a pointer to tip, a member destroyed right after this body,
        // so the engine must go first.
        if (EngineStarted) CKEngine::Free();
        GameFont.Initialize(0);
    }

    // The drawn boxes of the shown tip checked against its frame.
    void CheckLayout() {
        // Pieces 0 and 8 are the top-left and bottom-right corners, so their outer edges bound the
        // whole frame.
        const KRect tl = tip.FramePieces[0].GetRect();
        const KRect br = tip.FramePieces[8].GetRect();
        const float left = tl.x, top = tl.y, right = br.x + br.w, bottom = br.y + br.h;
        EXPECT_GE(left, 0);
        EXPECT_GE(top, 0);
        EXPECT_LE(right, static_cast<float>(ScreenWidth));
        EXPECT_LE(bottom, static_cast<float>(ScreenHeight));
        // How far down a line draws: the font's glyphs end with its line.
        const float lineHeight = GameFont.GetLineHeight(tip.TextLines[0].GetScale());
        float textBottom = 0;
        // Lines the tip does not use are empty and skipped, so they do not push textBottom down.
        for (CKCLabel& line : tip.TextLines) {
            if (line.GetText().empty()) continue;
            const KRect r = line.GetRect();
            // The text is centred in a label that may be wider than the frame, so the drawn extent
            // is the label's middle plus and minus half the text width. A label at x 50, 1180
            // wide, has its middle at 640; a 400 pixel text then spans 440 to 840.
            const float t = line.GetTextWidth();
            EXPECT_GE(r.x + r.w / 2 - t / 2, left + kInset) << ToUtf8(line.GetText());
            EXPECT_LE(r.x + r.w / 2 + t / 2, right - kInset) << ToUtf8(line.GetText());
            EXPECT_GE(r.y, top + kInset) << ToUtf8(line.GetText());
            EXPECT_LE(r.y + lineHeight, bottom - kInset) << ToUtf8(line.GetText());
            textBottom = std::max(textBottom, r.y + lineHeight);
        }
        if (promptShown_) {
            const KRect p = tip.ClickPrompt.GetRect();
            const float t = tip.ClickPrompt.GetTextWidth();
            EXPECT_GE(p.y, textBottom) << "the prompt runs into the text";
            EXPECT_LE(p.y + GameFont.GetLineHeight(tip.ClickPrompt.GetScale()), bottom - kInset)
                << "the prompt leaves the frame";
            EXPECT_GE(p.x + p.w / 2 - t / 2, left + kInset);
            EXPECT_LE(p.x + p.w / 2 + t / 2, right - kInset);
        }
    }

    void CheckEveryTip(bool wide) {
        StartEngine(SceneIdGame, {&tip}, wide);
        // Without this, a start that ignored the flag would let both tests pass on the same
        // layout.
        ASSERT_EQ(WideMode, wide ? 1 : 0);
        // The accented letter is outside the ASCII range added in SetUpTestSuite, so finding it
        // shows that the texts' own characters reached the font.
        ASSERT_TRUE(GameFont.HasSymbol(u'W') && GameFont.HasSymbol(u'\u00E9'));
        for (const Tip& kind : kTips) {
            for (std::int32_t step = 0; step < kind.count; ++step) {
                SCOPED_TRACE(std::string(kind.name) + " tip " + std::to_string(step));
                // Cleared so that a delay left by the previous tip is not taken for this one's.
                tip.ClickDelay = 0;
                (tip.*kind.show)(step);
                // A tip with a delay keeps its prompt hidden until the delay has run out, so
                // visibility after one frame would not tell. The delay does, and the prompt's
                // place is checked while it is still hidden.
                promptShown_ = tip.ClickDelay > 0;
                Frames(1);
                ASSERT_EQ(CKEngine::GetCurrentSubScene(), SubSceneIdTutorial);
                CheckLayout();
            }
        }
    }

    CSubSceneTutorial tip;
    bool promptShown_ = false;
    static inline std::vector<TextSpec> texts_;
    static inline std::filesystem::path fontPack_;
};

// Each of the two tests lays out 34 + 5 + 3 + 6 + 3 + 16 = 67 tips, one shown over the other
// without closing.
TEST_F(TutorialLayoutTest, EveryTipFitsItsFrameOnTheWideScreen) {
    CheckEveryTip(true);
}

TEST_F(TutorialLayoutTest, EveryTipFitsItsFrameOnTheNarrowScreen) {
    CheckEveryTip(false);
}

}  // namespace
