// The whole program on the test kit over the generated content, fed seeded random input:
// clicks, drags, the wheel, keys, typed characters, focus losses, window closes and mode
// switches, frame after frame. Now and then the soak opens a scene or panel itself, as the
// game opens it, so that every one of them gets its share of the input. A window close
// that ends the program starts it again, as the player would. Nothing may crash or hang,
// and the profile file must load whole, with sane values, after every scene change and at
// the end of every run.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/CKEngine.h"
#include "engine/kit/FakeKit.h"
#include "engine/os/TempHome.h"
#include "game/app/GameScenes.h"
#include "game/app/ProgramEntry.h"
#include "game/panels/CSubSceneBuyUpgrade.h"
#include "game/panels/CSubSceneReallyExit.h"
#include "game/panels/CSubSceneTutorial.h"
#include "game/play/CSceneGame.h"
#include "game/rules/LevelModel.h"
#include "game/rules/MapRules.h"
#include "game/rules/ProfileVariables.h"
#include "game/rules/ShopTables.h"
#include "game/rules/ShopZoneRules.h"
#include "game/save/CStorage.h"
#include "game/scenes/CSceneLevelsMap.h"
#include "game/scenes/CSceneShop.h"
#include "game/scenes/LoadingThread.h"
#include "game/shared/SceneExchange.h"
#include "game/shared/SceneIds.h"
#include "tests/support/ChildRun.h"
#include "tests/support/TestFolder.h"

namespace {

// How far the player had come before the soak starts; Damaged: as Middle, but the profile
// file was cut short (a full disk, a crash while it was written).
enum class Progress { None, Early, Middle, Finished, Damaged };

struct SoakCase {
    const char* name;
    std::uint32_t seed;
    int frames;
    Progress progress;
    bool narrow;  // the 1024 x 768 mode, not the wide one
};

void PrintTo(const SoakCase& c, std::ostream* out) {
    *out << c.name;
}

// The input's own generator, apart from the game's.
class Dice {
  public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    int Below(int n) {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(n));
    }
    bool OneIn(int n) { return Below(n) == 0; }

  private:
    std::uint32_t state_;
};

// Every profile value the loader fills, kept aside while the file is read back.
struct ProfileCopy {
    WString name = PlayerName;
    std::int32_t wallet = Wallet;
    std::uint8_t difficulty = GameDifficulty;
    std::uint8_t cursor = CustomCursor, fullScreen = FullScreen;
    std::uint8_t music = MusicVolume, effects = EffectsVolume, loaded = ProfileLoaded;
    std::array<std::uint8_t, kObjectKindCount> upgrades = UpgradeLevels;
    std::array<std::uint8_t, kDragonAdditionCount> additions = DragonAdditions;
    std::array<std::int32_t, kLevelCount> states = LevelState, best = LevelBest;
    std::array<std::uint8_t, kHintFlagCount> hints = HintShown;
    std::array<std::uint8_t, kNewSpellHintCount> spellHints = NewSpellHintShown;
    std::array<std::uint8_t, kTeachBeastyHintCount> lessonHints = TeachBeastyHintShown;
    std::array<std::uint8_t, kLevelsMapHintCount> mapHints = LevelsMapHintShown;
    std::array<std::uint8_t, kShopHintCount> shopHints = ShopHintShown;
    std::array<std::uint8_t, kCupSlotCount> cups = CupWon;

    void Restore() const {
        PlayerName = name;
        Wallet = wallet;
        GameDifficulty = difficulty;
        CustomCursor = cursor;
        FullScreen = fullScreen;
        MusicVolume = music;
        EffectsVolume = effects;
        ProfileLoaded = loaded;
        UpgradeLevels = upgrades;
        DragonAdditions = additions;
        LevelState = states;
        LevelBest = best;
        HintShown = hints;
        NewSpellHintShown = spellHints;
        TeachBeastyHintShown = lessonHints;
        LevelsMapHintShown = mapHints;
        ShopHintShown = shopHints;
        CupWon = cups;
    }
};

// What the soak opens on its own: a scene, or a panel over the scene that opens it.
struct Target {
    const char* name;
    int scene;     // the scene it needs (or is)
    int subScene;  // 0: the scene itself
};

