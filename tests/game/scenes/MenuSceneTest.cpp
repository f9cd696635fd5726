// The menu scene on the fake kit: the intro, pages arriving and leaving with the dragon,
// the bottom panel, leaving for another scene, the first page chosen at opening, and the
// narrow layout.

#include <cmath>

#include "game/scenes/MenuFixture.h"

namespace {

class MenuSceneTest : public MenuTest {
  protected:
    // The id must be one the bottom panel holds, since the element found is used without a check.
    bool PanelButtonEnabled(std::int32_t id) {
        return menu->GetBottomPanel().GetElement(id)->button->IsEnabled();
    }
};

TEST_F(MenuSceneTest, FirstRunOpensTheNameEntryAndKeepsTheBottomPanelDown) {
    OpenMenu();
    EXPECT_EQ(menu->GetMenuPage(), MenuPageNameEntry);
    EXPECT_EQ(menu->GetTargetPage(), MenuPageNameEntry);
    // With no files yet, the first player gets number 0. The number is set at opening, the file
    // only once the name is confirmed.
    EXPECT_EQ(CStorage::GetCurrentProfile(), 0);
    EXPECT_EQ(menu->GetBlackOverlay().GetAlpha(), 255);

    // Typing works already during the intro; the name shows without a caret.
    Run(10);
    Type(u"Ann");
    EXPECT_EQ(menu->GetTypedName(), u"Ann");
    EXPECT_EQ(menu->GetNamePage().name.GetText(), u"Ann");
    // The darkness lifts by 5 a frame, so ten frames leave 205 and it would take 51 to clear the
    // screen.
    EXPECT_EQ(menu->GetBlackOverlay().GetAlpha(), 255 - 5 * 10);

    // The frames are stepped here one by one so that the bottom panel can be checked after each.
    // The limit of 400 ends the loop if the page never lands.
    for (int i = 0; i < 400 && menu->GetMenuState() != MenuIdle; ++i) {
        menu->Update();
        ASSERT_FALSE(menu->GetBottomPanel().IsSlidingIn()) << "frame " << i;
    }
    ASSERT_EQ(menu->GetMenuState(), MenuIdle);
    // No profile to go back to: no cancel.
    EXPECT_FALSE(menu->GetNamePage().cancel.IsVisible());
    EXPECT_FALSE(menu->GetNamePage().cancel.IsEnabled());
    EXPECT_TRUE(menu->GetNamePage().ok.IsVisible());
    EXPECT_FALSE(ProfileFileExists(0));

    Press(KitKeyReturn);
    // Enter saves the profile and the settings in the same call that starts the page leaving, so
    // the files can be checked before another frame runs.
    EXPECT_EQ(menu->GetMenuState(), MenuLeaving);
    ASSERT_TRUE(ProfileFileExists(0));
    EXPECT_NE(SaveFile(CStorage::SettingsFilePath()), "");
    EXPECT_EQ(PlayerName, u"Ann");
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(menu->GetMenuPage(), MenuPageMain);
    EXPECT_EQ(menu->GetMainPage().greeting.GetText(), u"Welcome, Ann!");
}

TEST_F(MenuSceneTest, IntroThenTheMainPageArrivesAndLands) {
    SaveProfileFile(0, u"Ann");
    OpenMenu();
    ASSERT_EQ(menu->GetMenuPage(), MenuPageMain);
    EXPECT_EQ(menu->GetMainPage().greeting.GetText(), u"");

    // The frames are counted from opening. At 175 the screen is clear but the bottom panel is
    // still down, at 176 it rises, and at 180 the intro ends and the page arrives.
    Run(175);
    EXPECT_FALSE(menu->GetBottomPanel().IsSlidingIn());
    EXPECT_FALSE(menu->GetFlagImage().IsVisible());
    EXPECT_EQ(menu->GetBlackOverlay().GetAlpha(), 0);
    Run(1);  // 176: the last castle picture, and the bottom panel rises
    EXPECT_EQ(menu->GetCastleImage().GetTexture(), menu->GetCastleTexture(44));
    EXPECT_EQ(menu->GetCastleImage().GetWidth(), 1280);
    EXPECT_TRUE(menu->GetBottomPanel().IsSlidingIn());
    Run(3);
    EXPECT_EQ(menu->GetMenuState(), MenuIntro);
    Run(1);  // 180
    EXPECT_EQ(menu->GetMenuState(), MenuArriving);
    EXPECT_TRUE(menu->GetFlagImage().IsVisible());
    // The carrier starts above the screen at -399, and the small panel hangs 180 below it, at
    // -219.
    EXPECT_EQ(menu->GetCarrierBase().y, -399);
    EXPECT_EQ(menu->GetMainPage().greeting.GetText(), u"Welcome back, Ann!");

    // Clicks before the page has landed do nothing.
    menu->OnPanelButton(MenuPanelOptions);
    menu->OnButton(&menu->GetMainPage().play);
    EXPECT_EQ(menu->GetTargetPage(), MenuPageMain);
    EXPECT_EQ(menu->GetPendingScene(), 0);

    Run(25);
    // The panel gains 10 alpha and 5 pixels a tick. After 25 ticks that gives alpha 250 and a
    // height of 125 - 219 = -94.
    EXPECT_EQ(menu->GetSmallPanel().GetAlpha(), 250);
    EXPECT_FLOAT_EQ(menu->GetSmallPanel().GetY(), 5 * 25 - 219);
    // The carrier needs 108 ticks to come down from -399 to 141, as 5 * 108 = 540. These 82 bring
    // the count to 107, one short of landing.
    Run(82);
    EXPECT_EQ(menu->GetCarrierPhase(), CarrierFlyingIn);
    Run(1);  // 108
    EXPECT_EQ(menu->GetCarrierPhase(), CarrierLanding);
    EXPECT_EQ(menu->GetCarrierImage().GetTexture(), menu->GetDragonTexture(12));
    // Landing takes 15 ticks; after 14 the menu must still refuse to be idle.
    Run(14);
    EXPECT_EQ(menu->GetMenuState(), MenuArriving);
    Run(1);
    EXPECT_EQ(menu->GetMenuState(), MenuIdle);
    EXPECT_EQ(menu->GetCarrierPhase(), CarrierHovering);
    // Landing ends about 27.39 below the point where it began, at 168.39 for the carrier and
    // 348.39 for the panel, still 180 apart.
    EXPECT_NEAR(menu->GetCarrierBase().y, 141 + std::sqrt(750.0f), 1e-3);
    EXPECT_NEAR(menu->GetSmallPanel().GetY(), 321 + std::sqrt(750.0f), 1e-3);
    EXPECT_EQ(menu->GetCarrierOffset().y, CarrierOffsets[18].y);

    // The button of the page shown stays disabled; the cups wait for their gallery.
    EXPECT_FALSE(PanelButtonEnabled(MenuPanelMain));
    EXPECT_TRUE(PanelButtonEnabled(MenuPanelOptions));
    EXPECT_FALSE(PanelButtonEnabled(MenuPanelCups));
    menu->OnPanelButton(MenuPanelCups);
    EXPECT_EQ(menu->GetMenuState(), MenuIdle);

    // Hovering bobs the panel on every fourth tick.
    Run(4);
    // The bobbing swings by up to 10 around 348, not around the landing height of 348.39. At tick
    // 4 the sine of 0.05 gives about 348.5.
    EXPECT_NEAR(menu->GetSmallPanel().GetY(), 348 + 10 * std::sin(4.0f / 80), 1e-3);
}

TEST_F(MenuSceneTest, OneSmallPageToAnotherRunsTheWholeCarrierCycle) {
    SaveProfileFile(0, u"Ann");
    OpenMenu();
    ASSERT_TRUE(RunUntilIdle());
    menu->OnPanelButton(MenuPanelOptions);
    EXPECT_EQ(menu->GetMenuState(), MenuLeaving);
    EXPECT_EQ(menu->GetCarrierPhase(), CarrierGrabbing);
    EXPECT_TRUE(menu->GetBottomPanel().IsSlidingOut());
    EXPECT_FALSE(PanelButtonEnabled(MenuPanelOptions));
    // Grabbing the panel takes 15 ticks, and only then does the carrier begin to rise.
    Run(15);
    EXPECT_EQ(menu->GetCarrierPhase(), CarrierFlyingOff);
    EXPECT_EQ(menu->GetCarrierImage().GetTexture(), menu->GetDragonTexture(60));

    // The dragon rises 8 pixels a tick until it is above -399; then the new page comes.
    const float start = menu->GetCarrierBase().y;
    // The new page needs a height strictly above -399, hence the added one. From 168, for example,
    // 70 ticks reach -392 and the 71st reaches -400. The runs below stop one tick before and
    // exactly on the change.
    const int ticks = static_cast<int>(std::floor((start + 399) / 8)) + 1;
    Run(ticks - 1);
    EXPECT_EQ(menu->GetMenuState(), MenuLeaving);
    Run(1);
    EXPECT_EQ(menu->GetMenuState(), MenuArriving);
    EXPECT_EQ(menu->GetCarrierPhase(), CarrierFlyingIn);
    EXPECT_TRUE(menu->GetOptionsPageFrame().IsVisible());
    EXPECT_FALSE(menu->GetMainPageFrame().IsVisible());
    EXPECT_EQ(menu->GetBlackOverlay().GetAlpha(), 0);  // no scene change: no darkening
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(menu->GetMenuPage(), MenuPageOptions);
    EXPECT_TRUE(PanelButtonEnabled(MenuPanelMain));
    EXPECT_FALSE(PanelButtonEnabled(MenuPanelOptions));

    // Only the controls of the page shown answer.
    menu->OnButton(&menu->GetMainPage().quit);
    EXPECT_EQ(menu->GetMenuState(), MenuIdle);
    menu->OnButton(&menu->GetOptionsPage().back);
    EXPECT_EQ(menu->GetMenuState(), MenuLeaving);
    EXPECT_EQ(menu->GetTargetPage(), MenuPageMain);
}

TEST_F(MenuSceneTest, PlayAndQuitLeaveThroughADarkeningFlyOff) {
    struct Case {
        // A pointer to member names the button, because every pass opens a new menu and the
        // button's address is not known beforehand.
        CKCBlinkButton MenuMainPage::*button;
        int scene;
    };
    for (const Case& c : {Case{&MenuMainPage::play, 5}, Case{&MenuMainPage::quit, 255}}) {
        SCOPED_TRACE(c.scene);
        if (!ProfileFileExists(0)) SaveProfileFile(0, u"Ann");
        OpenMenu();
        ASSERT_TRUE(RunUntilIdle());
        menu->OnButton(&(menu->GetMainPage().*c.button));
        // The scene is only noted as pending at the click. GetNextScene stays 0 until the fly-off
        // is over, so the engine would not switch too early.
        EXPECT_EQ(menu->GetPendingScene(), c.scene);
        EXPECT_EQ(menu->GetNextScene(), 0);
        const int frames = RunUntilNextScene();
        // The flight must be seen in full: 15 ticks of grabbing and more than 60 of rising.
        EXPECT_GT(frames, 15 + 60);
        EXPECT_EQ(menu->GetNextScene(), c.scene);
        // Dark but for the last step, taken from the height before the final rise.
        EXPECT_GT(menu->GetBlackOverlay().GetAlpha(), 245);
        menu->Close();
        menu.reset();
    }
}

TEST_F(MenuSceneTest, ACurrentProfileWithoutANameOpensTheNameEntry) {
    // The stored number points past the last file (a damaged file was set aside at start).
    SaveProfileFile(0, u"Ann");
    // Number 3 has no file, so the name stays empty and the menu asks for one.
    OpenMenu(3);
    ASSERT_TRUE(PlayerName.empty());
    EXPECT_EQ(menu->GetMenuPage(), MenuPageNameEntry);
    // The player gets the next free number, so no gap is left in the files.
    EXPECT_EQ(CStorage::GetCurrentProfile(), 1);
    ASSERT_TRUE(RunUntilIdle());
    // Unlike on the first run, there is a player to go back to, so cancel is offered.
    EXPECT_TRUE(menu->GetNamePage().cancel.IsVisible());
    EXPECT_FALSE(menu->GetBottomPanel().IsSlidingIn());
    Type(u"Bob");
    Press(KitKeyReturn);
    ASSERT_TRUE(ProfileFileExists(1));
    EXPECT_FALSE(ProfileFileExists(3));
    EXPECT_EQ(CStorage::ProfileName(1), u"Bob");
    EXPECT_EQ(CStorage::ProfileName(0), u"Ann");
}

TEST_F(MenuSceneTest, CancellingTheNameOfANamelessProfileGoesBackToTheFirstPlayer) {
    SaveProfileFile(0, u"Ann");
    OpenMenu(3);
    ASSERT_TRUE(RunUntilIdle());
    menu->OnButton(&menu->GetNamePage().cancel);
    // The nameless number is given up at once and Ann is loaded in the same call. The list
    // follows, so the player can still choose.
    EXPECT_EQ(CStorage::GetCurrentProfile(), 0);
    EXPECT_EQ(PlayerName, u"Ann");
    EXPECT_EQ(menu->GetTargetPage(), MenuPageProfiles);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(menu->GetMenuPage(), MenuPageProfiles);
    EXPECT_TRUE(menu->GetBigPanel().IsVisible());
    EXPECT_FALSE(menu->GetSmallPanel().IsVisible());
}

TEST_F(MenuSceneTest, NarrowModePlacesEverything128PixelsLeft) {
    struct Case {
        bool wide;
        float castleX, flagX, carrierX, panelX;
    };
    // The narrow screen is 256 pixels narrower, and half of that, 128, is taken from each
    // position: the carrier goes from 485 to 357, the panel from 350 to 222.
    for (const Case& c : {Case{true, 0, 492, 485, 350}, Case{false, -128, 364, 357, 222}}) {
        SCOPED_TRACE(c.wide);
        if (!ProfileFileExists(0)) SaveProfileFile(0, u"Ann");
        StartEngine(c.wide);
        OpenMenu();
        EXPECT_EQ(ScreenWidth, c.wide ? 1280 : 1024);
        EXPECT_EQ(menu->GetCastleImage().GetX(), c.castleX);
        EXPECT_EQ(menu->GetFlagImage().GetX(), c.flagX);
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_EQ(menu->GetCastleImage().GetX(), c.castleX);
        EXPECT_EQ(menu->GetCarrierBase().x, c.carrierX);
        EXPECT_EQ(menu->GetSmallPanel().GetX(), c.panelX);
        // The image position is checked after drawing, where it combines the carrier's base, the
        // hovering offset and a fixed 9 pixels.
        menu->Render();
        EXPECT_EQ(menu->GetCarrierImage().GetX(), c.carrierX + CarrierOffsets[18].x - 9);
        menu->Close();
        menu.reset();
        // The engine is freed so that the next pass can start it with the other width, and the
        // fake kit is set again before that.
        CKEngine::Free();
        SetKit(&kit);
    }
}

TEST_F(MenuSceneTest, TheProfileListUnrollsAndRollsUpAgain) {
    SaveProfileFile(0, u"Ann");
    OpenMenu();
    ASSERT_TRUE(RunUntilIdle());
    menu->OnButton(&menu->GetMainPage().changeProfile);
    const int leave = RunUntilIdle() ? 0 : -1;
    ASSERT_EQ(leave, 0);
    EXPECT_EQ(menu->GetMenuPage(), MenuPageProfiles);
    EXPECT_EQ(menu->GetProfilesFrame().GetAlpha(), 255);
    // The panel opens in 35 steps from the middle. Its top rises 8 a step, from 284 to 4, while
    // the middle part grows by 16, from 8 to 568.
    EXPECT_FLOAT_EQ(menu->GetBigTopImage().GetY(), 284 - 8 * 35);
    EXPECT_FLOAT_EQ(menu->GetBigMiddleImage().GetHeight(), 8 + 16 * 35);
    EXPECT_TRUE(PanelButtonEnabled(MenuPanelMain));
    EXPECT_TRUE(PanelButtonEnabled(MenuPanelOptions));

    menu->OnPanelButton(MenuPanelMain);
    EXPECT_EQ(menu->GetMenuState(), MenuLeaving);
    // The list fades out within three frames. By frame 39 the panel is rolled up to its smallest
    // height of 8, and the next frame brings the new page.
    Run(3);
    EXPECT_EQ(menu->GetProfilesFrame().GetAlpha(), 0);
    Run(36);
    EXPECT_FLOAT_EQ(menu->GetBigMiddleImage().GetHeight(), 8);
    EXPECT_EQ(menu->GetMenuState(), MenuLeaving);
    Run(1);
    EXPECT_EQ(menu->GetMenuState(), MenuArriving);
    EXPECT_TRUE(menu->GetSmallPanel().IsVisible());
    EXPECT_FALSE(menu->GetBigPanel().IsVisible());
    EXPECT_EQ(menu->GetTargetPage(), MenuPageMain);
}

TEST_F(MenuSceneTest, PointerClicksReachOnlyTheControlsOfThePageShown) {
    SaveProfileFile(0, u"Ann");
    OpenMenu();
    ASSERT_TRUE(RunUntilIdle());
    const float left = menu->GetSmallPanel().GetX();
    const float top = menu->GetSmallPanel().GetY();
    // A click sets the shared mouse position as well as sending the three events, so code that
    // reads either one sees the same point.
    auto click = [this](float x, float y) {
        MouseX = x;
        MouseY = y;
        menu->HandleEvent(CKEventMouseMove(0, 0, x, y));
        menu->HandleEvent(CKEventMouseDown(1, 0, x, y, EventButtonLeft));
        menu->HandleEvent(CKEventMouseUp(0, 0, x, y, EventButtonLeft));
    };
    // Where the options page's back button lies, under the main page's buttons.
    click(left + 290, top + 237);
    EXPECT_EQ(menu->GetMenuState(), MenuIdle);
    // The play button of the main page.
    click(left + 290, top + 105);
    EXPECT_EQ(menu->GetPendingScene(), 5);
    EXPECT_EQ(menu->GetMenuState(), MenuLeaving);
}

}  // namespace
