#include "game/save/CStorage.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/os/Files.h"
#include "engine/os/LocalTime.h"
#include "engine/os/UserFolders.h"
#include "engine/os/UserMessages.h"
#include "game/rules/ProfileVariables.h"
#include "game/save/ProfileFile.h"
#include "game/save/SettingsFile.h"

namespace {

// Everything below works on UTF-8 paths; AppFolder and SaveFolder mirror them as text.
struct StorageState {
    std::string appFolder;
    std::string saveFolder;  // empty: no usable folder, nothing is read or written
    // The progress as it was last saved or read whole, and the profile it belongs to:
    // what a restore gives back when the file is gone or damaged.
    std::optional<ProfileRecord> lastGood;
    std::uint8_t lastGoodNumber = 0;
    // The current profile's file could not be read whole: it is kept aside before a save
    // replaces it.
    bool currentFileDamaged = false;
    CStorage::WindowModeQuery windowMode;
    CStorage::VolumesListener volumesChanged;
};

StorageState& State() {
    static StorageState state;
    return state;
}

constexpr int MaxAsideCopies = 10;

std::string SettingsPath() {
    return State().saveFolder + "/Fondarel.datc";
}

std::string ProfilePath(std::uint8_t number) {
    return State().saveFolder + "/Profile" + static_cast<char>('0' + number) + ".datc";
}

bool ProfileExists(std::uint8_t number) {
    return !State().saveFolder.empty() && number < kProfileSlotCount &&
           Files().Exists(ProfilePath(number));
}

// The volumes as read, at most 100, told to whoever sets the sounds.
void TakeVolumes(std::uint8_t music, std::uint8_t effects) {
    MusicVolume = std::min<std::uint8_t>(music, 100);
    EffectsVolume = std::min<std::uint8_t>(effects, 100);
    if (State().volumesChanged) State().volumesChanged();
}

void ReportFailure(const char16_t* what) {
    Log(LogError, what);
    PrintNotice(ToUtf8(what) + " (" + Files().LastError() + ")");
}

// Renames a damaged file to "<name>.bad" (or ".bad2" ... when older ones are there),
// never over another file.
bool MoveAside(const std::string& path) {
    for (int copy = 1; copy <= MaxAsideCopies; ++copy) {
        const std::string aside =
            path + ".bad" + (copy == 1 ? std::string() : std::to_string(copy));
        if (Files().Exists(aside)) continue;
        if (Files().RenameNoReplace(path, aside)) return true;
        if (Files().Exists(path)) break;
    }
    ReportFailure(u"CStorage: can't move a damaged profile aside");
    return false;
}

// After profile `number` is gone: every later file moves down by one, and CurrentProfile
// keeps naming the same player. It follows only a file that did move, so a renaming that
// stops half-way never points it at another player's file.
void CloseGap(std::uint8_t number, std::uint8_t count) {
    StorageState& state = State();
    for (std::uint8_t later = number + 1; later < count; ++later) {
        if (!Files().RenameNoReplace(ProfilePath(later), ProfilePath(later - 1))) {
            ReportFailure(u"CStorage: can't renumber the profiles");
            return;
        }
        if (CurrentProfile == later) --CurrentProfile;
        if (state.lastGood && state.lastGoodNumber == later) --state.lastGoodNumber;
    }
}

// Every field of the profile record beside the variable it mirrors, for both directions:
// `visit(field, variable, option)`. Options (cursor, window mode, volumes, cups) are those a
// load without options leaves as they are in memory.
template <typename Record, typename Visit>
void ForEachProfileField(Record& profile, Visit&& visit) {
    constexpr bool kOption = true, kProgress = false;
    visit(profile.customCursor, CustomCursor, kOption);
    visit(profile.fullScreen, FullScreen, kOption);
    visit(profile.musicVolume, MusicVolume, kOption);
    visit(profile.effectsVolume, EffectsVolume, kOption);
    visit(profile.gameDifficulty, GameDifficulty, kProgress);
    visit(profile.playerName, PlayerName, kProgress);
    visit(profile.hintShown, HintShown, kProgress);
    visit(profile.newSpellHintShown, NewSpellHintShown, kProgress);
    visit(profile.teachBeastyHintShown, TeachBeastyHintShown, kProgress);
    visit(profile.levelsMapHintShown, LevelsMapHintShown, kProgress);
    visit(profile.shopHintShown, ShopHintShown, kProgress);
    visit(profile.levelState, LevelState, kProgress);
    visit(profile.upgradeLevels, UpgradeLevels, kProgress);
    visit(profile.dragonAdditions, DragonAdditions, kProgress);
    visit(profile.wallet, Wallet, kProgress);
    visit(profile.cupWon, CupWon, kOption);
    visit(profile.levelBest, LevelBest, kProgress);
}

ProfileRecord CaptureProfileVariables() {
    ProfileRecord profile;
    ForEachProfileField(profile, [](auto& field, const auto& variable, bool) { field = variable; });
    return profile;
}

void ApplyProfileVariables(const ProfileRecord& profile, bool withOptions) {
    ForEachProfileField(profile, [withOptions](const auto& field, auto& variable, bool option) {
        if (withOptions || !option) variable = field;
    });
    // The volumes as every load takes them: at most 100, and the sounds told.
    if (withOptions) TakeVolumes(MusicVolume, EffectsVolume);
}

void RememberLastGood() {
    State().lastGood = CaptureProfileVariables();
    State().lastGoodNumber = CurrentProfile;
}

void TakeWindowMode() {
    if (!State().windowMode) return;
    if (const std::optional<bool> fullScreen = State().windowMode())
        FullScreen = *fullScreen ? 1 : 0;
}

std::string SaveFolderUnder(const std::string& base) {
    return base + "/Korlune Games/Fondarel/Save";
}

bool UseFolders(const std::string& base) {
    if (base.empty() || base == "/" || base.front() != '/') return false;
    if (!CStorage::TryFolder(WidenUtf8(base))) return false;
    const std::string save = State().appFolder + "/Save";
    if (!Files().MakeFolder(save)) return false;
    State().saveFolder = save;
    SaveFolder = WidenUtf8(save);
    return true;
}

}  // namespace