constexpr Target kTargets[] = {
    {"menu", SceneIdMenu, 0},
    {"story", SceneIdStory, 0},
    {"levels map", SceneIdLevelsMap, 0},
    {"game", SceneIdGame, 0},
    {"shop", SceneIdShop, 0},
    {"new spell", SceneIdNewSpell, 0},
    {"dragon lesson", SceneIdTeachBeasty, 0},
    {"pause", SceneIdGame, SubSceneIdPause},
    {"need shop", SceneIdLevelsMap, SubSceneIdNeedShop},
    {"exit confirmation", SceneIdGame, SubSceneIdExitConfirm},
    {"authors", SceneIdMenu, SubSceneIdAuthors},
    {"cups", SceneIdLevelsMap, SubSceneIdCups},
    {"level complete", SceneIdGame, SubSceneIdLevelComplete},
    {"tutorial", SceneIdLevelsMap, SubSceneIdTutorial},
    {"upgrade purchase", SceneIdShop, SubSceneIdUpgrade},
    {"lesson start", SceneIdShop, SubSceneIdStartBeasty},
    {"quit confirmation", SceneIdLevelsMap, SubSceneIdQuitConfirm},
};

// Frames a scene opened by the soak runs before its panel opens over it.
constexpr int kHostFrames = 40;

class WholeGameSoakTest : public ::testing::TestWithParam<SoakCase> {
  protected:
    void SetUp() override {
        const char* binary = std::getenv("FONDAREL_TEST_BINARY_DIR");
        ASSERT_NE(binary, nullptr) << "FONDAREL_TEST_BINARY_DIR names the build folder";
        const std::filesystem::path content = std::filesystem::path(binary) / "content";
        ASSERT_TRUE(std::filesystem::exists(content / "Config.xml"))
            << "the generated content is missing from " << content;
        // The program reads its installation from the working folder: a folder of links.
        work_ = TestFolder() /
                ("whole_soak_" + std::string(GetParam().name) + "_" + std::to_string(getpid()));
        std::filesystem::create_directories(work_);
        for (const auto& entry : std::filesystem::directory_iterator(content))
            std::filesystem::create_symlink(entry.path(), work_ / entry.path().filename());
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(work_);

        mainThread_ = std::this_thread::get_id();
        previousSink_ = SetLogSink([this](int level, const WString& text) {
            if (level != LogException && level != LogError) return;
            std::lock_guard lock(logMutex_);
            if (level == LogException) exceptions_.push_back(ToUtf8(text));
            // Where it happened: the engine's scenes are the main thread's to ask.
            if (level == LogError)
                errors_.insert(ToUtf8(text) +
                               (std::this_thread::get_id() != mainThread_
                                    ? " (loading thread)"
                                    : " (scene " + std::to_string(CKEngine::GetCurrentScene()) +
                                          ", panel " +
                                          std::to_string(CKEngine::GetCurrentSubScene()) + ")"));
        });
        SetRandomClock([] { return 1000u; }, [t = 0u]() mutable { return ++t; });
        LevelModel::SetSeedClock([] { return 777u; });
        ResetSettingsVariables();
        ResetProfileVariables();
        SetKit(&kit_);
        WritePlayer(GetParam().progress);
    }

    void TearDown() override {
        SetKit(nullptr);
        SetRandomClock({}, {});
        LevelModel::SetSeedClock({});
        SetLogSink(previousSink_);
        ResetSettingsVariables();
        ResetProfileVariables();
        if (!previousFolder_.empty()) std::filesystem::current_path(previousFolder_);
        std::error_code ignored;
        std::filesystem::remove_all(work_, ignored);
    }

