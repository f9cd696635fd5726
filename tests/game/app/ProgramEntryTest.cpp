// The program from start to end on the test kit: the order of start-up, the failures that
// stop it, and the exit (settings and profile written, then the web page opened).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/base/Log.h"
#include "engine/core/CKEngine.h"
#include "engine/core/CKScene.h"
#include "engine/data/CKResourceFile.h"
#include "engine/kit/FakeKit.h"
#include "engine/media/CKSound.h"
#include "engine/os/TempHome.h"
#include "engine/os/UrlShortcut.h"
#include "engine/os/UserMessages.h"
#include "game/app/ProgramEntry.h"
#include "game/panels/CCBottomPanel.h"
#include "game/rules/ProfileVariables.h"
#include "game/save/CStorage.h"
#include "game/shared/GameGlobals.h"
#include "game/shared/SceneExchange.h"
#include "tools/pack/PackWriter.h"

namespace {

// The scenes below are not part of the fixture, so they reach its journal through this pointer.
// SetUp points it at the current test's list and TearDown clears it; while it is null, Note drops
// what it is given.
std::vector<std::string>* Journal = nullptr;

void Note(const std::string& what) {
    if (Journal) Journal->push_back(what);
}

// A scene that notes what the engine and the entry do with it and ends the loop at once.
class JournalScene : public CKScene {
  public:
    explicit JournalScene(int id) : id_(id) {}
    void Initialize() override { Note("initialize " + std::to_string(id_)); }
    void Open() override {
        // The phase is part of the entry so that two openings of the same scene can be told apart:
        // "open 1 phase 0" at the start, "open 1 phase 3" for the exit logos.
        Note("open " + std::to_string(id_) + " phase " + std::to_string(SplashPhase));
    }
    int GetId() override { return id_; }
    // 255 ends the loop. The scenes further down also use 0, which keeps the current scene
    // running, and 3, which moves on to the scene with that id.
    int GetNextScene() override { return 255; }

  private:
    int id_;
};

// The form in which the fixture's message box handler notes a box: the word "box", the title and
// the text, joined by single spaces.
constexpr char CorruptBox[] =
    "box Error! Some files are corrupt. The game may not run. Please reinstall the game";

// Reads in binary, so that sizes and byte positions in the result are those of the file. A file
// that cannot be opened gives an empty string.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ProgramEntryTest : public ::testing::Test {
  protected:
    // The program finds its files by relative names and keeps its state in globals, so each test
    // gets an empty current folder and freshly reset variables before anything runs.
    void SetUp() override {
        Journal = &journal;
        std::filesystem::create_directory(work);
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(work);
        SetKit(&kit);
        kit.ScriptFrameLimit(50);
        ResetSettingsVariables();
        ResetProfileVariables();
        SplashPhase = 0;
        // Only messages at the info level enter the journal. They stand in one list with the
        // scene, box and spawn entries, which is what lets the tests compare the order of all
        // four.
        previousSink_ = SetLogSink([this](int level, const WString& text) {
            if (level == LogInfo) journal.push_back(ToUtf8(text));
        });
        previousBox_ =
            SetMessageBoxHandler([this](const std::string& title, const std::string& text) {
                journal.push_back("box " + title + " " + text);
            });
        // Stands in for starting a browser. The entry also records the state at the moment of the
        // call: whether the engine still runs and whether the settings file exists. Existence
        // alone does not prove a fresh save, so tests that want that proof remove the file during
        // the run.
        previousSpawn_ = SetSpawnFunction([this](const std::vector<std::string>& argv) {
            // The shut-down is over when the page opens.
            journal.push_back("spawn " + argv.at(0) + " " + argv.at(1) +
                              (EngineStarted ? " engine running" : " engine freed") +
                              (std::filesystem::exists(settingsFile()) ? " settings saved" : ""));
            return true;
        });
    }
    // The spawn, box and log handlers capture this fixture and the kit is one of its members, so
    // all of them must be unhooked before the fixture is destroyed. The current folder is also
    // left before the temporary home goes, since members are destroyed after TearDown.
    void TearDown() override {
        SetSpawnFunction(previousSpawn_);
        SetMessageBoxHandler(previousBox_);
        SetLogSink(previousSink_);
        SetKit(nullptr);
        std::filesystem::current_path(previousFolder_);
        Journal = nullptr;
        ResetSettingsVariables();
        ResetProfileVariables();
    }