bool CStorage::TryFolder(WStringView base) {
    StorageState& state = State();
    state.appFolder = ToUtf8(base) + "/Korlune Games";
    Files().MakeFolder(state.appFolder);
    state.appFolder += "/Fondarel";
    Files().MakeFolder(state.appFolder);
    AppFolder = WidenUtf8(state.appFolder);

    const LocalTime now = GetLocalTime();
    const std::string test =
        state.appFolder + "/" +
        ToUtf8(FormatText(u"Test-%04d_%02d_%02d-%02d_%02d_%02d-s", now.year, now.month, now.day,
                          now.hour, now.minute, now.second));
    if (Files().Exists(test)) {
        Files().RemoveFile(test);
        if (Files().Exists(test)) return false;
    }
    if (!Files().CreateEmptyFile(test) || !Files().Exists(test)) return false;
    Files().RemoveFile(test);
    return true;
}

void CStorage::InitStorage() {
    StorageState& state = State();
    state.appFolder.clear();
    state.saveFolder.clear();
    state.lastGood.reset();
    state.currentFileDamaged = false;
    AppFolder.clear();
    SaveFolder.clear();

    // The first choice is where the player's profiles are; when it cannot be used, the
    // player hears which folder failed and where saves go instead, or that none is kept:
    // profiles that seem gone must never be a silent surprise.
    const std::string preferred = UserDataFolder(false);
    const bool usePreferred = UseFolders(UserDataFolder(true));
    const std::string why = Files().LastError();
    const bool found =
        usePreferred || UseFolders(UserDocumentsFolder()) || UseFolders(UserHomeFolder());
    const std::string failed =
        preferred.empty() ? std::string("(no home folder)") : SaveFolderUnder(preferred);
    const std::string reason = why.empty() ? std::string() : " (" + why + ")";
    if (!found) {
        state.appFolder.clear();
        AppFolder.clear();
        Log(LogError, u"CStorage: no folder to save in, progress will not be kept");
        ShowErrorMessage(SaveFolderNoticeTitle, "The save folder " + failed + " could not be used" +
                                                    reason +
                                                    " and no other was found: this run will "
                                                    "not keep progress.");
        return;
    }
    if (!usePreferred) {
        LogFormat(LogError, u"CStorage: %s can't be used, saving in %s", failed.c_str(),
                  state.saveFolder.c_str());
        ShowErrorMessage(SaveFolderNoticeTitle, "The save folder " + failed + " could not be used" +
                                                    reason + ". Saves go to " + state.saveFolder +
                                                    " now; the profiles kept in the first "
                                                    "folder are not shown.");
    }

    // Each profile is looked at once; setting one aside moves the later ones down into its
    // number, so that number is looked at again, and every pass removes a file.
    std::uint8_t number = 0;
    while (number < kProfileSlotCount) {
        std::vector<std::uint8_t> header;
        const ReadResult read =
            Files().ReadFile(ProfilePath(number), header, kProfileHeader.size());
        if (read == ReadResult::Failed) {
            LogFormat(LogError, u"CStorage: can't read profile %d, left as it is", number);
        }
        if (read != ReadResult::Ok || HasProfileHeader(header)) {
            ++number;
            continue;
        }
        LogFormat(LogError, u"CStorage: profile %d has a bad header, moved aside", number);
        const std::uint8_t count = CountProfiles();
        if (!MoveAside(ProfilePath(number))) {
            ++number;
            continue;
        }
        CloseGap(number, count);
    }
}

