// The menu's profile pages on the fake kit, over real save files in a fresh home folder:
// the name rules, creating, cancelling, choosing and deleting profiles, and the list layout.

#include <set>

#include "game/scenes/MenuFixture.h"

namespace {

// The helpers start and end on an idle menu, because the menu ignores buttons while a page is
// still arriving or leaving. Each one checks the page it starts from or reaches, so a wrong page
// shows up there and not in a later expectation.
class MenuProfilesTest : public MenuTest {
  protected:
    // From the idle main page to the idle profile list.
    void GoToProfileList() {
        ASSERT_EQ(menu->GetMenuPage(), MenuPageMain);
        menu->OnButton(&menu->GetMainPage().changeProfile);
        ASSERT_TRUE(RunUntilIdle());
        ASSERT_EQ(menu->GetMenuPage(), MenuPageProfiles);
    }
    // From the idle main page to the name entry of a new profile.
    void StartNewProfile() {
        GoToProfileList();
        menu->OnButton(&menu->GetProfilesPage().newProfile);
        ASSERT_TRUE(RunUntilIdle());
        ASSERT_EQ(menu->GetMenuPage(), MenuPageNameEntry);
    }
    // Files are numbered from 0 in the order of the names, and the third argument rises by ten:
    // Ann gets 10, Bob 20, Cyd 30. The different amounts let a test tell whose file was loaded, as
    // the Wallet check in ChoosingARowLoadsThatProfile does.
    void OpenWithProfiles(std::initializer_list<const char16_t*> names, std::uint8_t current) {
        std::uint8_t n = 0;
        for (const char16_t* name : names) {
            SaveProfileFile(n, name, 10 * (n + 1));
            ++n;
        }
        OpenMenu(current);
        ASSERT_TRUE(RunUntilIdle());
    }
    bool OkShown() { return menu->GetNamePage().ok.IsVisible(); }
};

TEST_F(MenuProfilesTest, NameEntryOffersOkOnlyForANewNonBlankName) {
    OpenWithProfiles({u"Ann"}, 0);
    StartNewProfile();
    // Ann's file has number 0, so the new player already stands at number 1, although nothing is
    // written for it until the name is confirmed.
    EXPECT_EQ(CStorage::GetCurrentProfile(), 1);
    EXPECT_EQ(menu->GetTypedName(), u"");
    EXPECT_TRUE(menu->GetNamePage().cancel.IsVisible());
    struct Case {
        std::u16string typed;
        std::u16string kept;
        bool ok;
    };
    // Profile 0 is Ann, so exactly that name is refused, while another case or a trailing space
    // makes it a different name. A name of blanks is kept as typed but not accepted. The last case
    // types 26 letters and keeps the first 20.
    const Case cases[] = {
        {u"", u"", false},
        {u"   ", u"   ", false},
        {u"Ann", u"Ann", false},  // another player's name
        {u"ann", u"ann", true},   // names differ by case
        {u"Ann ", u"Ann ", true},
        {u"A~b", u"Ab", true},  // the font has no "~"
        {u"Caf\u00E9", u"Caf\u00E9", true},
        {u"a\tb\x1B", u"ab", true},  // control characters are never part of a name
        {u"abcdefghijklmnopqrstuvwxyz", u"abcdefghijklmnopqrst", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.typed));
        // The typed name carries over from case to case, so it is emptied by backspace before the
        // next one is typed.
        while (!menu->GetTypedName().empty())
            Press(KitKeyBack);
        Type(c.typed);
        EXPECT_EQ(menu->GetTypedName(), c.kept);
        EXPECT_EQ(OkShown(), c.ok);
    }
    // The last case left 20 letters. One backspace leaves 19, which shows that the six letters
    // over the limit were dropped and are not waiting behind the visible ones.
    Press(KitKeyBack);
    EXPECT_EQ(menu->GetTypedName(), u"abcdefghijklmnopqrs");
    while (!menu->GetTypedName().empty())
        Press(KitKeyBack);
    Press(KitKeyBack);  // nothing left to remove
    EXPECT_EQ(menu->GetTypedName(), u"");

