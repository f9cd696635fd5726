#pragma once
// The player's settings and progress on disk: the save folder, the settings file shared by
// all profiles and one file per profile (up to ten, numbered 0, 1, 2 ... without gaps).
// Every scene changes the profile variables directly and asks for a save when something
// worth keeping has changed.
//
// Nothing is lost: files are replaced atomically, a failed save keeps the old file and is
// reported, a damaged file is never applied halfway and never silently destroyed, and
// without a usable save folder the game runs without saving. Log texts begin "CStorage: ".

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/base/Text.h"

// base folder + "/Korlune Games/Fondarel", and that + "/Save"; empty while there is none.
extern WString AppFolder;
extern WString SaveFolder;

// Every part is static: there is one save folder, and its state is this file's own.
class CStorage {
  public:
    CStorage() = delete;

    // Chooses and creates the folders (the user's data folder, else the documents folder,
    // else the home folder) and sets aside profile files with a bad header. Once, at start.
    // When the data folder cannot be used the player is told, in a box titled
    // SaveFolderNoticeTitle and on standard error, which folder failed and where saves go.
    static void InitStorage();
    static constexpr char SaveFolderNoticeTitle[] = "Fondarel";
    // AppFolder under the base, created, and a test file written and removed there.
    static bool TryFolder(WStringView base);
    // True when InitStorage found a folder: saving is possible.
    static bool CanSave();

    // Reads the settings file, applies the volumes and loads the current profile. A missing
    // file changes nothing.
    static void LoadSettings();
    // Writes the settings file (nothing while PlayerName is empty). False when it failed.
    static bool SaveSettings();

    // Reads the current profile file; a missing one gives a new profile. Applied only when it
    // is read whole; a damaged one gives a new profile and is kept aside at the next save.
    // Without options the cursor, window mode, volumes and cups in memory stay, and a file
    // that is gone or damaged gives back the progress last saved or loaded in this run.
    // True when the file was read whole.
    static bool LoadProfile(bool withOptions);
    // Writes the current profile file (nothing while PlayerName is empty). False when it
    // failed; the file on disk is then the one before.
    static bool SaveProfile();

    // The name stored in that profile file; empty when missing or unreadable.
    static WString ProfileName(std::uint8_t number);
    // The number of the first missing profile file among 0..9 (10 when all exist).
    static std::uint8_t CountProfiles();
    // Deletes that profile file and moves the later ones down by one. Deleting the current
    // profile also clears the profile in memory, so that no later save writes it over the
    // profile that now has its number. False when nothing could be deleted.
    static bool DeleteProfile(std::uint8_t number);

    // Numbers above 9 are refused.
    static void SetCurrentProfile(std::uint8_t number);
    static std::uint8_t GetCurrentProfile();
    // At most 31 characters are kept, as the profile file holds.
    static void SetPlayerName(WStringView name);

    // While the engine runs, FullScreen is first taken from the window; then FullScreen.
    static bool IsFullScreen();
    // The program entry connects this to the engine: it answers the window's present mode
    // (true: full screen) while the engine runs, and nothing otherwise.
    using WindowModeQuery = std::function<std::optional<bool>()>;
    static void SetWindowModeQuery(WindowModeQuery query);

    // The program connects this to the sounds: called after a load has set MusicVolume and
    // EffectsVolume (each at most 100), so that the sound groups follow them.
    using VolumesListener = std::function<void()>;
    static void SetVolumesListener(VolumesListener listener);

    // File names, exposed for tests and diagnostics: the settings file and profile file i.
    static WString SettingsFilePath();
    static WString ProfileFilePath(std::uint8_t number);
};
