// Every scene and panel of the game opened on the test kit over the generated content, in
// the wide and the narrow layout, with the longest of each text that texts.tsv holds: for
// every visible label and button caption, the box its text is drawn in lies on the screen
// and inside the frame, button or tip it belongs to, and overlaps no other visible text and
// no other button of the same scene or panel.
//
// The drawn box of a text is as wide as the font measures it and, from the label's top, runs
// from where the font's line begins (the content generator's line top) to the glyphs'
// height (CKFont::GetLineHeight).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "engine/kit/FakeKit.h"
#include "engine/media/CKFont.h"
#include "engine/os/TempHome.h"
#include "engine/ui/CKCBlinkButton.h"
#include "engine/ui/CKCButton.h"
#include "engine/ui/CKCFrame.h"
#include "engine/ui/CKCImage.h"
#include "engine/ui/CKCLabel.h"
#include "game/app/GameScenes.h"
#include "game/app/ProgramEntry.h"
#include "game/panels/CCBottomPanel.h"
#include "game/panels/CSubSceneBuyUpgrade.h"
#include "game/panels/CSubSceneComplete.h"
#include "game/panels/CSubSceneCups.h"
#include "game/panels/CSubSceneReallyExit.h"
#include "game/panels/CSubSceneTutorial.h"
#include "game/panels/WordWrap.h"
#include "game/play/CSceneGame.h"
#include "game/play/LevelEnd.h"
#include "game/play/ResultWindowLines.h"
#include "game/rules/LevelModel.h"
#include "game/rules/MapRules.h"
#include "game/rules/ProfileVariables.h"
#include "game/save/CStorage.h"
#include "game/scenes/CSceneMenu.h"
#include "game/scenes/CSceneNewSpell.h"
#include "game/scenes/CSceneStory.h"
#include "game/scenes/LoadingThread.h"
#include "game/scenes/StoryText.h"
#include "game/shared/Cups.h"
#include "game/shared/GameGlobals.h"
#include "game/shared/SceneExchange.h"
#include "game/shared/SceneIds.h"
#include "tests/support/ChildRun.h"
#include "tools/content/FontBuilder.h"
#include "tools/content/Generator.h"
#include "tools/content/Texts.h"

namespace {

// A drawn text or a button, in screen pixels.
struct Box {
    float left, top, right, bottom;
    bool Overlaps(const Box& o) const {
        constexpr float e = 0.5f;  // touching is not overlapping
        return left < o.right - e && o.left < right - e && top < o.bottom - e && o.top < bottom - e;
    }
    bool Inside(const Box& o) const {
        constexpr float e = 0.5f;
        return left >= o.left - e && right <= o.right + e && top >= o.top - e &&
               bottom <= o.bottom + e;
    }
};

Box Screen() {
    return Box{0, 0, static_cast<float>(ScreenWidth), static_cast<float>(ScreenHeight)};
}

std::string Describe(const Box& b) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)-(%.0f, %.0f)", b.left, b.top, b.right, b.bottom);
    return text;
}

struct Text {
    std::string text;
    Box box;
    bool hasHolder = false;  // a frame or button that it must keep inside
    Box holder{};
    const CKComponent* owner = nullptr;  // the button a caption belongs to
    bool ownWidth = false;               // the label's own width holds the text
    Box own{};
};

struct Button {
    Box box;
    const CKComponent* component;
};

// Where the font's line begins below a label's top, at scale 1.
float gLineTop = 0;

// The texts and buttons a scene or panel shows, as it draws them.
class Collector {
  public:
    std::vector<Text> texts;
    std::vector<Button> buttons;
    std::vector<Box> pictures;