    // The saves an earlier run leaves for a player who got that far.
    void WritePlayer(Progress progress) {
        if (progress == Progress::None) return;
        const int reached = progress == Progress::Early    ? 4
                            : progress == Progress::Middle ? 27
                                                           : 60;
        CStorage::InitStorage();
        CStorage::SetCurrentProfile(0);
        CStorage::SetPlayerName(u"Soak");
        for (int level = 0; level < kLevelCount; ++level)
            LevelState[static_cast<std::size_t>(level)] = level < reached    ? LevelPassed
                                                          : level == reached ? LevelOpen
                                                                             : LevelLocked;
        UpgradeLevels =
            LevelModel::LevelTable[static_cast<std::size_t>(std::min(reached, 59))].need;
        Wallet = progress == Progress::Finished ? 200000 : 300 * reached;
        ASSERT_TRUE(CStorage::SaveProfile());
        ASSERT_TRUE(CStorage::SaveSettings());
        if (progress == Progress::Damaged) {
            const std::string file = ToUtf8(CStorage::ProfileFilePath(0));
            std::filesystem::resize_file(file, std::filesystem::file_size(file) * 3 / 5);
        }
        ResetSettingsVariables();
        ResetProfileVariables();
    }

    // Reads the current profile file back with the game's loader and checks what it holds;
    // the game's own values are put back afterwards. Once the program has ended (it saves
    // on its way out) the file must hold exactly the progress the program ended with.
    void CheckProfile(const std::string& when, bool exact = false) {
        ++tally_.profileChecks;
        for (std::uint8_t n = 0; n < CStorage::CountProfiles(); ++n) {
            if (CStorage::ProfileName(n).empty())
                Fail(when + ": profile file " + std::to_string(n) + " has no readable name");
        }
        if (PlayerName.empty() || !CStorage::CanSave()) return;
        const ProfileCopy game;
        if (!CStorage::LoadProfile(false)) {
            Fail(when + ": the profile of " + ToUtf8(game.name) + " does not load");
        } else {
            if (PlayerName != game.name)
                Fail(when + ": the profile file holds " + ToUtf8(PlayerName) + ", not " +
                     ToUtf8(game.name));
            if (Wallet < 0) Fail(when + ": the wallet is " + std::to_string(Wallet));
            if (GameDifficulty > 2)
                Fail(when + ": the difficulty is " + std::to_string(GameDifficulty));
            for (int level = 0; level < kLevelCount; ++level) {
                const auto i = static_cast<std::size_t>(level);
                if (LevelState[i] < LevelOpen || LevelState[i] > LevelLocked || LevelBest[i] < 0)
                    Fail(when + ": level " + std::to_string(level) + " has state " +
                         std::to_string(LevelState[i]) + ", best " + std::to_string(LevelBest[i]));
            }
            for (std::uint8_t learned : DragonAdditions) {
                if (learned > 1) Fail(when + ": a dragon addition is " + std::to_string(learned));
            }
            if (exact &&
                (Wallet != game.wallet || LevelState != game.states || LevelBest != game.best ||
                 UpgradeLevels != game.upgrades || DragonAdditions != game.additions ||
                 GameDifficulty != game.difficulty || HintShown != game.hints ||
                 NewSpellHintShown != game.spellHints || TeachBeastyHintShown != game.lessonHints ||
                 LevelsMapHintShown != game.mapHints || ShopHintShown != game.shopHints))
                Fail(when +
                     ": the profile file does not hold the progress the program ended "
                     "with (wallet " +
                     std::to_string(Wallet) + ", the program's " + std::to_string(game.wallet) +
                     ")");
        }
        game.Restore();
    }

    void Fail(const std::string& what) {
        if (++tally_.failures <= 10) ADD_FAILURE() << what;
    }

    bool Loaded() const {
        const int scene = CKEngine::GetCurrentScene();
        return EngineStarted && scene != 0 && scene != SceneIdSplash && scene != SceneIdLoading;
    }

    // A profile as the menu makes one, when the player has none.
    void EnsureProfile() {
        if (!PlayerName.empty()) return;
        CStorage::SetCurrentProfile(CStorage::CountProfiles() % 10);
        CStorage::SetPlayerName(u"Rand");
        CStorage::SaveProfile();
        CStorage::SaveSettings();
    }

