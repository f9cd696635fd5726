// Settings and profiles on disk, against a temporary HOME, with injected failures.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/media/CKSound.h"
#include "engine/os/FaultyFiles.h"
#include "engine/os/TempHome.h"
#include "engine/os/UserMessages.h"
#include "game/rules/ProfileVariables.h"
#include "game/save/CStorage.h"
#include "game/save/ProfileFile.h"
#include "game/shared/VolumeSetters.h"

namespace {

// Reading in binary keeps zero bytes and line ends exact for byte comparisons. A file that cannot
// be opened comes back as an empty string.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const std::string& path, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the next call reads it. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Each test gets its own temporary home folder and default variables, with log lines and message
// boxes collected in logs and boxes. The handlers capture this fixture, so they must be replaced
// by the previous ones before it is destroyed.
class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetSettingsVariables();
        ResetProfileVariables();
        CStorage::SetWindowModeQuery({});
        CStorage::SetVolumesListener(ApplyVolumes);
        previousSink_ = SetLogSink([this](int level, const WString& text) {
            logs.push_back({level, ToUtf8(text)});
        });
        previousBox_ =
            SetMessageBoxHandler([this](const std::string& title, const std::string& text) {
                boxes.push_back(title + " " + text);
            });
        // Storage starts after the handlers are in place, so messages from its own start-up are
        // collected too.
        CStorage::InitStorage();
        // This copy keeps the folder of the first start; tests that call InitStorage again under
        // another environment must read SaveFolder instead.
        save = ToUtf8(SaveFolder);
    }
    void TearDown() override {
        SetMessageBoxHandler(previousBox_);
        SetLogSink(previousSink_);
        CStorage::SetWindowModeQuery({});
        CStorage::SetVolumesListener({});
        ResetSettingsVariables();
        ResetProfileVariables();
    }

    std::string ProfilePath(int n) const { return save + "/Profile" + std::to_string(n) + ".datc"; }

    // A saved profile n named `name` with `wallet` coins.
    void MakeProfile(std::uint8_t n, const char16_t* name, std::int32_t wallet) {
        // The reset keeps the values of the profile made before out of this one. Afterwards the
        // new profile is the current one and is still in memory, so changes made by the test
        // belong to it. The name is needed because an unnamed player is not saved.
        ResetProfileVariables();
        CStorage::SetCurrentProfile(n);
        CStorage::SetPlayerName(name);
        Wallet = wallet;
        // A failed ASSERT returns from this helper only; the test that called it goes on.
        ASSERT_TRUE(CStorage::SaveProfile());
    }

    bool Logged(const std::string& text) const {
        for (const auto& entry : logs) {
            if (entry.second == text) return true;
        }
        return false;
    }

    TempHome home;
    std::string save;
    std::vector<std::pair<int, std::string>> logs;
    std::vector<std::string> boxes;

  private:
    LogSink previousSink_;
    MessageBoxHandler previousBox_;
};

TEST_F(StorageTest, SaveFolderLivesInTheUserDataFolder) {
    EXPECT_EQ(save, home.Sub(".local/share/Korlune Games/Fondarel/Save"));
    EXPECT_EQ(ToUtf8(AppFolder), home.Sub(".local/share/Korlune Games/Fondarel"));
    EXPECT_TRUE(std::filesystem::is_directory(save));
    EXPECT_TRUE(CStorage::CanSave());
    // The test file is gone again.
    for (const auto& entry : std::filesystem::directory_iterator(ToUtf8(AppFolder))) {
        // With a start position of 0, rfind matches only at the beginning of the name, so this is
        // a prefix test.
        EXPECT_EQ(entry.path().filename().string().rfind("Test-", 0), std::string::npos);
    }

    // The environment is read again at each InitStorage, so changing it and starting again moves
    // the save folder.
    TempHome::Set("XDG_DATA_HOME", home.Sub("xdg"));
    CStorage::InitStorage();
    EXPECT_EQ(ToUtf8(SaveFolder), home.Sub("xdg/Korlune Games/Fondarel/Save"));
}