    void Walk(const ComponentList& list, float ox, float oy, unsigned alpha, const Box* holder) {
        for (CKComponent* c : list.Items()) {
            if (c == nullptr || !c->IsVisible()) continue;
            const unsigned a = alpha * c->GetAlpha() / 255;
            if (a == 0) continue;
            const KRect r = c->GetRect();
            if (auto* frame = dynamic_cast<CKCFrame*>(c)) {
                // A frame still growing or shrinking is not settled: its texts are not where
                // they end up. One that stands partly off the screen has slid away (the
                // bottom panel, while a hint is shown) or is on its way in.
                if (frame->GetScaleX() != 1 || frame->GetScaleY() != 1) continue;
                const Box own{ox + r.x, oy + r.y, ox + r.x + r.w, oy + r.y + r.h};
                if (r.w > 0 && r.h > 0 && !own.Inside(Screen())) continue;
                Walk(frame->GetChildren(), ox + r.x, oy + r.y, a,
                     r.w > 0 && r.h > 0 ? &own : holder);
                // The bar's pictures stand beside its values (the clock's ring, the coins):
                // no value reaches into them. Its background holds everything.
                if (dynamic_cast<CCBottomPanel*>(frame) != nullptr) {
                    for (CKComponent* child : frame->GetChildren().Items()) {
                        auto* image = dynamic_cast<CKCImage*>(child);
                        if (image == nullptr || !image->IsVisible() || image->GetAlpha() == 0)
                            continue;
                        const KRect ir = image->GetRect();
                        if (ir.w >= r.w) continue;
                        pictures.push_back(Box{own.left + ir.x, own.top + ir.y,
                                               own.left + ir.x + ir.w, own.top + ir.y + ir.h});
                    }
                }
            } else if (auto* label = dynamic_cast<CKCLabel*>(c)) {
                AddLabel(*label, ox, oy, holder, nullptr);
            } else if (auto* button = dynamic_cast<CKCButton*>(c)) {
                AddButton(*button, button->GetCaption(), ox, oy, holder);
            } else if (auto* blink = dynamic_cast<CKCBlinkButton*>(c)) {
                AddButton(*blink, blink->GetCaption(), ox, oy, holder);
            }
        }
    }

    void AddLabel(CKCLabel& label, float ox, float oy, const Box* holder,
                  const CKComponent* owner) {
        CKFont* font = label.GetFont();
        const WString text = label.GetText();
        if (font == nullptr || text.empty()) return;
        const float scale = label.GetScale();
        const float width = font->GetStringWidth(text, scale);
        const KRect r = label.GetRect();
        float x = ox + r.x;
        if (label.GetAlign() == AlignCenter) x += (r.w - width) / 2;
        if (label.GetAlign() == AlignRight) x += r.w - width;
        const float y = oy + r.y;
        // Nothing but spaces draws nothing.
        if (text.find_first_not_of(u' ') == WString::npos) return;
        Text t;
        t.text = ToUtf8(text);
        t.box = Box{x, y + gLineTop * scale, x + width, y + font->GetLineHeight(scale)};
        // The spacing after the last glyph is not drawn.
        t.box.right -= static_cast<float>(font->GetLetterSpacing()) * scale;
        if (holder != nullptr) {
            t.hasHolder = true;
            t.holder = *holder;
        }
        t.owner = owner;
        // A label given a width lays its text out in it: a centred or right-aligned text
        // keeps to that width (the result window's captions to their column).
        // Left-aligned texts may run on to the right, where the overlap checks look.
        t.ownWidth = r.w > 0 && owner == nullptr && label.GetAlign() != AlignLeft;
        t.own = Box{ox + r.x, t.box.top, ox + r.x + r.w, t.box.bottom};
        texts.push_back(t);
    }

    template <class B>
    void AddButton(B& button, CKCLabel& caption, float ox, float oy, const Box* holder) {
        const KRect r = button.GetRect();
        const Box own{ox + r.x, oy + r.y, ox + r.x + r.w, oy + r.y + r.h};
        buttons.push_back(Button{own, &button});
        // The caption is drawn in the button's rectangle.
        const KRect saved = caption.GetRect();
        caption.SetRect(r);
        const std::size_t before = texts.size();
        AddLabel(caption, ox, oy, &own, &button);
        caption.SetRect(saved);
        // A caption keeps inside its button across; it may stand over the button's edge
        // above and below as long as it keeps inside what holds the button.
        if (texts.size() > before) {
            Text& t = texts.back();
            t.holder.top = holder != nullptr ? holder->top : 0;
            t.holder.bottom = holder != nullptr ? holder->bottom : static_cast<float>(ScreenHeight);
        }
    }
};