    std::string settingsFile() const {
        return home.Sub(".local/share/Korlune Games/Fondarel/Save/Fondarel.datc");
    }
    // Profiles are numbered from 0, so the single player that WritePlayer creates is in
    // Profile0.datc.
    std::string profileFile(int n) const {
        return home.Sub(".local/share/Korlune Games/Fondarel/Save/Profile" + std::to_string(n) +
                        ".datc");
    }

    // All names are relative and land in the work folder that SetUp made current. Without the
    // locale pack, Config.xml still names En.pak, so the configuration reads well and the run
    // fails only when it needs that pack.
    void WriteInstallation(bool withLocalePack = true) {
        std::ofstream("play.url") << "[InternetShortcut]\nURL=https://example.org/fondarel\n";
        std::ofstream("Config.xml") << R"(<?xml version="1.0" encoding="utf-8"?>
<Game>
  <Resource file="Main.pak"/>
  <Locale lang="en" name="English">
    <Header>Fondarel test</Header>
    <Resource file="En.pak"/>
  </Locale>
</Game>)";
        PackWriter main;
        main.AddSubFile(false).AddEntry("/Sounds/Common/Click", 2, PackBytes(64, 1));
        std::string error;
        ASSERT_TRUE(main.Write("Main.pak", &error)) << error;
        if (withLocalePack) {
            PackWriter locale;
            locale.AddSubFile(false).AddEntry("/Locale/Nothing", 0, PackBytes(4, 0));
            ASSERT_TRUE(locale.Write("En.pak", &error)) << error;
        }
    }

    // A player with a saved profile and settings, as an earlier run leaves them.
    void WritePlayer() {
        // The storage is set up and the player named before the values are set, so that both saves
        // write this player's data.
        CStorage::InitStorage();
        CStorage::SetPlayerName(u"Ann");
        Wallet = 42;
        FullScreen = 1;
        MusicVolume = 33;
        ASSERT_TRUE(CStorage::SaveProfile());
        ASSERT_TRUE(CStorage::SaveSettings());
        // The values now exist only in the files. A test that finds 33 or "Ann" after a run has
        // therefore seen them read back, not left over in memory.
        ResetSettingsVariables();
        ResetProfileVariables();
    }

    // The first option asks for a windowed start and the second rules out the wide mode, so
    // Run({true, false}) is windowed with the wide mode allowed. The exit wait is zero to keep the
    // tests from pausing there.
    ProgramRun Run(StartOptions options = {}) {
        ProgramRun run;
        run.options = options;
        run.exitWaitMilliseconds = 0;
        return run;
    }

    // The list holds plain pointers to fixture members, which outlive the run. The pause has the
    // same id as the splash, 1, because scenes and sub-scenes are numbered separately; it is not
    // among those initialized at the start.
    GameSceneList Scenes() {
        GameSceneList list;
        list.scenes = {&splash, &loading};
        list.subScenes = {&pause};
        list.initializedAtStart = {&splash, &loading};
        return list;
    }

    bool Has(const std::string& entry) const {
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    }
    // Gives the first match, or the journal's size when there is none. A missing entry thus looks
    // like the latest one, so a caller comparing positions must also check the last of them
    // against the size.
    std::ptrdiff_t At(const std::string& entry) const {
        return std::find(journal.begin(), journal.end(), entry) - journal.begin();
    }

    // Must stay ahead of work: members are initialized in the order of their declaration, and work
    // is built from home.
    TempHome home;
    std::string work = home.Sub("game");
    FakeKit kit;
    JournalScene splash{1}, loading{2}, pause{1};
    std::vector<std::string> journal;

  private:
    std::filesystem::path previousFolder_;
    LogSink previousSink_;
    MessageBoxHandler previousBox_;
    SpawnFunction previousSpawn_;
};

TEST_F(ProgramEntryTest, MissingInstallationSaysSoAndEndsWithoutStarting) {
    // The work folder is still empty here. This ending returns 0 like a normal one, while the
    // failures in the tests below return 1.
    EXPECT_EQ(RunGame(Run(), Scenes()), 0);
    // One entry in all means that nothing was logged at the info level and no scene was touched
    // before the box.
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0],
              "box Error! Some files are corrupt. The game may not run. Please reinstall the game");
    EXPECT_FALSE(std::filesystem::exists(home.Sub(".local/share/Korlune Games")));
    EXPECT_EQ(kit.initiateCount, 0);
}