    // Opens the scene as the scene before it does: the level chosen, the part of the story.
    void OpenScene(int scene) {
        EnsureProfile();
        LastLevelExcellent = 0;
        LastLevelFailed = 0;
        if (scene == SceneIdStory) {
            StoryPart = tally_.dice.OneIn(2) ? StoryBeginning : StoryEnd;
            LevelModel::SelectLevel(0);
        }
        if (scene == SceneIdGame || scene == SceneIdNewSpell) {
            std::vector<int> levels;
            for (int level = 0; level < kLevelCount; ++level) {
                if (LevelState[static_cast<std::size_t>(level)] != LevelLocked &&
                    MeetsRequirements(level, UpgradeLevels) &&
                    (LevelRouteScene(level) == scene || (scene == SceneIdGame && level == 0)))
                    levels.push_back(level);
            }
            // With no such level open yet, the first one, as the map's hidden word opens it.
            if (levels.empty()) levels.push_back(scene == SceneIdGame ? 0 : 5);
            const int level = levels[static_cast<std::size_t>(
                tally_.dice.Below(static_cast<int>(levels.size())))];
            LevelModel::SelectLevel(static_cast<std::uint8_t>(level));
            SpellIndex = level / kLocationLevels;
            // After the end story the playing scene shows the parade.
            SceneMode =
                scene == SceneIdGame && tally_.dice.OneIn(8) ? SceneModeParade : SceneModeLevel;
            StoryPart = StoryBeginning;
        }
        CKEngine::RunScene(scene);
    }

    // Opens the panel over its scene as that scene does.
    void OpenPanel(int subScene) {
        switch (subScene) {
            case SubSceneIdCups:
                CupToShow = CupGallery;
                SceneLevelsMap.GetBottomPanel().SlideOut();
                break;
            case SubSceneIdTutorial:
                SubSceneTutorial.ShowLevelsMapStep(tally_.dice.Below(5));
                return;  // the overlay opens itself
            case SubSceneIdUpgrade: {
                std::vector<int> zones;
                for (int zone = 0; zone < ShopZoneTeachBeasty; ++zone) {
                    if (!SceneShop.IsZoneGated(zone)) zones.push_back(zone);
                }
                if (zones.empty()) {
                    ++tally_.refused[Slot(subScene)];
                    return;
                }
                SelectedUpgrade = zones[static_cast<std::size_t>(
                    tally_.dice.Below(static_cast<int>(zones.size())))];
                break;
            }
            case SubSceneIdStartBeasty:
                // The shop offers no lesson before the player may have one.
                if (SceneShop.IsZoneGated(ShopZoneTeachBeasty)) {
                    ++tally_.refused[Slot(subScene)];
                    return;
                }
                break;
            case SubSceneIdQuitConfirm:
                QuitConfirmTargetScene = 0;
                QuitConfirmFadeIn = 1;
                QuitConfirmFadeOutOnStay = 1;
                break;
            case SubSceneIdLevelComplete:
                // The level runs out of time, and ends as soon as its customers are gone.
                if (SceneMode == SceneModeLevel && LevelModel::TimeLeft > 1)
                    LevelModel::TimeLeft = 1;
                return;
            default:
                break;
        }
        CKEngine::RunSubScene(subScene);
    }

    void Force() {
        if (pendingPanel_ != 0) return;
        const Target& target = kTargets[static_cast<std::size_t>(
            tally_.dice.Below(static_cast<int>(std::size(kTargets))))];
        if (target.subScene == 0) {
            OpenScene(target.scene);
            return;
        }
        // A panel opens over its scene, freshly opened and left to settle first.
        OpenScene(target.scene);
        pendingPanel_ = target.subScene;
        pendingPanelIn_ = kHostFrames;
    }