TEST_F(StorageTest, FallsBackToDocumentsThenHomeAndTellsThePlayerOnce) {
    EXPECT_TRUE(boxes.empty()) << "the data folder was fine";
    // A regular file stands where a folder would be needed, so nothing can be created below it and
    // this base must fail.
    Put(home.Sub("blocker"), "");
    TempHome::Set("XDG_DATA_HOME", home.Sub("blocker/share"));  // cannot be made
    std::filesystem::create_directory(home.Sub("Documents"));
    ::testing::internal::CaptureStderr();
    CStorage::InitStorage();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(ToUtf8(SaveFolder), home.Sub("Documents/Korlune Games/Fondarel/Save"));
    ASSERT_EQ(boxes.size(), 1u);
    const std::string failed = home.Sub("blocker/share/Korlune Games/Fondarel/Save");
    EXPECT_EQ(boxes[0].rfind("Fondarel The save folder " + failed + " could not be used", 0), 0u)
        << boxes[0];
    EXPECT_NE(boxes[0].find("Saves go to " + ToUtf8(SaveFolder) + " now"), std::string::npos);
    // The box text and standard error must match completely, which also proves that the message
    // was not printed twice.
    EXPECT_EQ(said, boxes[0] + "\n") << "standard error hears the same, once";

    // With Documents gone as well, the home folder itself is the last base left. Each start that
    // has to fall back adds one more box.
    std::filesystem::remove_all(home.Sub("Documents"));
    CStorage::InitStorage();
    EXPECT_EQ(ToUtf8(SaveFolder), home.Sub("Korlune Games/Fondarel/Save"));
    ASSERT_EQ(boxes.size(), 2u);

    // The data folder there, but its own folder for the game is a file.
    TempHome::Set("XDG_DATA_HOME", home.Sub("xdg"));
    std::filesystem::create_directory(home.Sub("xdg"));
    Put(home.Sub("xdg/Korlune Games"), "");
    CStorage::InitStorage();
    EXPECT_EQ(ToUtf8(SaveFolder), home.Sub("Korlune Games/Fondarel/Save"));
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_NE(boxes[2].find(home.Sub("xdg/Korlune Games/Fondarel/Save")), std::string::npos);
}