    // A hidden OK confirms nothing, by Enter or by a click where it lies.
    Type(u"Ann");
    // Ann is taken by profile 0, so OK is hidden here. Both ways of confirming must leave the menu
    // idle and write no file for number 1.
    Press(KitKeyReturn);
    menu->GetNamePage().ok.Click();
    EXPECT_EQ(menu->GetMenuState(), MenuIdle);
    EXPECT_FALSE(ProfileFileExists(1));
}

TEST_F(MenuProfilesTest, TheCaretBlinksOnlyOnceThePageHasLanded) {
    OpenWithProfiles({u"Ann"}, 0);
    StartNewProfile();
    Type(u"Bo");
    // The set gathers the different texts shown over 60 updates. It must hold exactly the name
    // with and without the caret, so any third text fails, while the rhythm of the blinking is
    // left open.
    std::set<std::u16string> shown;
    for (int i = 0; i < 60; ++i) {
        menu->Update();
        shown.insert(menu->GetNamePage().name.GetText());
    }
    EXPECT_EQ(shown, (std::set<std::u16string>{u"Bo", u"Bo|"}));
}

TEST_F(MenuProfilesTest, ANewProfileIsKeptByOkAndDroppedByCancel) {
    OpenWithProfiles({u"Ann"}, 0);
    StartNewProfile();
    Type(u"Bob");
    Press(KitKeyReturn);
    EXPECT_EQ(CStorage::GetCurrentProfile(), 1);
    ASSERT_TRUE(ProfileFileExists(1));
    // The file holds the name as two bytes a letter, low byte first. The length 6 has to be
    // passed, since a plain C string would end at the first zero byte and the search would look
    // for "B" alone.
    EXPECT_NE(SaveFile(CStorage::ProfileFilePath(1)).find("B\0o\0b\0", 0, 6), std::string::npos);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(menu->GetMenuPage(), MenuPageMain);
    // A player just created is greeted without "back"; a profile chosen from the list gets
    // "Welcome back".
    EXPECT_EQ(menu->GetMainPage().greeting.GetText(), u"Welcome, Bob!");

    StartNewProfile();
    EXPECT_EQ(CStorage::GetCurrentProfile(), 2);
    // While the third player is being named, the current number is already 2 and the saved one
    // stays 1. Cancel uses that to return to Bob.
    EXPECT_EQ(menu->GetSavedProfile(), 1);
    Type(u"Cy");
    menu->OnButton(&menu->GetNamePage().cancel);
    // Cancel restores the number and the name at once, before the page has left, so these checks
    // need no frames in between.
    EXPECT_EQ(CStorage::GetCurrentProfile(), 1);
    EXPECT_EQ(PlayerName, u"Bob");
    EXPECT_FALSE(ProfileFileExists(2));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(menu->GetMenuPage(), MenuPageProfiles);
}

TEST_F(MenuProfilesTest, ChoosingARowLoadsThatProfile) {
    OpenWithProfiles({u"Ann", u"Bob"}, 0);
    GoToProfileList();
    // Rows without a profile do nothing.
    menu->OnButton(&menu->GetProfilesPage().rows[5]);
    // Two profiles fill rows 0 and 1, so row 5 is empty and its button starts no page change.
    EXPECT_EQ(menu->GetMenuState(), MenuIdle);

    menu->OnButton(&menu->GetProfilesPage().rows[1]);
    // The profile is loaded inside the button call, while the list is still on screen. Wallet is
    // 20 because Bob is the second file, 10 * (1 + 1).
    EXPECT_EQ(CStorage::GetCurrentProfile(), 1);
    EXPECT_EQ(PlayerName, u"Bob");
    EXPECT_EQ(Wallet, 20);
    EXPECT_EQ(menu->GetTargetPage(), MenuPageMain);
    // The choice is remembered for the next start.
    ResetProfileVariables();
    // The number is set to 0 first, so that the 1 read back can only come from the settings file.
    CStorage::SetCurrentProfile(0);
    CStorage::LoadSettings();
    EXPECT_EQ(CStorage::GetCurrentProfile(), 1);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(menu->GetMainPage().greeting.GetText(), u"Welcome back, Bob!");
}