    // The player's hand on the mouse and keyboard, for one frame.
    void RandomInput() {
        Dice& d = tally_.dice;
        if (d.OneIn(3)) {
            if (d.OneIn(6)) {
                mouseX_ = static_cast<float>(d.Below(ScreenWidth + 40) - 20);
                mouseY_ = static_cast<float>(d.Below(ScreenHeight + 40) - 20);
            } else {
                mouseX_ += static_cast<float>(d.Below(61) - 30);
                mouseY_ += static_cast<float>(d.Below(61) - 30);
            }
            kit_.ScriptMouse(mouseX_, mouseY_);
        }
        // Buttons 1, 2 and 4: left, right, middle. A press held for some frames is a drag.
        static constexpr int kButtons[] = {1, 1, 1, 2, 4};
        if (d.OneIn(12)) {
            const int button = kButtons[d.Below(5)];
            kit_.ScriptKey(button, !held_[static_cast<std::size_t>(button)]);
            held_[static_cast<std::size_t>(button)] = !held_[static_cast<std::size_t>(button)];
        }
        if (d.OneIn(40)) kit_.ScriptWheel(d.OneIn(2) ? 1 : -1);
        if (d.OneIn(30)) {
            static constexpr int kKeys[] = {27, 13, 32, 8, 9, 37, 38, 39, 40, 16, 17, 18, 112, 123};
            const int key = d.OneIn(3) ? 5 + d.Below(251) : kKeys[d.Below(std::size(kKeys))];
            kit_.ScriptKey(key, true);
            held_[static_cast<std::size_t>(key)] = true;
        }
        if (d.OneIn(8)) {
            for (int key = 5; key < 256; ++key) {
                if (held_[static_cast<std::size_t>(key)] && d.OneIn(2)) {
                    kit_.ScriptKey(key, false);
                    held_[static_cast<std::size_t>(key)] = false;
                }
            }
        }
        // Now and then a whole hidden word, a letter a frame, as a player who knows it types.
        if (typedLetters_ < typing_.size()) {
            kit_.ScriptChar(typing_[typedLetters_++]);
            return;
        }
        if (d.OneIn(1500)) {
            static constexpr std::u16string_view kWords[] = {
                MapWordOpenLevel, MapWordOpenLocation, ShopWordPenny,
                ShopWordThousand, ShopWordTenThousand, ShopWordFortune};
            typing_ = kWords[d.Below(static_cast<int>(std::size(kWords)))];
            typedLetters_ = 0;
        }
        if (d.OneIn(25)) {
            static constexpr char16_t kOdd[] = {u'\b',  u'\r',  u'\t',  u' ',   0x00e9, 0x00fc,
                                                0x20ac, 0x4e2d, 0xffff, 0x0001, 0x00aa, 0x007f};
            const char16_t unit = d.OneIn(4) ? kOdd[d.Below(std::size(kOdd))]
                                             : static_cast<char16_t>(32 + d.Below(95));
            kit_.ScriptChar(unit);
        }
    }

    void ReleaseAll() {
        for (int key = 1; key < 256; ++key) {
            if (held_[static_cast<std::size_t>(key)]) kit_.ScriptKey(key, false);
        }
        held_.fill(false);
    }

    // Called before every pass of the kit's loop.
    void BeforeFrame() {
        ++passes_;
        // Old draw records are of no use, and would grow without end.
        if (passes_ % 64 == 0) {
            tally_.quads += static_cast<long>(kit_.quads.size());
            kit_.ClearRecords();
        }
        // The loading thread runs alongside the loading scene: the soak waits for it, so
        // that the frames after it are the same on every run.
        if (EngineStarted && CKEngine::GetCurrentScene() == SceneIdLoading) {
            while (LoadProgress.load(std::memory_order_acquire) < 100)
                std::this_thread::yield();
        }
        if (inactiveFor_ > 0) {
            if (--inactiveFor_ == 0) kit_.ScriptFocus(true);
            return;
        }
        ++tally_.frames;
        const int scene = CKEngine::GetCurrentScene();
        ++tally_.sceneFrames[Slot(scene)];
        ++tally_.subSceneFrames[Slot(CKEngine::GetCurrentSubScene())];

        if (!Loaded()) {
            lastScene_ = -1;
            // The logos and the loading bar meet focus losses and closes too; not the exit
            // logos, which end the program anyway.
            if (EngineStarted && !quitAsked_ && SplashPhase != SplashExitLogos) {
                if (tally_.dice.OneIn(1500)) {
                    kit_.ScriptFocus(false);
                    inactiveFor_ = 1 + tally_.dice.Below(30);
                    return;
                }
                if (tally_.dice.OneIn(1500)) {
                    ++tally_.closes;
                    kit_.Fire(KitFuncState::Exit);
                }
            }
            RandomInput();
            return;
        }
        if (scene == SceneIdGame && !LevelModel::Hand.IsEmpty()) ++tally_.carried;
        // What the kitchen holds in hand is one dish, whichever side is asked.
        if (scene == SceneIdGame && SceneMode == SceneModeLevel &&
            !LevelModel::Hand.IsSame(SceneGame.GetSceneHand()))
            Fail("frame " + std::to_string(tally_.frames) + ": the model holds " +
                 ToUtf8(LevelModel::Hand.Describe()) + ", the scene " +
                 ToUtf8(SceneGame.GetSceneHand().Describe()));
        if (scene != lastScene_) {
            CheckProfile("on entering scene " + std::to_string(scene));
            lastScene_ = scene;
        }
        if (tally_.frames >= target_) {
            // The run is over: the game ends as it does when the player quits.
            if (!quitAsked_) {
                quitAsked_ = true;
                ReleaseAll();
                CKEngine::RunScene(SceneIdExit);
            }
            return;
        }
        Dice& d = tally_.dice;
        if (pendingPanel_ != 0 && --pendingPanelIn_ <= 0) {
            const int panel = pendingPanel_;
            pendingPanel_ = 0;
            if (CKEngine::GetCurrentSubScene() == 0) OpenPanel(panel);
        }
        if (d.OneIn(250)) Force();
        if (d.OneIn(2500)) {
            // The focus goes to another window for a while.
            kit_.ScriptFocus(false);
            inactiveFor_ = 1 + d.Below(30);
            return;
        }
        if (d.OneIn(4000)) {
            ++tally_.closes;
            kit_.Fire(KitFuncState::Exit);
        }
        if (d.OneIn(6000)) kit_.Fire(KitFuncState::SwitchMode);
        RandomInput();
    }