bool CStorage::CanSave() {
    return !State().saveFolder.empty();
}

void CStorage::LoadSettings() {
    if (!CanSave()) return;
    std::vector<std::uint8_t> bytes;
    const ReadResult read = Files().ReadFile(SettingsPath(), bytes, kSettingsFileSize);
    if (read == ReadResult::Missing) return;
    const std::optional<SettingsRecord> settings =
        read == ReadResult::Ok ? DecodeSettingsFile(bytes) : std::nullopt;
    if (!settings) {
        Log(LogError, u"CStorage: can't read Fondarel.datc");
        return;
    }
    CustomCursor = settings->customCursor;
    FullScreen = settings->fullScreen;
    TakeVolumes(settings->musicVolume, settings->effectsVolume);
    CurrentProfile = settings->currentProfile;
    LoadProfile(true);
}

bool CStorage::SaveSettings() {
    if (PlayerName.empty()) return true;
    if (!CanSave()) return false;
    TakeWindowMode();
    SettingsRecord settings;
    settings.customCursor = CustomCursor;
    settings.fullScreen = FullScreen;
    settings.musicVolume = MusicVolume;
    settings.effectsVolume = EffectsVolume;
    settings.currentProfile = CurrentProfile < kProfileSlotCount ? CurrentProfile : 0;
    const auto bytes = EncodeSettingsFile(settings);
    if (Files().WriteFileAtomic(SettingsPath(), bytes)) return true;
    ReportFailure(u"CStorage: Can't write Fondarel.datc");
    return false;
}