TEST_F(MenuProfilesTest, TheListCentresTheCurrentRowAndMarksTheOthers) {
    OpenWithProfiles({u"Ann", u"Bo", u"Cyd"}, 1);
    GoToProfileList();
    MenuProfilesPage& page = menu->GetProfilesPage();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CKCBlinkButton& row = page.rows[i];
        const float w = row.GetTextWidth();
        EXPECT_GT(w, 0);
        EXPECT_TRUE(row.IsVisible());
        // The current row is centred on 480 by itself, the others are shifted left to make room
        // for their delete mark. With a text 100 wide, the current row starts at 424 and ends at
        // 536. Another row starts at 406 and ends at 518, and its mark follows at 524.
        EXPECT_FLOAT_EQ(row.GetX(), 480 - w / 2 - (i == 1 ? 6 : 24));
        EXPECT_FLOAT_EQ(row.GetY(), 100 + 40 * i);
        EXPECT_FLOAT_EQ(row.GetWidth(), w + 12);
        EXPECT_EQ(page.deleteMarks[i].IsVisible(), i != 1);
        EXPECT_EQ(page.deleteMarks[i].IsEnabled(), i != 1);
        EXPECT_FLOAT_EQ(page.deleteMarks[i].GetX(), row.GetX() + w + 12 + 6);
    }
    // The page has a fixed set of row buttons. Those past the last profile must be disabled as
    // well as hidden, so that they cannot be clicked unseen.
    for (int i = 3; i < MenuProfileRows; ++i) {
        EXPECT_FALSE(page.rows[i].IsVisible());
        EXPECT_FALSE(page.rows[i].IsEnabled());
        EXPECT_FALSE(page.deleteMarks[i].IsEnabled());
    }
    EXPECT_EQ(page.rows[0].GetCaption().GetText(), u"Ann");
    EXPECT_TRUE(page.newProfile.IsVisible());
    // The button takes the place of the next free row: 100 + 40 * 3 = 220.
    EXPECT_FLOAT_EQ(page.newProfile.GetY(), 220);
    // The current profile cannot be offered for deletion.
    menu->OnButton(&page.deleteMarks[1]);
    // The call goes straight to the handler, past the hidden and disabled mark, so the refusal
    // checked here is the handler's own.
    EXPECT_EQ(menu->GetMenuState(), MenuIdle);
}

TEST_F(MenuProfilesTest, NewProfileButtonFollowsTheCountUpToTen) {
    // Both passes share one home folder. The second writes the first nine files again and adds the
    // tenth.
    for (const int count : {9, 10}) {
        SCOPED_TRACE(count);
        for (int i = 0; i < count; ++i)
            SaveProfileFile(static_cast<std::uint8_t>(i),
                            (u"P" + std::u16string(1, u'a' + i)).c_str());
        OpenMenu(0);
        ASSERT_TRUE(RunUntilIdle());
        GoToProfileList();
        CKCBlinkButton& button = menu->GetProfilesPage().newProfile;
        EXPECT_EQ(button.IsVisible(), count < 10);
        EXPECT_EQ(button.IsEnabled(), count < 10);
        if (count < 10) {
            // Nine rows lie above the button: 100 + 40 * 9 = 460.
            EXPECT_FLOAT_EQ(button.GetY(), 460);
        }
        // The handler counts again: an eleventh profile is never started.
        if (count == 10) {
            menu->OnButton(&button);
            EXPECT_EQ(menu->GetMenuState(), MenuIdle);
            EXPECT_EQ(CStorage::GetCurrentProfile(), 0);
        }
        menu->Close();
        // The menu is closed and released before the next pass opens another. The button reference
        // points into it and ends with it.
        menu.reset();
    }
}