TEST_F(ProgramEntryTest, BrokenConfigurationSaysSoAndEndsWithOne) {
    WriteInstallation();
    // Opening the file again truncates it, so this fragment replaces the good configuration. The
    // other installed files stay intact, which leaves the parsing as the only thing that can fail.
    std::ofstream("Config.xml") << "<Game><Locale";
    EXPECT_EQ(RunGame(Run(), Scenes()), 1);
    EXPECT_TRUE(
        Has("box Error! Some files are corrupt. The game may not run. Please reinstall the game"));
    EXPECT_EQ(kit.initiateCount, 0);
    EXPECT_FALSE(EngineStarted);
}

TEST_F(ProgramEntryTest, EngineThatCannotStartEndsWithOneWithoutSaving) {
    WriteInstallation();
    WritePlayer();
    const std::string before = Contents(settingsFile());
    kit.ScriptRunningWindow(true);  // another copy runs
    // The windowed start differs from the saved full screen, so a save on this path would change
    // the file and the comparison below would notice it.
    EXPECT_EQ(RunGame(Run({true, false}), Scenes()), 1);
    EXPECT_EQ(Contents(settingsFile()), before);
    EXPECT_FALSE(Has("Running game"));
}

TEST_F(ProgramEntryTest, MissingPackGivesTheErrorBoxAndOne) {
    // A pack that is absent ends the run with 1, unlike a damaged one, after which the game goes
    // on.
    WriteInstallation(false);
    WritePlayer();
    const std::string before = Contents(settingsFile());
    EXPECT_EQ(RunGame(Run(), Scenes()), 1);
    EXPECT_TRUE(
        Has("box Error! Some files are corrupt. The game may not run. Please reinstall the game"));
    EXPECT_FALSE(Has("Running game"));
    EXPECT_FALSE(EngineStarted);
    EXPECT_EQ(Contents(settingsFile()), before);
}

// A scene whose opening reads a damaged sub-file on a thread of its own, as the loading
// thread does.
class DamageOnAThread : public JournalScene {
  public:
    DamageOnAThread() : JournalScene(1) {}
    void Open() override {
        JournalScene::Open();
        // Main.pak is written with a single sub-file, so number 3 does not exist and reading it
        // counts as damage. The join holds Open back until the read is over: a box shown from the
        // thread itself would come before "thread done" in the journal.
        std::thread([] { OpenResourceFile(u"Main.pak", 3); }).join();
        Note("thread done");
    }
};

class DamagedPackTest : public ProgramEntryTest,
                        public ::testing::WithParamInterface<std::pair<bool, bool>> {};

TEST_P(DamagedPackTest, IsToldOnceOnTheMainThreadAndTheGameGoesOn) {
    const auto [truncateMain, damageOnAThread] = GetParam();
    // A default id equals that of no running thread, so the comparison below also fails if no box
    // is shown at all.
    std::thread::id boxThread;
    // Takes the place of the fixture's handler to record the thread as well. The entry keeps the
    // same form, so CorruptBox still matches it.
    SetMessageBoxHandler([&](const std::string& title, const std::string& text) {
        journal.push_back("box " + title + " " + text);
        boxThread = std::this_thread::get_id();
    });
    WriteInstallation();
    if (truncateMain)
        std::filesystem::resize_file("Main.pak", std::filesystem::file_size("Main.pak") - 9);
    DamageOnAThread damaging;
    GameSceneList list = Scenes();
    if (damageOnAThread) list.scenes = {&damaging, &loading};
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame(Run(), list), 0) << "the game goes on";
    const std::string said = ::testing::internal::GetCapturedStderr();
    // With both kinds of damage in one run, the start-up and the thread each meet a damaged
    // sub-file, yet the player sees one box.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), CorruptBox), 1);
    EXPECT_EQ(boxThread, std::this_thread::get_id());
    // Truncating the file damages sub-file 0, its only one. When both kinds are present the
    // start-up's damage is the one looked for, so the thread's 3 is expected only with an intact
    // file.
    const std::string where = truncateMain ? "0" : "3";
    EXPECT_NE(said.find("the pack Main.pak is damaged (sub-file " + where + ")"), std::string::npos)
        << said;
    // With a truncated pack the damage is already met outside the thread, so the box need not wait
    // for the thread and its place is not checked.
    if (!truncateMain) {
        EXPECT_LT(At("thread done"), At(CorruptBox)) << "told on the main thread, afterwards";
    }
    EXPECT_TRUE(Has("Showing end splash"));

    // Nobody watches once the game is over.
    journal.clear();
    // Sub-file 5 does not exist either, so this is new damage; after the run it must not lead to a
    // box.
    OpenResourceFile(u"Main.pak", 5);
    CloseAllResourceFiles();
    EXPECT_FALSE(Has(CorruptBox));
}