    // One run of the program, from its start to its end, in a process of its own: a
    // restarted program begins afresh, as it does for the player, and finds only what the
    // runs before it saved. The child hands its tally back to the soak.
    void RunOnce() {
        const ChildRun child = RunInChild([this] {
            RunProgram();
            return std::string(reinterpret_cast<const char*>(&tally_), sizeof(Tally));
        });
        ASSERT_TRUE(child.Succeeded())
            << "the program of run " << tally_.runs << " ended with " << child.Ending();
        ASSERT_EQ(child.output.size(), sizeof(Tally));
        Tally back;
        std::memcpy(&back, child.output.data(), sizeof back);
        tally_ = back;
    }

    // Runs in the child: the program, then the profile read back once it has ended.
    void RunProgram() {
        kit_.ScriptBeforeFrame([this](int) { BeforeFrame(); });
        // The frame limit only stops a run that would never end.
        kit_.ScriptFrameLimit(target_ - tally_.frames + 20000);
        ProgramRun run;
        run.kit = &kit_;
        run.exitWaitMilliseconds = 0;
        run.options.noWideMode = GetParam().narrow;
        const int code = RunGame(run, GameScenes());
        ++tally_.runs;
        if (code != 0)
            Fail("run " + std::to_string(tally_.runs) + " ended with " + std::to_string(code));
        if (EngineStarted) Fail("the engine still runs after the program ended");
        CheckProfile("after run " + std::to_string(tally_.runs), true);
        std::lock_guard lock(logMutex_);
        for (const std::string& text : exceptions_)
            Fail("logged exception: " + text);
        // Errors the game logs and goes on from (a refused switch, a save that failed) are
        // shown, not failed: random input may well ask for what the game refuses.
        for (const std::string& text : errors_)
            std::fprintf(stderr, "logged error: %s\n", text.c_str());
    }