TEST_F(MenuProfilesTest, DeletingAnEarlierProfileKeepsTheSamePlayerCurrent) {
    OpenWithProfiles({u"Ann", u"Bob", u"Cyd"}, 2);
    GoToProfileList();
    menu->OnButton(&menu->GetProfilesPage().deleteMarks[0]);
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(menu->GetMenuPage(), MenuPageDelete);
    // The delete question is shown on the controls of the name page: the name field holds the
    // player to be deleted, OK reads "Yes" and cancel means no.
    EXPECT_EQ(menu->GetNamePage().name.GetText(), u"Ann");
    EXPECT_TRUE(menu->GetNamePage().ok.IsVisible());
    EXPECT_EQ(menu->GetNamePage().ok.GetCaption().GetText(), u"Yes");

    // No keeps everything.
    menu->OnButton(&menu->GetNamePage().cancel);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(CStorage::CountProfiles(), 3);
    menu->OnButton(&menu->GetProfilesPage().deleteMarks[0]);
    ASSERT_TRUE(RunUntilIdle());

    menu->OnButton(&menu->GetNamePage().ok);
    // Deleting number 0 moves the later files down by one: Bob goes from 1 to 0 and Cyd from 2 to
    // 1. The current number must follow from 2 to 1, or the game would go on under a number that
    // no longer has a file.
    EXPECT_EQ(CStorage::CountProfiles(), 2);
    EXPECT_EQ(CStorage::GetCurrentProfile(), 1);
    EXPECT_EQ(PlayerName, u"Cyd");
    EXPECT_EQ(CStorage::ProfileName(0), u"Bob");
    EXPECT_EQ(CStorage::ProfileName(1), u"Cyd");
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(menu->GetMenuPage(), MenuPageProfiles);
    EXPECT_FALSE(menu->GetProfilesPage().rows[2].IsVisible());
}

TEST_F(MenuProfilesTest, AProfileWhoseFileCannotBeReadIsNamedBeforePlay) {
    SaveProfileFile(0, u"Ann");
    OpenMenu(0);
    ASSERT_TRUE(RunUntilIdle());
    {
        // The block closes the stream, so the bytes are on disk before the list is opened and the
        // row is chosen.
        std::ofstream damaged(ToUtf8(CStorage::ProfileFilePath(1)), std::ios::binary);
        damaged << "not a profile";
    }
    GoToProfileList();
    menu->OnButton(&menu->GetProfilesPage().rows[1]);
    EXPECT_EQ(CStorage::GetCurrentProfile(), 1);
    // The row is still accepted: number 1 becomes current with an empty name and the player is
    // asked for one. The saved number stays 0, so cancel can lead back to Ann.
    EXPECT_TRUE(PlayerName.empty());
    EXPECT_EQ(menu->GetTargetPage(), MenuPageNameEntry);
    EXPECT_EQ(menu->GetSavedProfile(), 0);
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(menu->GetMenuPage(), MenuPageNameEntry);
    EXPECT_TRUE(menu->GetNamePage().cancel.IsVisible());
    Type(u"Bea");
    Press(KitKeyReturn);
    EXPECT_EQ(CStorage::ProfileName(1), u"Bea");
    EXPECT_EQ(CStorage::ProfileName(0), u"Ann");
}

// A truncated profile still carries its player's name; the file goes aside when the profile
// is saved again, so the name is the player's to take, and the title says why it is asked.
TEST_F(MenuProfilesTest, APlayerWhoseProfileIsDamagedMayTakeTheirNameAgain) {
    SaveProfileFile(0, u"Bob");
    SaveProfileFile(1, u"Ann", 70);
    const std::string path = ToUtf8(CStorage::ProfileFilePath(1));
    // Cutting the file to 300 bytes keeps the part with the name, as the next check proves, but
    // the profile no longer loads and the menu opens on the name entry.
    std::filesystem::resize_file(path, 300);
    ASSERT_EQ(CStorage::ProfileName(1), u"Ann") << "the name is still in the cut file";
    OpenMenu(1);
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(menu->GetMenuPage(), MenuPageNameEntry);
    EXPECT_EQ(menu->GetNamePage().title.GetText(), CKXMLConfig::GetTranslation("EnterName", 3));
    Type(u"Bob");
    EXPECT_FALSE(OkShown()) << "another player's name stays taken";
    for (int i = 0; i < 3; ++i)
        Press(KitKeyBack);
    Type(u"Ann");
    // Ann is the name in the player's own damaged file, number 1, so it does not count as taken.
    // Bob belongs to number 0 and does.
    ASSERT_TRUE(OkShown());
    Press(KitKeyReturn);
    EXPECT_EQ(CStorage::ProfileName(1), u"Ann");
    EXPECT_EQ(CStorage::ProfileName(0), u"Bob");
    EXPECT_TRUE(std::filesystem::exists(path + ".bad")) << "the damaged file is kept aside";
}

}  // namespace