// The pair is {truncateMain, damageOnAThread}. Both false is left out, since nothing would then be
// damaged.
INSTANTIATE_TEST_SUITE_P(MainOrThread, DamagedPackTest,
                         ::testing::Values(std::pair{true, false}, std::pair{false, true},
                                           std::pair{true, true}));

TEST_F(ProgramEntryTest, StartsInOrderRunsTheExitLogosAndShutsDownInOrder) {
    WriteInstallation();
    WritePlayer();
    EXPECT_EQ(RunGame(Run(), Scenes()), 0);
    const std::vector<std::string> order = {
        "Initializing math",
        "Loading base resources",
        "Initializing font",
        "Initializing sounds",
        "Initializing scenes",
        "initialize 1",
        "initialize 2",
        "Running game",
        "open 1 phase 0",
        "Showing end splash",
        "open 1 phase 3",
        "spawn xdg-open https://example.org/fondarel engine freed settings saved",
    };
    // Starts below the first index, so that a step at position 0 passes. Only the relative order
    // counts: other entries may lie between the steps.
    std::ptrdiff_t last = -1;
    for (const std::string& step : order) {
        const std::ptrdiff_t at = At(step);
        ASSERT_LT(at, static_cast<std::ptrdiff_t>(journal.size())) << "missing: " << step;
        EXPECT_GT(at, last) << "out of order: " << step;
        last = at;
    }
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "initialize 2"), 1);
    EXPECT_FALSE(Has(CorruptBox)) << "intact packs say nothing";
    // The engine opened full screen as saved, under the configuration's title.
    ASSERT_FALSE(kit.windowedSets.empty());
    // The first call shows what the start asked for; later calls may follow, which is why the
    // windowed test looks at the last one.
    EXPECT_FALSE(kit.windowedSets.front());
    EXPECT_EQ(kit.title, u"Fondarel test");
    // The settings were read before the engine started, and saved again at the end.
    EXPECT_EQ(MusicVolume, 33);
    EXPECT_EQ(CKSound::GetGroupVolume(SoundGroupMusic), 33);
    EXPECT_EQ(PlayerName, u"Ann");
    EXPECT_EQ(Contents(profileFile(0)).size(), 664u);
    EXPECT_FALSE(EngineStarted);
    // The click sound is a global that outlives the run, so the shut-down has to unload it.
    EXPECT_FALSE(ClickSound.IsLoaded());
}

TEST_F(ProgramEntryTest, WindowedStartIsSavedAsWindowed) {
    WriteInstallation();
    WritePlayer();  // full screen was saved
    EXPECT_EQ(RunGame(Run({true, false}), Scenes()), 0);
    ASSERT_FALSE(kit.windowedSets.empty());
    EXPECT_TRUE(kit.windowedSets.back());
    // Byte 1 of the settings file holds the full screen flag. WritePlayer stored 1 there, so 0
    // shows that the start option replaced the saved choice.
    EXPECT_EQ(Contents(settingsFile())[1], 0);
}

TEST_F(ProgramEntryTest, NoWideModeOffersOnlyTheSmallMode) {
    WriteInstallation();
    EXPECT_EQ(RunGame(Run({false, true}), Scenes()), 0);
    EXPECT_EQ(ScreenWidth, 1024);
    EXPECT_EQ(ScreenHeight, 768);
    EXPECT_FALSE(WideMode);
}

// Every layer reads the chosen mode's size, not the small one it starts with.
TEST_F(ProgramEntryTest, TheChosenModeSizeIsKeptForEveryLayer) {
    WriteInstallation();
    // Differs from the test above only in the second option: with the wide mode allowed the size
    // is 1280 by 800 instead of 1024 by 768.
    EXPECT_EQ(RunGame(Run({false, false}), Scenes()), 0);
    EXPECT_TRUE(WideMode);
    EXPECT_EQ(ScreenWidth, 1280);
    EXPECT_EQ(ScreenHeight, 800);
}

TEST_F(ProgramEntryTest, WithoutASplashSceneNothingRunsButTheExitStillHappens) {
    WriteInstallation();
    WritePlayer();
    EXPECT_EQ(RunGame(Run(), GameSceneList{}), 0);
    EXPECT_FALSE(Has("Running game"));
    EXPECT_TRUE(Has("spawn xdg-open https://example.org/fondarel engine freed settings saved"));
}