    void RunSoak() {
        const SoakCase& c = GetParam();
        // A longer soak, or another one, for a run by hand: FONDAREL_SOAK_SCALE multiplies
        // the frames, FONDAREL_SOAK_SEED is added to the seed.
        const int scale = std::max(1, EnvNumber("FONDAREL_SOAK_SCALE", 1));
        target_ = c.frames * scale;
        tally_.dice = Dice(c.seed + static_cast<std::uint32_t>(EnvNumber("FONDAREL_SOAK_SEED", 0)));
        while (tally_.frames < target_ && tally_.failures == 0) {
            const int before = tally_.frames;
            RunOnce();
            if (HasFatalFailure()) return;
            ASSERT_GT(tally_.frames, before) << "a run of the program showed no frame";
            ASSERT_LT(tally_.frames, target_ + 40000) << "the program did not end when asked";
        }
        EXPECT_EQ(tally_.failures, 0) << "see the failures above";
        EXPECT_GE(tally_.frames, target_);
        EXPECT_GT(tally_.profileChecks, tally_.runs);
        // Every scene and panel had its share of the input: a scene at least one frame in
        // 500, a panel (most close at the first click) one in 5000.
        const int share = target_ / 500;
        EXPECT_GT(tally_.quads, tally_.frames);
        EXPECT_GT(tally_.carried, 0) << "the soak never had a dish in hand in the kitchen";
        for (const Target& target : kTargets) {
            const int got = target.subScene == 0 ? tally_.sceneFrames[Slot(target.scene)]
                                                 : tally_.subSceneFrames[Slot(target.subScene)];
            // A panel that this player's game never offers has no share to get.
            if (got == 0 && target.subScene != 0 && tally_.refused[Slot(target.subScene)] > 0)
                continue;
            EXPECT_GE(got, target.subScene == 0 ? share : share / 10)
                << target.name << " got " << got << " of " << tally_.frames << " frames";
        }
        EXPECT_GT(tally_.sceneFrames[SceneIdSplash], 0);
        EXPECT_GT(tally_.sceneFrames[SceneIdLoading], 0);
        std::printf(
            "%d frames in %d runs, %d window closes, %d profile checks, %ld quads, %d "
            "frames with a dish in hand\n",
            tally_.frames, tally_.runs, tally_.closes, tally_.profileChecks, tally_.quads,
            tally_.carried);
        for (const Target& target : kTargets) {
            std::printf("  %-18s %6d frames\n", target.name,
                        target.subScene == 0 ? tally_.sceneFrames[Slot(target.scene)]
                                             : tally_.subSceneFrames[Slot(target.subScene)]);
        }
    }

    static int EnvNumber(const char* name, int fallback) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != 0 ? std::atoi(value) : fallback;
    }

    static std::size_t Slot(int id) { return static_cast<std::size_t>(std::clamp(id, 0, 15)); }

    // What the soak counts, carried from one run of the program to the next.
    struct Tally {
        Dice dice{0};
        int frames = 0;
        int runs = 0;
        int closes = 0;
        int profileChecks = 0;
        int failures = 0;
        std::array<int, 16> sceneFrames{}, subSceneFrames{};
        std::array<int, 16> refused{};  // panels the game would not offer, by id
        int carried = 0;                // frames in the kitchen with something in hand
        long quads = 0;                 // drawn, so that the frames did show something
    };

    FakeKit kit_;
    TempHome home_;

  private:
    std::filesystem::path work_, previousFolder_;
    LogSink previousSink_;
    std::mutex logMutex_;
    std::vector<std::string> exceptions_;
    std::set<std::string> errors_;
    std::thread::id mainThread_;
    Tally tally_;
    int target_ = 0;  // frames of this soak
    std::array<bool, 256> held_{};
    float mouseX_ = 400, mouseY_ = 300;
    long passes_ = 0;
    int inactiveFor_ = 0;
    std::u16string_view typing_;
    std::size_t typedLetters_ = 0;
    int lastScene_ = -1;
    bool quitAsked_ = false;
    int pendingPanel_ = 0, pendingPanelIn_ = 0;
};

TEST_P(WholeGameSoakTest, RandomInputNeverBreaksTheGameOrItsSave) {
    RunSoak();
}

// Together 200,000 frames, in parts that run side by side.
INSTANTIATE_TEST_SUITE_P(
    Players, WholeGameSoakTest,
    ::testing::Values(SoakCase{"NewPlayer", 11, 40000, Progress::None, false},
                      SoakCase{"Early", 22, 40000, Progress::Early, true},
                      SoakCase{"Middle", 33, 40000, Progress::Middle, false},
                      SoakCase{"Finished", 44, 40000, Progress::Finished, true},
                      SoakCase{"Damaged", 55, 40000, Progress::Damaged, false}),
    [](const ::testing::TestParamInfo<SoakCase>& param) { return std::string(param.param.name); });

}  // namespace