TEST_F(StorageTest, WithoutAUsableFolderTheGameRunsWithoutSavingAndSaysSoOnce) {
    FaultyFiles faulty;
    // The fault lasts as long as the FaultyFiles object lives, here to the end of the test, so the
    // failing saves below run under it too.
    faulty.createError = EACCES;  // no base lets a test file be written
    ::testing::internal::CaptureStderr();
    CStorage::InitStorage();
    CStorage::SetPlayerName(u"Ann");
    EXPECT_FALSE(CStorage::SaveProfile());
    EXPECT_FALSE(CStorage::SaveSettings());
    EXPECT_FALSE(CStorage::SaveProfile());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(CStorage::CanSave());
    EXPECT_TRUE(SaveFolder.empty());
    EXPECT_TRUE(CStorage::ProfileFilePath(0).empty());
    EXPECT_EQ(CStorage::CountProfiles(), 0);
    EXPECT_NE(said.find("will not keep progress"), std::string::npos);
    // The first and last places where the text occurs are the same, so three failed saves and the
    // start produced the warning once.
    EXPECT_EQ(said.find("will not keep progress"), said.rfind("will not keep progress"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(home.Sub(".local/share/Korlune Games/Fondarel/Save")),
              std::string::npos);
    // An empty save folder joined with a file name would give a path in the root folder, so these
    // two checks make sure that nothing was written there.
    EXPECT_FALSE(std::filesystem::exists("/Fondarel.datc"));
    EXPECT_FALSE(std::filesystem::exists("/Profile0.datc"));
    // The progress of this run is still there to play with.
    EXPECT_EQ(PlayerName, u"Ann");
}

TEST_F(StorageTest, FreshInstallationKeepsDefaultsUntilANameIsEntered) {
    CStorage::LoadSettings();
    EXPECT_EQ(CustomCursor, 1);
    EXPECT_EQ(FullScreen, 1);
    EXPECT_EQ(MusicVolume, 90);
    EXPECT_EQ(EffectsVolume, 100);
    EXPECT_TRUE(PlayerName.empty());
    EXPECT_TRUE(CStorage::SaveProfile());  // nothing to save is no failure
    EXPECT_TRUE(CStorage::SaveSettings());
    EXPECT_FALSE(std::filesystem::exists(ProfilePath(0)));
    EXPECT_FALSE(std::filesystem::exists(save + "/Fondarel.datc"));

    CStorage::SetPlayerName(u"Ann");
    ASSERT_TRUE(CStorage::SaveProfile());
    ASSERT_TRUE(CStorage::SaveSettings());
    const std::string profile = Contents(ProfilePath(0));
    ASSERT_EQ(profile.size(), 664u);
    // The length 8 is given because the header contains zero bytes, at which a plain C string
    // would end. The literal is split before the c since \x00c would be read as a single
    // hexadecimal escape.
    EXPECT_EQ(profile.substr(0, 8), std::string("QRB\x01\x00"
                                                "c\x01\x00",
                                                8));
    // The settings file has 32 bytes: custom cursor 1, full screen 1, music 0x5a = 90, effects
    // 0x64 = 100, current profile 0, and 27 zeros.
    EXPECT_EQ(Contents(save + "/Fondarel.datc"),
              std::string("\x01\x01\x5a\x64\x00", 5) + std::string(27, '\0'));
}

TEST_F(StorageTest, SettingsAndProfileComeBackAsSaved) {
    MakeProfile(0, u"Ann", 10);
    // Bob is made last, so he is the current player and the settings and progress changed below
    // are saved with him as profile 1.
    MakeProfile(1, u"Bob", 777);
    CustomCursor = 0;
    FullScreen = 0;
    MusicVolume = 30;
    EffectsVolume = 40;
    GameDifficulty = 2;
    LevelState[5] = LevelPassedGold;
    HintShown[7] = 1;
    CupWon[3] = 1;
    ASSERT_TRUE(CStorage::SaveProfile());
    ASSERT_TRUE(CStorage::SaveSettings());

    // Clearing the variables first means that the values checked below can only have come from the
    // files. LoadSettings also loads the profile whose number it finds there.
    ResetSettingsVariables();
    ResetProfileVariables();
    CStorage::LoadSettings();
    EXPECT_EQ(CStorage::GetCurrentProfile(), 1);
    EXPECT_EQ(PlayerName, u"Bob");
    EXPECT_EQ(Wallet, 777);
    EXPECT_EQ(CustomCursor, 0);
    EXPECT_EQ(FullScreen, 0);
    EXPECT_EQ(MusicVolume, 30);
    EXPECT_EQ(EffectsVolume, 40);
    // The sound groups follow through the ApplyVolumes listener set in SetUp: group 2 takes the
    // music volume and group 1 the effects volume.
    EXPECT_EQ(CKSound::GetGroupVolume(2), 30);
    EXPECT_EQ(CKSound::GetGroupVolume(1), 40);
    EXPECT_EQ(GameDifficulty, 2);
    EXPECT_EQ(LevelState[5], LevelPassedGold);
    EXPECT_EQ(HintShown[7], 1);
    EXPECT_EQ(CupWon[3], 1);
    EXPECT_EQ(ProfileLoaded, 1);
    EXPECT_EQ(CStorage::ProfileName(0), u"Ann");
    EXPECT_EQ(CStorage::ProfileName(2), u"");
}

TEST_F(StorageTest, SettingsBytesOutOfRangeAreClampedAndShortFilesRefused) {
    // No profile file: the volumes stay those of the settings file.
    Put(save + "/Fondarel.datc", std::string("\x01\x00\xc8\xc8\x2c", 5) + std::string(27, '\0'));
    // Both volume bytes are 0xc8 = 200 and are held to 100. The profile byte 0x2c = 44 is replaced
    // by 0.
    CStorage::LoadSettings();
    EXPECT_EQ(MusicVolume, 100);
    EXPECT_EQ(EffectsVolume, 100);
    EXPECT_EQ(CKSound::GetGroupVolume(2), 100);
    EXPECT_EQ(CKSound::GetGroupVolume(1), 100);
    EXPECT_EQ(CStorage::GetCurrentProfile(), 0);  // 44 names no profile file

    // The profile's own volumes follow the settings file's.
    MusicVolume = 20;
    MakeProfile(0, u"Ann", 5);
    ResetProfileVariables();
    // The settings file still says 200, which would leave 100, so the 20 can only have come from
    // the profile loaded after it.
    CStorage::LoadSettings();
    EXPECT_EQ(PlayerName, u"Ann");
    EXPECT_EQ(MusicVolume, 20);

    ResetSettingsVariables();
    // One byte short of the 32 the format needs, so the whole file is refused and the default
    // volume of 90 stays.
    Put(save + "/Fondarel.datc", std::string(31, '\0'));
    CStorage::LoadSettings();
    EXPECT_TRUE(Logged("CStorage: can't read Fondarel.datc"));
    EXPECT_EQ(MusicVolume, 90);
}

TEST_F(StorageTest, DeletingMovesLaterProfilesDownAndKeepsTheCurrentPlayer) {
    MakeProfile(0, u"Ann", 1);
    MakeProfile(1, u"Bob", 2);
    MakeProfile(2, u"Cid", 3);
    ASSERT_EQ(CStorage::CountProfiles(), 3);
    // Removing 1 moves Cid's file from 2 to 1. Cid is the player in memory, so the current number
    // has to follow from 2 to 1, or the next save would go to a number that no longer exists.
    EXPECT_TRUE(CStorage::DeleteProfile(1));
    EXPECT_EQ(CStorage::CountProfiles(), 2);
    EXPECT_EQ(CStorage::ProfileName(1), u"Cid");
    EXPECT_EQ(CStorage::GetCurrentProfile(), 1);
    EXPECT_FALSE(std::filesystem::exists(ProfilePath(2)));
    // The player in memory is saved to its new number.
    Wallet = 33;
    ASSERT_TRUE(CStorage::SaveProfile());
    ASSERT_TRUE(CStorage::LoadProfile(true));
    EXPECT_EQ(PlayerName, u"Cid");
    EXPECT_EQ(Wallet, 33);
    EXPECT_FALSE(CStorage::DeleteProfile(10));
}

TEST_F(StorageTest, DeletingTheCurrentProfileLeavesNothingThatCouldOverwriteAnother) {
    MakeProfile(0, u"Ann", 1);
    MakeProfile(1, u"Bob", 2);
    MakeProfile(2, u"Cid", 3);
    CStorage::SetCurrentProfile(1);
    ASSERT_TRUE(CStorage::LoadProfile(true));
    ASSERT_TRUE(CStorage::DeleteProfile(1));
    EXPECT_EQ(CStorage::GetCurrentProfile(), 1);
    EXPECT_TRUE(PlayerName.empty());
    EXPECT_EQ(ProfileLoaded, 0);
    // The exit saves write nothing over Cid, who is profile 1 now.
    EXPECT_TRUE(CStorage::SaveProfile());
    EXPECT_TRUE(CStorage::SaveSettings());
    EXPECT_EQ(CStorage::ProfileName(1), u"Cid");
    // The load may succeed or fail here, but it must not bring back Bob's 2 coins.
    EXPECT_FALSE(CStorage::LoadProfile(false) && Wallet == 2);

    CStorage::SetCurrentProfile(0);
    ASSERT_TRUE(CStorage::LoadProfile(true));
    // Stepping the current number down after a deletion would wrap an unsigned byte from 0 to 255,
    // so deleting the first profile has to leave it at 0.
    ASSERT_TRUE(CStorage::DeleteProfile(0));
    EXPECT_EQ(CStorage::GetCurrentProfile(), 0);  // never 255
    EXPECT_EQ(CStorage::ProfileName(0), u"Cid");
}

TEST_F(StorageTest, DeletionThatFailsLosesNoPlayerAndLeavesNoOneOnAnotherFile) {
    MakeProfile(0, u"Ann", 1);
    MakeProfile(1, u"Bob", 2);
    MakeProfile(2, u"Cid", 3);
    MakeProfile(3, u"Dot", 4);
    CStorage::SetCurrentProfile(2);
    ASSERT_TRUE(CStorage::LoadProfile(true));
    {
        FaultyFiles faulty;
        faulty.unlinkError = EACCES;
        // If the file cannot be removed, the deletion must stop before it moves or renumbers
        // anything, so the four profiles and the current player stay as they were.
        EXPECT_FALSE(CStorage::DeleteProfile(1));
    }
    EXPECT_EQ(CStorage::CountProfiles(), 4);
    EXPECT_EQ(CStorage::ProfileName(1), u"Bob");
    EXPECT_EQ(CStorage::GetCurrentProfile(), 2);
    EXPECT_EQ(PlayerName, u"Cid");

    // Bob goes, but the files cannot be moved down: Cid and Dot keep their files, and the
    // current number still names Cid's.
    {
        FaultyFiles faulty;
        faulty.renameError = EACCES;
        // The removal itself worked, so the result is true even though the later files could not
        // move. Number 1 stays a gap, and lowering the current number to 1 would have separated
        // Cid from his file.
        EXPECT_TRUE(CStorage::DeleteProfile(1));
    }
    EXPECT_EQ(CStorage::GetCurrentProfile(), 2);
    Wallet = 30;
    ASSERT_TRUE(CStorage::SaveProfile());
    EXPECT_EQ(CStorage::ProfileName(2), u"Cid");
    EXPECT_EQ(CStorage::ProfileName(3), u"Dot");
    EXPECT_FALSE(std::filesystem::exists(ProfilePath(1)));
}

TEST_F(StorageTest, BadHeaderAtStartIsMovedAsideAndTheScanEnds) {
    MakeProfile(0, u"Ann", 1);
    MakeProfile(1, u"Bob", 2);
    MakeProfile(2, u"Cid", 3);
    std::string damaged = Contents(ProfilePath(1));
    // Damaging one byte of the three-letter mark at the start is enough for the header check to
    // reject the file, although its size is still right.
    damaged[1] = 'X';
    Put(ProfilePath(1), damaged);

    CStorage::InitStorage();
    EXPECT_EQ(CStorage::CountProfiles(), 2);
    EXPECT_EQ(CStorage::ProfileName(0), u"Ann");
    EXPECT_EQ(CStorage::ProfileName(1), u"Cid");
    EXPECT_EQ(Contents(ProfilePath(1) + ".bad"), damaged);  // kept, not destroyed

    // A second damaged file with the same number finds its own place aside.
    Put(ProfilePath(1), "QR");
    CStorage::InitStorage();
    EXPECT_EQ(Contents(ProfilePath(1) + ".bad2"), "QR");
    EXPECT_EQ(Contents(ProfilePath(1) + ".bad"), damaged);
    EXPECT_EQ(CStorage::CountProfiles(), 1);
}

TEST_F(StorageTest, ProfileThatCannotBeReadOrMovedIsLeftAloneWithoutLooping) {
    MakeProfile(0, u"Ann", 1);
    Put(ProfilePath(1), "garbage!");
    std::filesystem::create_directory(ProfilePath(2));  // exists, cannot be read
    {
        FaultyFiles faulty;
        faulty.renameError = EPERM;  // nothing can be moved
        // With renames failing, the bad file stays under its number. A scan that kept trying that
        // number until it was clear would never end, so it has to go on to the next one.
        CStorage::InitStorage();
    }
    EXPECT_EQ(Contents(ProfilePath(1)), "garbage!");
    EXPECT_TRUE(std::filesystem::is_directory(ProfilePath(2)));
    EXPECT_TRUE(Logged("CStorage: can't read profile 2, left as it is"));

    // Once it can be moved, the bad one goes aside and the unreadable one moves down.
    CStorage::InitStorage();
    EXPECT_EQ(Contents(ProfilePath(1) + ".bad"), "garbage!");
    // The bad file has left number 1 free, so the unreadable entry moves from 2 to 1. It is
    // renamed without being read, and nothing of it is lost.
    EXPECT_TRUE(std::filesystem::is_directory(ProfilePath(1)));
    EXPECT_EQ(CStorage::ProfileName(0), u"Ann");
}

TEST_F(StorageTest, TruncatedProfileIsNotMixedWithTheOneLoadedBefore) {
    MakeProfile(0, u"Ann", 500);
    CupWon[2] = 1;
    ASSERT_TRUE(CStorage::SaveProfile());
    MakeProfile(1, u"Bob", 7);
    const std::string whole = Contents(ProfilePath(1));
    // 300 of the 664 bytes keep the header intact, so the damage shows up only when the body is
    // read.
    Put(ProfilePath(1), whole.substr(0, 300));

    // Ann is loaded first so that her 500 coins and her cup are in memory when Bob's load fails.
    // Anything left of her would show in the checks below.
    CStorage::SetCurrentProfile(0);
    ASSERT_TRUE(CStorage::LoadProfile(true));
    CStorage::SetCurrentProfile(1);
    EXPECT_FALSE(CStorage::LoadProfile(true));
    EXPECT_TRUE(Logged("CStorage: Can't read profile"));
    EXPECT_TRUE(PlayerName.empty());  // not Bob with Ann's money
    EXPECT_EQ(Wallet, 0);
    EXPECT_EQ(CupWon[2], 0);
    EXPECT_EQ(ProfileLoaded, 0);

    // A new player takes the number; the damaged file is kept aside, not overwritten.
    CStorage::SetPlayerName(u"Dan");
    ASSERT_TRUE(CStorage::SaveProfile());
    EXPECT_EQ(Contents(ProfilePath(1) + ".bad"), whole.substr(0, 300));
    EXPECT_EQ(CStorage::ProfileName(1), u"Dan");
    EXPECT_EQ(CStorage::ProfileName(0), u"Ann");
}

TEST_F(StorageTest, RestoringAfterALevelKeepsCupsWonAndTakesTheRestFromTheFile) {
    MakeProfile(0, u"Ann", 100);
    Wallet = 900;
    UpgradeLevels[8] = 2;
    CupWon[4] = 1;
    MusicVolume = 12;
    // Called with false, the load takes the wallet and upgrades from the file but keeps the cups
    // and volumes held in memory, so a cup won in an unfinished level is not lost.
    CStorage::LoadProfile(false);
    EXPECT_EQ(Wallet, 100);
    EXPECT_EQ(UpgradeLevels[8], 0);
    EXPECT_EQ(CupWon[4], 1);
    EXPECT_EQ(MusicVolume, 12);
    EXPECT_EQ(ProfileLoaded, 1);
}

TEST_F(StorageTest, RestoringWhenTheFileIsGoneGivesBackTheLastSavedProgress) {
    MakeProfile(0, u"Ann", 100);
    Wallet = 250;
    ASSERT_TRUE(CStorage::SaveProfile());
    Wallet = 999;  // a failed level's money
    std::filesystem::remove(ProfilePath(0));
    // The file is gone, so the progress comes from the copy kept in memory at the last save: 250,
    // neither the first 100 nor the unsaved 999.
    CStorage::LoadProfile(false);
    EXPECT_EQ(PlayerName, u"Ann");
    EXPECT_EQ(Wallet, 250);

    Wallet = 999;
    Put(ProfilePath(0), "QRB");
    CStorage::LoadProfile(false);
    EXPECT_EQ(PlayerName, u"Ann");
    EXPECT_EQ(Wallet, 250);

    // Without saving anywhere, the progress of the run is what a restore gives back.
    FaultyFiles faulty;
    faulty.createError = EROFS;
    Wallet = 300;
    // The save fails on disk but still renews the copy in memory, which is why the load below
    // returns 300 and not the older 250.
    EXPECT_FALSE(CStorage::SaveProfile());
    Wallet = 5;
    CStorage::LoadProfile(false);
    EXPECT_EQ(Wallet, 300);
}

TEST_F(StorageTest, FailedSavesKeepTheFileBeforeAndAreReported) {
    MakeProfile(0, u"Ann", 100);
    ASSERT_TRUE(CStorage::SaveSettings());
    const std::string profileBefore = Contents(ProfilePath(0));
    const std::string settingsBefore = Contents(save + "/Fondarel.datc");
    struct Case {
        const char* name;
        void (*inject)(FaultyFiles&);
    };
    // Each row breaks a save at a different stage. The 200-byte budget runs out inside the
    // 664-byte profile, and the settings save that follows it must fail too. The crash row leaves
    // a complete temporary file that was never renamed.
    const Case cases[] = {
        {"full disk", [](FaultyFiles& f) { f.writeError = ENOSPC; }},
        {"disk full after 200 bytes", [](FaultyFiles& f) { f.writeBudget = 200; }},
        {"read-only folder", [](FaultyFiles& f) { f.createError = EROFS; }},
        {"crash between write and rename", [](FaultyFiles& f) { f.crashBeforeRename = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the log makes each row prove its own message instead of finding one from the
        // row before.
        logs.clear();
        Wallet = 12345;
        MusicVolume = 1;
        ::testing::internal::CaptureStderr();
        {
            FaultyFiles faulty;
            c.inject(faulty);
            EXPECT_FALSE(CStorage::SaveProfile());
            EXPECT_FALSE(CStorage::SaveSettings());
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(Logged("CStorage: Can't write profile"));
        EXPECT_NE(said.find("Can't write profile"), std::string::npos);
        EXPECT_EQ(Contents(ProfilePath(0)), profileBefore);
        EXPECT_EQ(Contents(save + "/Fondarel.datc"), settingsBefore);
        // The old file still loads whole; a left-over temporary file changes nothing.
        ASSERT_TRUE(CStorage::LoadProfile(false));
        // The 12345 coins of the failed save must not win over a readable file, so the 100 on disk
        // comes back.
        EXPECT_EQ(Wallet, 100);
        EXPECT_EQ(CStorage::CountProfiles(), 1);
    }
    Wallet = 4;
    // With the faults gone a save has to work again, even with temporary files left from the rows
    // above.
    EXPECT_TRUE(CStorage::SaveProfile());
    ASSERT_TRUE(CStorage::LoadProfile(false));
    EXPECT_EQ(Wallet, 4);
}

TEST_F(StorageTest, WindowModeComesFromTheEngineWhileItRuns) {
    MakeProfile(0, u"Ann", 1);
    std::optional<bool> engineMode = false;
    // The query captures engineMode by reference, so the later change to no value is seen without
    // setting the query again.
    CStorage::SetWindowModeQuery([&] { return engineMode; });
    EXPECT_FALSE(CStorage::IsFullScreen());
    // Asking for the mode also stores the engine's answer in the variable, and the settings save
    // then writes it as the second byte.
    EXPECT_EQ(FullScreen, 0);
    ASSERT_TRUE(CStorage::SaveSettings());
    EXPECT_EQ(Contents(save + "/Fondarel.datc")[1], 0);
    engineMode = std::nullopt;  // no engine: the variable stands
    FullScreen = 1;
    EXPECT_TRUE(CStorage::IsFullScreen());
}

TEST_F(StorageTest, NamesAndNumbersStayInsideTheFileFormat) {
    // A name of 40 characters is cut to 31, while the profile number 12 is refused outright and
    // leaves 3 in place.
    CStorage::SetPlayerName(WString(40, u'z'));
    EXPECT_EQ(PlayerName.size(), 31u);
    CStorage::SetCurrentProfile(3);
    CStorage::SetCurrentProfile(12);
    EXPECT_EQ(CStorage::GetCurrentProfile(), 3);
    EXPECT_EQ(CStorage::ProfileName(200), u"");
    // The header is valid but just five bytes follow it, too few to hold a name, so the profile is
    // listed without one.
    Put(ProfilePath(4), std::string("QRB\x01\x00"
                                    "c\x01\x00",
                                    8) +
                            "short");
    EXPECT_EQ(CStorage::ProfileName(4), u"");
}

}  // namespace