// The scene or panel registered under the id.
CKScene* FindScene(const std::vector<CKScene*>& list, int id) {
    for (CKScene* scene : list) {
        if (scene->GetId() == id) return scene;
    }
    return nullptr;
}

// One thing to look at: the scene it opens, what it does there once that scene has run a
// while, and how many frames it then waits before it looks.
struct Station {
    std::string name;
    int scene = 0;
    std::function<void()> prepare;  // before the scene opens
    std::function<void()> act;      // once the scene has settled; may open a panel
    int frames = 90;
    bool (*ready)() = nullptr;   // waits (up to 12000 frames) until this holds, if given
    int settle = 60;             // frames the scene runs before `act`
    std::function<void()> then;  // halfway through the frames, a second step
    // The player's hand: at each frame (counted from `act`) the pointer moves to (x, y), and
    // the left button goes down (1), up (0) or stays (-1).
    struct Hand {
        int frame;
        float x, y;
        int button;
    };
    std::vector<Hand> hand;
};

// A drag from (x0, y0) to (x1, y1), in the wide layout's places of the puzzle board (32
// higher and 128 to the left in the narrow one), from the frame `at` on; the frame after.
int Drag(std::vector<Station::Hand>& hand, int at, float x0, float y0, float x1, float y1) {
    const float dx = WideMode ? 0.0f : -128.0f, dy = WideMode ? 0.0f : -32.0f;
    hand.push_back({at, x0 + dx, y0 + dy, -1});
    hand.push_back({at + 3, x0 + dx, y0 + dy, 1});
    for (int i = 1; i <= 12; ++i)
        hand.push_back({at + 5 + 2 * i, x0 + dx + (x1 - x0) * static_cast<float>(i) / 12,
                        y0 + dy + (y1 - y0) * static_cast<float>(i) / 12, -1});
    hand.push_back({at + 33, x1 + dx, y1 + dy, 0});
    return at + 60;
}

// The longest text of each section and id among the locales, as the English one.
std::vector<TextSpec> LongestTexts(const std::vector<TextSpec>& all) {
    std::map<std::pair<std::string, std::int32_t>, TextSpec> longest;
    for (const TextSpec& t : all) {
        const auto key = std::make_pair(t.section, t.id);
        auto it = longest.find(key);
        if (it == longest.end() || WidenUtf8(t.text).size() > WidenUtf8(it->second.text).size())
            longest[key] = t;
    }
    std::vector<TextSpec> out;
    for (auto& [key, t] : longest) {
        t.locale = "en";
        out.push_back(t);
    }
    return out;
}

class LayoutCheckTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        const char* binary = std::getenv("FONDAREL_TEST_BINARY_DIR");
        ASSERT_NE(binary, nullptr) << "FONDAREL_TEST_BINARY_DIR names the build folder";
        const std::filesystem::path content = std::filesystem::path(binary) / "content";
        ASSERT_TRUE(std::filesystem::exists(content / "Config.xml"))
            << "the generated content is missing from " << content;

        std::ifstream in(std::filesystem::path(FONDAREL_CONTENT_DATA_DIR) / "texts.tsv");
        std::stringstream tsv;
        tsv << in.rdbuf();
        std::vector<TextSpec> all;
        std::string error;
        ASSERT_TRUE(ParseTexts(tsv.str(), all, error)) << error;
        // The font as the generator builds it, for where its line begins.
        BuiltFont font;
        std::vector<char16_t> missing;
        ASSERT_TRUE(
            BuildFont(FONDAREL_CONTENT_FONT, kFontCellHeight, TextUnits(all), font, missing, error))
            << error;
        gLineTop = static_cast<float>(font.lineTop);

        // The program reads its installation from the working folder: the packs linked, and
        // a Config.xml of the longest texts.
        work_ = std::filesystem::temp_directory_path() /
                ("layout_check_" + std::to_string(getpid()) + (GetParam() ? "_wide" : "_narrow"));
        std::filesystem::create_directories(work_);
        for (const char* name : {"Fondarel.pak", "Locale.pak", "play.url"}) {
            if (std::filesystem::exists(content / name))
                std::filesystem::create_symlink(content / name, work_ / name);
        }
        ConfigNames names{"Fondarel.pak", "Locale.pak", "Fondarel"};
        std::ofstream(work_ / "Config.xml") << MakeConfigXml(LongestTexts(all), names);
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(work_);
        SetRandomClock([] { return 1000u; }, [t = 0u]() mutable { return ++t; });
        LevelModel::SetSeedClock([] { return 777u; });
        ResetSettingsVariables();
        ResetProfileVariables();
        SetKit(&kit_);
        WritePlayer();
    }

    void TearDown() override {
        SetKit(nullptr);
        SetRandomClock({}, {});
        LevelModel::SetSeedClock({});
        ResetSettingsVariables();
        ResetProfileVariables();
        if (!previousFolder_.empty()) std::filesystem::current_path(previousFolder_);
        std::error_code ignored;
        std::filesystem::remove_all(work_, ignored);
    }

    // A player far on: every level open, a furnished kitchen, every tip seen (the check
    // opens them itself), a long name and a wallet of many digits.
    static void WritePlayer() {
        CStorage::InitStorage();
        CStorage::SetCurrentProfile(0);
        CStorage::SetPlayerName(u"Maximiliane Wolkenstein");
        for (int level = 0; level < kLevelCount; ++level)
            LevelState[static_cast<std::size_t>(level)] = level < 59 ? LevelPassed : LevelOpen;
        UpgradeLevels = LevelModel::LevelTable[59].need;
        SeenEveryTip();
        Wallet = 999999;
        ASSERT_TRUE(CStorage::SaveProfile());
        ASSERT_TRUE(CStorage::SaveSettings());
        ResetSettingsVariables();
        ResetProfileVariables();
    }

    static void SeenEveryTip() {
        HintShown.fill(1);
        NewSpellHintShown.fill(1);
        TeachBeastyHintShown.fill(1);
        LevelsMapHintShown.fill(1);
        ShopHintShown.fill(1);
    }

    static void PlayLevel(int level) {
        LevelModel::SelectLevel(static_cast<std::uint8_t>(level));
        SpellIndex = level / kLocationLevels;
        SceneMode = SceneModeLevel;
        StoryPart = StoryBeginning;
    }

    std::vector<Station> Stations() {
        std::vector<Station> s;
        auto add = [&s](std::string name, int scene, std::function<void()> act = {},
                        int frames = 90, std::function<void()> prepare = {}) {
            Station st;
            st.name = std::move(name);
            st.scene = scene;
            st.prepare = std::move(prepare);
            st.act = std::move(act);
            st.frames = frames;
            s.push_back(std::move(st));
        };
        auto panel = [](int id) { return [id] { CKEngine::RunSubScene(id); }; };

        // The menu's pages.
        // The menu's intro ends before a page is asked for.
        add("menu", SceneIdMenu, {}, 400);
        add(
            "menu options", SceneIdMenu, [] { SceneMenu.OnPanelButton(1); }, 300);
        s.back().settle = 400;
        add(
            "menu players", SceneIdMenu,
            [] { SceneMenu.OnButton(&SceneMenu.GetMainPage().changeProfile); }, 300);
        s.back().settle = 400;
        add(
            "menu name entry", SceneIdMenu,
            [] { SceneMenu.OnButton(&SceneMenu.GetMainPage().changeProfile); }, 600);
        s.back().settle = 400;
        s.back().then = [] { SceneMenu.OnButton(&SceneMenu.GetProfilesPage().newProfile); };
        add(
            "menu cups", SceneIdMenu, [] { SceneMenu.OnPanelButton(2); }, 300);
        s.back().settle = 400;

        // The map, its tips and panels.
        add("levels map", SceneIdLevelsMap);
        for (int step = 0; step < 6; ++step)
            add("levels map tip " + std::to_string(step), SceneIdLevelsMap,
                [step] { SubSceneTutorial.ShowLevelsMapStep(step); });
        add("need-shop notice", SceneIdLevelsMap, panel(SubSceneIdNeedShop));
        add("quit confirmation", SceneIdLevelsMap, panel(SubSceneIdQuitConfirm), 90, [] {
            QuitConfirmTargetScene = 0;
            QuitConfirmFadeIn = 1;
            QuitConfirmFadeOutOnStay = 1;
        });

        // The cups: the gallery with every cup won, each cup's hover box, big view and popup.
        auto allCups = [] { CupWon.fill(1); };
        add("cups gallery", SceneIdLevelsMap, panel(SubSceneIdCups), 90, [allCups] {
            allCups();
            CupToShow = CupGallery;
        });
        for (int k = 0; k < CupCount; ++k) {
            add(
                "cup hover " + std::to_string(k), SceneIdMenu,
                [k] {
                    CupToShow = CupGallery;
                    CKEngine::RunSubScene(SubSceneIdCups);
                    hoverCup_ = k;
                },
                60, allCups);
            add(
                "cup big view " + std::to_string(k), SceneIdMenu,
                [k] {
                    CupToShow = CupGallery;
                    CKEngine::RunSubScene(SubSceneIdCups);
                    bigCup_ = k;
                },
                160, allCups);
            add(
                "cup popup " + std::to_string(k), SceneIdLevelsMap,
                [k] {
                    CupToShow = k;
                    CKEngine::RunSubScene(SubSceneIdCups);
                },
                120, allCups);
        }

        // The story: its title card, every subtitle, the page, and the end.
        add("story title", SceneIdStory, {}, 60, [] {
            StoryPart = StoryBeginning;
            LevelModel::SelectLevel(0);
        });
        for (int id : {0, 1, 2, 4, 5, 6, 7, 8, 13, 14, 15, 16})
            add(
                "story subtitle " + std::to_string(id), SceneIdStory,
                [id] { SceneStory.ShowSubtitle(id); }, 10, [] { StoryPart = StoryEnd; });
        // The page fades in with its part of the story: here it is shown at once.
        add(
            "story page", SceneIdStory,
            [] {
                SceneStory.ShowPage(3);
                for (int i = 0; i < 4; ++i)
                    SceneStory.GetPageLabel(i).SetAlpha(255);
            },
            1, [] { StoryPart = StoryEnd; });

        // A level of each location, pause, the exit confirmation, every tip of the kitchen
        // and the result window in each outcome.
        for (int level : {1, 20, 40}) {
            add("level " + std::to_string(level), SceneIdGame, {}, 300,
                [level] { PlayLevel(level); });
        }
        add("pause", SceneIdGame, panel(SubSceneIdPause), 90, [] { PlayLevel(1); });
        add("exit confirmation", SceneIdGame, panel(SubSceneIdExitConfirm), 90,
            [] { PlayLevel(1); });
        for (int step = 0; step < 34; ++step)
            add(
                "kitchen tip " + std::to_string(step), SceneIdGame,
                [step] { SubSceneTutorial.ShowGameStep(step); }, 90,
                [step] { PlayLevel(step < 20 ? 1 : 20); });
        for (int rating : {RatingFailed, RatingPassed, RatingGold}) {
            add(
                "result window " + std::to_string(rating), SceneIdGame,
                [rating] {
                    LevelResult r;
                    r.rating = static_cast<LevelRating>(rating);
                    r.customers = 99;
                    r.secondsPlayed = 999;
                    r.secondsTotal = 999;
                    // Counted up a step a frame: wide numbers that the check waits for.
                    r.money = 9999;
                    r.reward = 9999;
                    r.best = 9999;
                    r.walletBefore = 999999;
                    r.walletAfter = 999999;
                    FillLevelResultWindow(SubSceneComplete, r);
                    CKEngine::RunSubScene(SubSceneIdLevelComplete);
                },
                9000, [] { PlayLevel(1); });
        }
        for (int k = 0; k < 16; ++k)
            add(
                "credit " + std::to_string(k), SceneIdGame, [k] { SubSceneTutorial.ShowCredit(k); },
                90, [] { PlayLevel(1); });

        // The shop, its tips, every purchase window and the lesson's start panel.
        add("shop", SceneIdShop, {}, 120);
        for (int step = 0; step < 3; ++step)
            add("shop tip " + std::to_string(step), SceneIdShop,
                [step] { SubSceneTutorial.ShowShopStep(step); });
        for (int zone = 0; zone < 14; ++zone)
            add(
                "purchase window " + std::to_string(zone), SceneIdShop,
                [zone] {
                    SelectedUpgrade = zone;
                    CKEngine::RunSubScene(SubSceneIdUpgrade);
                },
                120);
        add("lesson start panel", SceneIdShop, panel(SubSceneIdStartBeasty), 120);

        // The dragon lesson, its tips and its end.
        add("dragon lesson", SceneIdTeachBeasty, {}, 300);
        for (int step = 0; step < 3; ++step)
            add("dragon lesson tip " + std::to_string(step), SceneIdTeachBeasty,
                [step] { SubSceneTutorial.ShowTeachBeastyStep(step); });
        add("dragon lesson result", SceneIdTeachBeasty, {}, 1500);
        s.back().ready = [] { return CKEngine::GetCurrentSubScene() == SubSceneIdLevelComplete; };

        // The new-spell puzzle, its hint, its tips and its result.
        auto spell = [] { PlayLevel(5); };
        add("new spell", SceneIdNewSpell, {}, 300, spell);
        add(
            "new spell hint", SceneIdNewSpell, [] { SceneNewSpell.PanelEventInt(1); }, 200, spell);
        for (int step = 0; step < 5; ++step)
            add(
                "new spell tip " + std::to_string(step), SceneIdNewSpell,
                [step] { SubSceneTutorial.ShowNewSpellStep(step); }, 90, spell);
        // The first board solved as a player does: the bottom block right, the long block
        // down, the key into the lock; the book opens and its torn page waits.
        for (const bool hint : {false, true}) {
            add(hint ? "new spell papers hint" : "new spell papers", SceneIdNewSpell, {}, 900,
                spell);
            Station& st = s.back();
            int at = Drag(st.hand, 10, 738, 537, 858, 537);
            at = Drag(st.hand, at, 768, 418, 768, 478);
            Drag(st.hand, at, 590, 370, 900, 380);
            if (hint) {
                st.then = [] { SceneNewSpell.PanelEventInt(1); };
                st.frames = 1200;
            }
        }
        add(
            "new spell result", SceneIdNewSpell, [] { SceneNewSpell.PanelEventInt(2); }, 1500,
            spell);
        return s;
    }

    bool Loaded() const {
        const int scene = CKEngine::GetCurrentScene();
        return EngineStarted && scene != 0 && scene != SceneIdSplash && scene != SceneIdLoading;
    }

    void Look(const std::string& where) {
        const GameSceneList& list = scenes_;
        const int sub = CKEngine::GetCurrentSubScene();
        CKScene* scene = sub != 0 ? FindScene(list.subScenes, sub)
                                  : FindScene(list.scenes, CKEngine::GetCurrentScene());
        if (scene == nullptr) {
            report_ += where + ": no scene or panel is open\n";
            return;
        }
        ++looked_;
        Collector c;
        c.Walk(scene->GetComponents(), 0, 0, 255, nullptr);
        if (std::getenv("FONDAREL_LAYOUT_LIST") != nullptr) {
            std::printf("%s:", where.c_str());
            for (const Text& t : c.texts)
                std::printf(" [%s %s]", t.text.c_str(), Describe(t.box).c_str());
            std::printf("\n");
        }
        Box tip{};
        const bool isTip = sub == SubSceneIdTutorial;
        if (isTip) {
            // The tip's frame: from the first piece's corner to the last one's.
            const KRect tl = SubSceneTutorial.FramePieces[0].GetRect();
            const KRect br = SubSceneTutorial.FramePieces[8].GetRect();
            tip = Box{tl.x, tl.y, br.x + br.w, br.y + br.h};
        }
        const Box screen = Screen();
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            const Text& t = c.texts[i];
            const std::string what = where + ": \"" + t.text + "\" " + Describe(t.box);
            if (!t.box.Inside(screen)) report_ += what + " leaves the screen\n";
            if (t.hasHolder && !t.box.Inside(t.holder))
                report_ += what + " leaves its " + (t.owner ? "button " : "frame ") +
                           Describe(t.holder) + "\n";
            if (t.ownWidth && !t.box.Inside(t.own))
                report_ += what + " is wider than its label " + Describe(t.own) + "\n";
            if (isTip && !t.box.Inside(tip))
                report_ += what + " leaves the tip's frame " + Describe(tip) + "\n";
            for (std::size_t j = i + 1; j < c.texts.size(); ++j) {
                const Text& o = c.texts[j];
                // A copy drawn over its twin (the tip's flashing lines) is one text.
                if (o.text == t.text && std::abs(o.box.left - t.box.left) < 0.5f &&
                    std::abs(o.box.top - t.box.top) < 0.5f)
                    continue;
                if (t.box.Overlaps(o.box))
                    report_ += what + " runs into \"" + o.text + "\" " + Describe(o.box) + "\n";
            }
            for (const Box& p : c.pictures) {
                if (t.box.Overlaps(p))
                    report_ += what + " runs into a picture at " + Describe(p) + "\n";
            }
            for (const Button& b : c.buttons) {
                if (b.component == t.owner) continue;
                if (t.box.Overlaps(b.box))
                    report_ += what + " runs into a button at " + Describe(b.box) + "\n";
            }
        }
    }

    // The texts that the screens wrap into a fixed number of labels need no more of them:
    // what does not fit is never shown.
    void CheckWrappedTexts() {
        auto need = [this](const std::string& what, std::size_t lines, std::size_t room) {
            if (lines > room)
                report_ += what + " needs " + std::to_string(lines) + " lines of " +
                           std::to_string(room) + "\n";
        };
        const WString page = CKXMLConfig::GetTranslation("Story", 3);
        need("the story's page", WrapText(page, GameFont, 1.0f, 580).size(), 4);
        for (int id : {0, 1, 2, 4, 5, 6, 7, 8, 13, 14, 15, 16}) {
            const WString text = CKXMLConfig::GetTranslation("Story", id);
            need("story subtitle " + std::to_string(id),
                 WrapText(text, GameFont, 0.5f, 0.9f * static_cast<float>(ScreenWidth)).size(), 2);
        }
        auto at = [](float scale) {
            return [scale](WStringView piece) { return GameFont.GetStringWidth(piece, scale); };
        };
        for (int k = 0; k < CupCount; ++k) {
            for (const char* section : {"TrophyDescription", "TrophyNeed"})
                need(std::string(section) + " " + std::to_string(k),
                     WrapWords(CKXMLConfig::GetTranslation(section, k), 560, at(0.5f), 100).size(),
                     4);
        }
        for (int id = 0; id < 23; ++id)
            need(
                "UpgradeDescription " + std::to_string(id),
                WrapWords(CKXMLConfig::GetTranslation("UpgradeDescription", id), 500, at(0.5f), 100)
                    .size(),
                4);
    }

    // Called before every pass of the kit's loop.
    void BeforeFrame() {
        if (++passes_ % 64 == 0) kit_.ClearRecords();
        if (EngineStarted && CKEngine::GetCurrentScene() == SceneIdLoading) {
            while (LoadProgress.load(std::memory_order_acquire) < 100)
                std::this_thread::yield();
        }
        if (!Loaded() || done_) return;
        if (index_ < 0) {
            CheckWrappedTexts();
            stations_ = Stations();
            index_ = 0;
            Begin();
            return;
        }
        Station& st = stations_[static_cast<std::size_t>(index_)];
        if (phase_ == 0) {
            // The scene settles before anything opens over it.
            if (--wait_ > 0) return;
            if (st.act) st.act();
            phase_ = 1;
            wait_ = st.frames;
            return;
        }
        if (hoverCup_ >= 0 || bigCup_ >= 0) {
            // The gallery has faded in: the pointer goes over the cup (and presses it).
            if (wait_ == st.frames - 30) {
                const int k = std::max(hoverCup_, bigCup_);
                const KRect r = SubSceneCups.SmallCup(k).GetRect();
                const float x = SubSceneCups.Gallery().GetX() + r.x + 60;
                const float y = SubSceneCups.Gallery().GetY() + r.y + 100;
                kit_.ScriptMouse(x, y);
                if (bigCup_ >= 0) pressAt_ = passes_ + 2;
            }
            if (pressAt_ == passes_) kit_.ScriptKey(1, true);
            if (pressAt_ + 2 == passes_) kit_.ScriptKey(1, false);
        }
        if (st.then && wait_ == st.frames / 2) st.then();
        for (const Station::Hand& h : st.hand) {
            if (h.frame != st.frames - wait_) continue;
            kit_.ScriptMouse(h.x, h.y);
            if (h.button >= 0) kit_.ScriptKey(1, h.button == 1);
        }
        if (st.ready != nullptr && !st.ready() && ++waitedReady_ < 12000) return;
        if (--wait_ > 0) return;
        if (st.name == "new spell papers" && SceneNewSpell.GetStage() != NewSpellPapers)
            report_ += "the check did not reach the new spell's papers\n";
        Look(st.name);
        hoverCup_ = bigCup_ = -1;
        pressAt_ = -10;
        ++index_;
        if (index_ >= static_cast<int>(stations_.size())) {
            done_ = true;
            CKEngine::RunScene(SceneIdExit);
            return;
        }
        Begin();
    }

    void Begin() {
        Station& st = stations_[static_cast<std::size_t>(index_)];
        ResetPlayerState();
        if (st.prepare) st.prepare();
        CKEngine::RunScene(st.scene);
        phase_ = 0;
        wait_ = st.settle;
        waitedReady_ = 0;
        kit_.ScriptMouse(2, 2);
    }

    // Every station starts from the same player.
    static void ResetPlayerState() {
        // Every cup won: the map awards none by itself.
        CupWon.fill(1);
        CupToShow = CupGallery;
        SeenEveryTip();
        Wallet = 999999;
        LastLevelExcellent = 0;
        LastLevelFailed = 0;
        PlayLevel(1);
    }

    // Runs in a process of its own, as the program runs once per process.
    void RunChecked() {
        const ChildRun child = RunInChild([this] {
            scenes_ = GameScenes();
            kit_.ScriptBeforeFrame([this](int) { BeforeFrame(); });
            kit_.ScriptFrameLimit(400000);
            ProgramRun run;
            run.kit = &kit_;
            run.exitWaitMilliseconds = 0;
            run.options.noWideMode = !GetParam();
            const int code = RunGame(run, scenes_);
            std::string out = report_;
            if (code != 0) out += "the program ended with " + std::to_string(code) + "\n";
            if (!done_)
                out += "the check stopped at station " + std::to_string(index_) + " of " +
                       std::to_string(stations_.size()) + "\n";
            out += "@looked " + std::to_string(looked_) + "\n";
            return out;
        });
        ASSERT_TRUE(child.Succeeded()) << "the program ended with " << child.Ending();
        std::string got = child.output;
        const std::size_t mark = got.rfind("@looked ");
        ASSERT_NE(mark, std::string::npos);
        const int looked = std::atoi(got.c_str() + mark + 8);
        got.erase(mark);
        EXPECT_GT(looked, 150) << "scenes and panels looked at";
        EXPECT_EQ(got, "") << "texts out of place:\n" << got;
    }

    FakeKit kit_;
    TempHome home_;
    GameSceneList scenes_;
    std::vector<Station> stations_;
    int index_ = -1;
    int phase_ = 0;
    int wait_ = 0;
    int waitedReady_ = 0;
    long passes_ = 0;
    long pressAt_ = -10;
    bool done_ = false;
    int looked_ = 0;
    std::string report_;
    static inline int hoverCup_ = -1;
    static inline int bigCup_ = -1;

  private:
    std::filesystem::path work_, previousFolder_;
};

TEST_P(LayoutCheckTest, EveryTextKeepsToItsPlace) {
    RunChecked();
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutCheckTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "Wide" : "Narrow");
                         });

}  // namespace
