/*
 * Runs one campaign and checks the profile the game saves on the way. RunCampaign builds a
 * throwaway home and working folder, swaps process-wide hooks for ones that make the run
 * repeatable, and calls RunGame with the bot attached to the fake kit. Whenever the bot reports a
 * won level, puzzle or lesson, CheckSavedProfile compares three views of the progress: the game's
 * global variables, the decoded file, and the globals again after the loader has filled them. The
 * first mismatch comes back as text and ends the campaign. The hooks and the working directory are
 * put back before the outcome is returned.
 */
#include "tests/game/campaign/CampaignRun.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/kit/FakeKit.h"
#include "engine/kit/Kit.h"
#include "engine/os/UrlShortcut.h"
#include "engine/os/UserMessages.h"
#include "game/app/GameScenes.h"
#include "game/app/ProgramEntry.h"
#include "game/rules/LevelModel.h"
#include "game/rules/ProfileVariables.h"
#include "game/save/CStorage.h"
#include "game/save/ProfileFile.h"
#include "tests/engine/os/TempHome.h"

namespace {

// The progress the game holds in memory, as the profile file records it.
ProfileRecord ProgressInMemory() {
    // Only progress is filled in; the settings fields keep their defaults, which is why
    // CheckFileAndLoader deals with them apart.
    ProfileRecord r;
    r.playerName = PlayerName;
    r.hintShown = HintShown;
    r.newSpellHintShown = NewSpellHintShown;
    r.teachBeastyHintShown = TeachBeastyHintShown;
    r.levelsMapHintShown = LevelsMapHintShown;
    r.shopHintShown = ShopHintShown;
    r.levelState = LevelState;
    r.upgradeLevels = UpgradeLevels;
    r.dragonAdditions = DragonAdditions;
    r.wallet = Wallet;
    r.cupWon = CupWon;
    r.levelBest = LevelBest;
    return r;
}

// Each entry starts with a space, so callers can append the result straight after "in"; an empty
// string means equal. The wallet shows both values in argument order: a file with 120 against 150
// in memory gives " wallet 120/150".
std::string Differences(const ProfileRecord& a, const ProfileRecord& b) {
    std::string d;
    if (a.playerName != b.playerName) d += " name";
    if (a.wallet != b.wallet)
        d += " wallet " + std::to_string(a.wallet) + "/" + std::to_string(b.wallet);
    if (a.levelState != b.levelState) d += " level states";
    if (a.levelBest != b.levelBest) d += " best rewards";
    if (a.upgradeLevels != b.upgradeLevels) d += " upgrades";
    if (a.dragonAdditions != b.dragonAdditions) d += " dragon additions";
    if (a.cupWon != b.cupWon) d += " cups";
    if (a.hintShown != b.hintShown || a.newSpellHintShown != b.newSpellHintShown ||
        a.teachBeastyHintShown != b.teachBeastyHintShown ||
        a.levelsMapHintShown != b.levelsMapHintShown || a.shopHintShown != b.shopHintShown)
        d += " hints";
    return d;
}

// A file that cannot be opened gives an empty vector, just as an empty file does, so it is left to
// the decoder to judge the bytes.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The level's state, best reward and the wallet against the level end's result.
std::string CheckLevelEnd(const CampaignLevelRecord& level) {
    // The level must be a real index: the lesson's -1 would turn into a huge unsigned value, so
    // only kitchen records come here.
    const std::size_t i = static_cast<std::size_t>(level.level);
    if (LevelState[i] != level.state)
        return "level state " + std::to_string(LevelState[i]) + ", the result said " +
               std::to_string(level.state);
    // Catches the case where memory and result agree, but on a state that is no pass.
    if (LevelState[i] != LevelPassed && LevelState[i] != LevelPassedGold)
        return "the level is not marked passed";
    if (Wallet != level.walletAfter)
        return "wallet " + std::to_string(Wallet) + ", the result said " +
               std::to_string(level.walletAfter);
    if (LevelBest[i] != level.best) return "best reward differs from the result";
    // The last level has no successor, so the bound is tested before the next state is read.
    if (i + 1 < LevelState.size() && LevelState[i + 1] == LevelLocked)
        return "the next level is still locked";
    return {};
}

// The saved profile against the progress in memory: the file as the loader decodes it, and
// the loader's own reading of it.
std::string CheckFileAndLoader() {
    // This copy must be taken before LoadProfile below, which overwrites the same globals;
    // afterwards it is the only record of what the game held.
    const ProfileRecord memory = ProgressInMemory();
    const std::vector<std::uint8_t> bytes =
        ReadBytes(ToUtf8(CStorage::ProfileFilePath(CStorage::GetCurrentProfile())));
    // The file is decoded and compared before the loader runs, so a bad save is reported as the
    // file's fault and not the loader's.
    const std::optional<ProfileRecord> file = DecodeProfileFile(bytes);
    if (!file) return "the profile file does not decode";
    ProfileRecord fromFile = *file;
    // Settings kept in the file are not progress.
    fromFile.customCursor = memory.customCursor;
    fromFile.fullScreen = memory.fullScreen;
    fromFile.musicVolume = memory.musicVolume;
    fromFile.effectsVolume = memory.effectsVolume;
    fromFile.gameDifficulty = memory.gameDifficulty;
    if (const std::string d = Differences(fromFile, memory); !d.empty())
        return "the file differs from the game in" + d;
    if (!CStorage::LoadProfile(false)) return "the loader could not read the profile";
    if (const std::string d = Differences(ProgressInMemory(), memory); !d.empty())
        return "the loaded profile differs in" + d;
    return {};
}

}  // namespace