bool CStorage::LoadProfile(bool withOptions) {
    StorageState& state = State();
    if (CurrentProfile >= kProfileSlotCount) CurrentProfile = 0;
    std::vector<std::uint8_t> bytes;
    const ReadResult read =
        CanSave() ? Files().ReadFile(ProfilePath(CurrentProfile), bytes, kProfileFileSize)
                  : ReadResult::Missing;
    const std::optional<ProfileRecord> profile =
        read == ReadResult::Ok ? DecodeProfileFile(bytes) : std::nullopt;
    state.currentFileDamaged = read != ReadResult::Missing && !profile;
    if (profile) {
        ApplyProfileVariables(*profile, withOptions);
        ProfileLoaded = 1;
        RememberLastGood();
        return true;
    }
    if (state.currentFileDamaged) Log(LogError, u"CStorage: Can't read profile");
    // Restoring the saved progress (a level left or failed) must not wipe the player
    // because the file is gone or damaged: the last good state in memory stands in for it.
    if (!withOptions && state.lastGood && state.lastGoodNumber == CurrentProfile) {
        ApplyProfileVariables(*state.lastGood, false);
        Log(LogInfo, u"CStorage: profile restored from memory");
        return false;
    }
    // A missing file is a new profile; so is a damaged one, rather than a mixture of it
    // and the profile that was loaded before.
    ResetProfileVariables();
    return false;
}

bool CStorage::SaveProfile() {
    if (PlayerName.empty()) return true;
    TakeWindowMode();
    StorageState& state = State();
    RememberLastGood();
    if (!CanSave()) return false;
    if (CurrentProfile >= kProfileSlotCount) CurrentProfile = 0;
    const std::string path = ProfilePath(CurrentProfile);
    if (state.currentFileDamaged && Files().Exists(path)) {
        if (!MoveAside(path)) return false;
    }
    state.currentFileDamaged = false;
    const auto bytes = EncodeProfileFile(*state.lastGood);
    if (Files().WriteFileAtomic(path, bytes)) return true;
    ReportFailure(u"CStorage: Can't write profile");
    return false;
}

WString CStorage::ProfileName(std::uint8_t number) {
    if (!ProfileExists(number)) return {};
    std::vector<std::uint8_t> bytes;
    const ReadResult read = Files().ReadFile(ProfilePath(number), bytes, 104);
    if (read != ReadResult::Ok || bytes.size() < 104) {
        Log(LogError, u"CStorage: Can't read profile");
        return {};
    }
    return DecodeProfileName(bytes);
}

std::uint8_t CStorage::CountProfiles() {
    std::uint8_t count = 0;
    while (count < kProfileSlotCount && ProfileExists(count))
        ++count;
    return count;
}

bool CStorage::DeleteProfile(std::uint8_t number) {
    if (number >= kProfileSlotCount || !CanSave()) return false;
    const std::uint8_t count = CountProfiles();
    if (!Files().RemoveFile(ProfilePath(number))) {
        ReportFailure(u"CStorage: Can't delete profile");
        return false;
    }
    if (CurrentProfile == number) {
        // Its number now names the next player: nothing of this one may be saved there.
        ResetProfileVariables();
        State().currentFileDamaged = false;
    }
    if (State().lastGood && State().lastGoodNumber == number) State().lastGood.reset();
    CloseGap(number, count);
    return true;
}

void CStorage::SetCurrentProfile(std::uint8_t number) {
    if (number >= kProfileSlotCount) {
        LogFormat(LogError, u"CStorage: profile number %d out of range", number);
        return;
    }
    if (number != CurrentProfile) State().currentFileDamaged = false;
    CurrentProfile = number;
}

std::uint8_t CStorage::GetCurrentProfile() {
    return CurrentProfile;
}

void CStorage::SetPlayerName(WStringView name) {
    PlayerName = WString(name.substr(0, kProfileNameMaxLength));
}

bool CStorage::IsFullScreen() {
    TakeWindowMode();
    return FullScreen != 0;
}

void CStorage::SetVolumesListener(VolumesListener listener) {
    State().volumesChanged = std::move(listener);
}

void CStorage::SetWindowModeQuery(WindowModeQuery query) {
    State().windowMode = std::move(query);
}

WString CStorage::SettingsFilePath() {
    return CanSave() ? WidenUtf8(SettingsPath()) : WString();
}

WString CStorage::ProfileFilePath(std::uint8_t number) {
    return CanSave() && number < kProfileSlotCount ? WidenUtf8(ProfilePath(number)) : WString();
}
