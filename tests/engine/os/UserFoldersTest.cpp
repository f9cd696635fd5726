/*
 * Each test shapes the environment through TempHome and checks which folder is chosen. All start
 * with HOME at the temporary folder and the XDG variables unset.
 */
#include <gtest/gtest.h>

#include "engine/os/Files.h"
#include "engine/os/TempHome.h"
#include "engine/os/UserFolders.h"

namespace {

TEST(UserFoldersTest, DataFolderComesFromXdgWhenAbsoluteElseFromHome) {
    TempHome home;
    EXPECT_EQ(UserDataFolder(false), home.Sub(".local/share"));
    // With false the path is only computed; with true, below, the folder and its missing parents
    // are made.
    EXPECT_FALSE(Files().Exists(home.Sub(".local/share")));
    EXPECT_EQ(UserDataFolder(true), home.Sub(".local/share"));
    EXPECT_TRUE(Files().IsFolder(home.Sub(".local/share")));

    TempHome::Set("XDG_DATA_HOME", home.Sub("data/"));
    // The trailing slash is dropped, so names can be joined to the result uniformly.
    EXPECT_EQ(UserDataFolder(true), home.Sub("data"));
    EXPECT_TRUE(Files().IsFolder(home.Sub("data")));

    TempHome::Set("XDG_DATA_HOME", "relative/data");  // not a base directory: ignored
    EXPECT_EQ(UserDataFolder(false), home.Sub(".local/share"));
}

TEST(UserFoldersTest, DataFolderThatCannotBeMadeIsEmpty) {
    TempHome home;
    // A regular file stands where a parent folder is needed, so creation has to fail.
    Files().CreateEmptyFile(home.Sub("blocker"));
    TempHome::Set("XDG_DATA_HOME", home.Sub("blocker/data"));
    EXPECT_EQ(UserDataFolder(true), "");
}

TEST(UserFoldersTest, DocumentsAndRuntimeFoldersOnlyWhenTheyAreThere) {
    TempHome home;
    EXPECT_EQ(UserDocumentsFolder(), "");
    Files().MakeFolder(home.Sub("Documents"));
    EXPECT_EQ(UserDocumentsFolder(), home.Sub("Documents"));
    // This test never makes Docs, yet the variable wins over the existing Documents folder.
    TempHome::Set("XDG_DOCUMENTS_DIR", home.Sub("Docs"));
    EXPECT_EQ(UserDocumentsFolder(), home.Sub("Docs"));

    EXPECT_EQ(UserRuntimeFolder(), "");
    TempHome::Set("XDG_RUNTIME_DIR", home.Sub("missing"));
    // Being set is not enough here: the runtime folder must exist.
    EXPECT_EQ(UserRuntimeFolder(), "");
    TempHome::Set("XDG_RUNTIME_DIR", home.Path());
    EXPECT_EQ(UserRuntimeFolder(), home.Path());
    EXPECT_EQ(UserHomeFolder(), home.Path());
}

TEST(UserFoldersTest, HomeFallsBackToTheAccountEntry) {
    TempHome home;
    TempHome::Unset("HOME");
    // The value depends on the account running the test, so only its form is checked: an absolute
    // path.
    const std::string fallback = UserHomeFolder();
    EXPECT_FALSE(fallback.empty());
    EXPECT_EQ(fallback.front(), '/');
}

}  // namespace