// The globals are checked against the record first, because CheckFileAndLoader then reloads them
// from the file. When all holds, the game plays on with the loaded values.
std::string CheckSavedProfile(const CampaignLevelRecord& level) {
    if (level.kind == CampaignLevelRecord::Kitchen) {
        if (const std::string fault = CheckLevelEnd(level); !fault.empty()) return fault;
    } else if (level.kind == CampaignLevelRecord::Puzzle) {
        const std::size_t i = static_cast<std::size_t>(level.level);
        if (LevelState[i] != LevelPassed && LevelState[i] != LevelPassedGold)
            return "the puzzle's level is not marked passed";
        // Spells are learned in order: 5, 25 and 45 teach the first, second and third.
        if (UpgradeLevels[static_cast<std::size_t>(ObjectLightingSpell + level.level / 20)] == 0)
            return "the spell is not learned";
    } else {
        int learned = 0;
        for (std::uint8_t addition : DragonAdditions)
            learned += addition;
        if (learned == 0) return "the dragon learned nothing";
    }
    return CheckFileAndLoader();
}

std::string CampaignContentFolder() {
    if (const char* dir = std::getenv("FONDAREL_CONTENT_DIR")) return dir;
    if (const char* build = std::getenv("FONDAREL_TEST_BINARY_DIR"))
        return std::string(build) + "/content";
    return "content";
}

CampaignOutcome RunCampaign(const CampaignOptions& options) {
    CampaignOutcome outcome;
    outcome.contentFolder = CampaignContentFolder();
    const std::filesystem::path content = outcome.contentFolder;
    outcome.contentFound = std::filesystem::exists(content / "Config.xml");
    // Returns before any process-wide state is touched; the exit code stays -1.
    if (!outcome.contentFound) return outcome;

    TempHome home;
    const std::filesystem::path work = std::filesystem::path(home.Path()) / "game";
    std::filesystem::create_directories(work);
    for (const char* f : {"Config.xml", "Fondarel.pak", "Locale.pak"})
        std::filesystem::create_symlink(content / f, work / f);
    // A shortcut that names no page: nothing opens at the end.
    std::ofstream(work / "play.url") << "[InternetShortcut]\r\n";
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(work);

    // The kit, the bot and the boxes below are locals that the hooks refer to, so they must live
    // until RunGame has returned.
    FakeKit kit;
    CampaignBot bot(kit, options);
    bot.afterLevel = CheckSavedProfile;
    kit.ScriptBeforeFrame([&bot](int frame) { bot.OnFrame(frame); });
    std::vector<std::string> boxes;
    const LogSink previousSink = SetLogSink([&](int level, const WString& text) {
        if (options.verbose && level != LogInfo)
            std::fprintf(stderr, "log: %s\n", ToUtf8(text).c_str());
    });
    const auto previousBox =
        SetMessageBoxHandler([&boxes](const std::string& title, const std::string& text) {
            boxes.push_back(title + ": " + text);
        });
    const auto previousSpawn =
        SetSpawnFunction([](const std::vector<std::string>&) { return true; });
    // The generator re-seeds itself from the clock now and then: a clock that counts keeps
    // every run the same. It stays set afterwards, as test programs keep it.
    SetRandomClock([] { return 1000u; }, [t = 0u]() mutable { return ++t; });
    RandomSeed(options.seed);
    LevelModel::SetSeedClock([seed = options.seed] { return seed; });
    // The progress lives in globals, so a second run in the same process would otherwise start
    // from where the first one ended.
    ResetSettingsVariables();
    ResetProfileVariables();

    ProgramRun run;
    run.kit = &kit;
    run.options.windowed = true;
    run.options.noWideMode = !options.wide;
    run.exitWaitMilliseconds = 0;
    const auto start = std::chrono::steady_clock::now();
    outcome.exitCode = RunGame(run, GameScenes());
    outcome.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // The path is that of profile 0 under the temporary home, so it has to be read while that home
    // still exists.
    outcome.savedProfile = DecodeProfileFile(
        ReadBytes(home.Sub(".local/share/Korlune Games/Fondarel/Save/Profile0.datc")));
    // The log and message box handlers hold references to locals of this function; left installed,
    // they would dangle after the return.
    LevelModel::SetSeedClock({});
    SetSpawnFunction(previousSpawn);
    SetMessageBoxHandler(previousBox);
    SetLogSink(previousSink);
    // The kit is about to be destroyed, so the global pointer to it is cleared.
    SetKit(nullptr);
    std::filesystem::current_path(previous);

    outcome.failure = bot.Failure();
    // The bot's own failure comes first; a message box counts only when the bot found nothing
    // wrong, and then the first one is reported.
    if (outcome.failure.empty() && !boxes.empty()) outcome.failure = "message box " + boxes[0];
    outcome.levelsPassed = bot.LevelsPassed();
    outcome.storiesSeen = bot.storiesSeen;
    outcome.puzzlesSolved = bot.puzzlesSolved;
    outcome.lessonsTaken = bot.lessonsTaken;
    outcome.lessonsWon = bot.lessonsWon;
    outcome.shopVisits = bot.shopVisits;
    outcome.purchases = bot.purchases;
    outcome.tipsClosed = bot.tipsClosed;
    outcome.resultWindows = bot.resultWindows;
    outcome.paradeFrames = bot.paradeFrames;
    outcome.cupsSeen = bot.cupsSeen;
    outcome.endStorySeen = bot.endStorySeen;
    outcome.exitedThroughMenu = bot.exitedThroughMenu;
    outcome.frames = bot.FramesRun();
    outcome.locationFrames = bot.LocationFrames();
    return outcome;
}