// The splash moves on to a playing scene that runs until the window's close box is used.
class ClosableGame : public JournalScene {
  public:
    ClosableGame() : JournalScene(3) {}
    void Open() override {
        JournalScene::Open();
        // Thrown after the base class has noted the opening, so the failure comes from inside the
        // running loop and not from the start-up.
        if (throwOnOpen) throw ResourceFileError(u"Missing.pak");
    }
    // Never asks for another scene, so the run can only end from outside.
    int GetNextScene() override { return 0; }
    bool throwOnOpen = false;
};

class SplashToGame : public JournalScene {
  public:
    SplashToGame() : JournalScene(1) {}
    // The two 3s differ in meaning. In phase 0 the answer is scene 3, the game; once the exit has
    // set the phase to 3, the answer is 255 and the logos end.
    int GetNextScene() override { return SplashPhase == 3 ? 255 : 3; }
};

TEST_F(ProgramEntryTest, ClosingTheWindowDuringTheGameStillShowsTheExitLogosThenSaves) {
    WriteInstallation();
    WritePlayer();
    SplashToGame toGame;
    ClosableGame game;
    kit.ScriptBeforeFrame([this](int frame) {
        // Acts once, at a frame late enough for the splash to have handed over. Had scene 3 not
        // opened by then, its entry would be missing and the order checks below would fail.
        if (frame != 5) return;
        std::filesystem::remove(settingsFile());  // so that the exit's save shows
        kit.Fire(KitFuncState::Exit);
    });
    GameSceneList list;
    list.scenes = {&toGame, &loading, &game};
    list.initializedAtStart = {&toGame, &loading};

    EXPECT_EQ(RunGame(Run(), list), 0);
    const std::ptrdiff_t played = At("open 3 phase 0");
    const std::ptrdiff_t logos = At("open 1 phase 3");
    const std::ptrdiff_t page =
        At("spawn xdg-open https://example.org/fondarel engine freed settings saved");
    // Checking the last entry is enough: a missing earlier one would have the journal's size as
    // its position and could not be less than this.
    ASSERT_LT(page, static_cast<std::ptrdiff_t>(journal.size()));
    EXPECT_LT(played, logos);
    EXPECT_LT(logos, page);
    EXPECT_TRUE(Has("Showing end splash"));
}

// Exit logos that take frames to show, as the splash's fades do.
class SlowExitLogos : public JournalScene {
  public:
    SlowExitLogos() : JournalScene(1) {}
    // Outside phase 3 it ends at once. In phase 3 the first nine calls return 0 and the tenth
    // notes the end of the logos and returns 255.
    int GetNextScene() override {
        if (SplashPhase != 3) return 255;
        if (++exitFrames < 10) return 0;
        Note("exit logos shown");
        return 255;
    }
    int exitFrames = 0;
};

TEST_F(ProgramEntryTest, FocusLostDuringTheExitLogosStillEndsTheProgramWithTheSave) {
    WriteInstallation();
    WritePlayer();
    SlowExitLogos logos;
    kit.ScriptBeforeFrame([this, &logos](int) {
        // Three of the ten calls are done, so the logos still need seven more after the focus is
        // gone. If the loop stalled there, "exit logos shown" would never be noted. Should the
        // condition hold for several frames, removing an absent file does nothing.
        if (SplashPhase == 3 && logos.exitFrames == 3) {
            std::filesystem::remove(settingsFile());
            kit.ScriptFocus(false);  // another window takes the focus
        }
    });
    GameSceneList list;
    list.scenes = {&logos, &loading};
    list.initializedAtStart = {&logos, &loading};
    EXPECT_EQ(RunGame(Run(), list), 0);
    EXPECT_TRUE(Has("exit logos shown"));
    EXPECT_TRUE(Has("spawn xdg-open https://example.org/fondarel engine freed settings saved"));
}

TEST_F(ProgramEntryTest, FailureWhileRunningEndsWithTheErrorBoxAndOne) {
    WriteInstallation();
    SplashToGame toGame;
    ClosableGame game;
    game.throwOnOpen = true;
    GameSceneList list;
    list.scenes = {&toGame, &game};
    ::testing::internal::CaptureStderr();
    // The exception does not leave RunGame: it becomes the box, a message naming the pack on the
    // error stream, and the return value 1. The checks below show that the engine, the sound and
    // the kit are still shut down, the kit exactly once.
    EXPECT_EQ(RunGame(Run(), list), 1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Missing.pak"), std::string::npos);
    EXPECT_TRUE(
        Has("box Error! Some files are corrupt. The game may not run. Please reinstall the game"));
    EXPECT_FALSE(EngineStarted);
    EXPECT_FALSE(ClickSound.IsLoaded());
    EXPECT_EQ(kit.shutdownCount, 1);
}

}  // namespace
