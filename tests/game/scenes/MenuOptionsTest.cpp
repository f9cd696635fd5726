// The menu's options page on the fake kit: the window-mode and pointer pairs, the window
// that does not fit, the mode watch, and the volume sliders that apply and save at once.

#include "game/scenes/MenuFixture.h"

namespace {

// Drives the options page by calling the menu's handlers directly, without a real click. Selected
// and Offered are not opposites: a box that is disabled but lacks the selected picture is neither.
class MenuOptionsTest : public MenuTest {
  protected:
    // The engine is started here because OpenMenu would start one in window mode if none ran. The
    // profile is saved first so that OpenMenu can load it, and changing the page takes frames,
    // hence the second run until idle.
    void OpenOptions(bool fullscreen = false) {
        StartEngine(true, fullscreen);
        SaveProfileFile(0, u"Ann");
        OpenMenu(0);
        ASSERT_TRUE(RunUntilIdle());
        menu->OnPanelButton(MenuPanelOptions);
        ASSERT_TRUE(RunUntilIdle());
        ASSERT_EQ(menu->GetMenuPage(), MenuPageOptions);
    }
    // The chosen box wears the selected picture as its normal one and is disabled, so it cannot be
    // chosen again.
    bool Selected(CKCButton& box) {
        return box.GetImage(ButtonNormal).GetTexture() == menu->GetCheckBoxSelectedTexture() &&
               !box.IsEnabled();
    }
    bool Offered(CKCButton& box) {
        return box.GetImage(ButtonNormal).GetTexture() != menu->GetCheckBoxSelectedTexture() &&
               box.IsEnabled();
    }
    bool KitWindowed() { return kit.System_GetStateBool(KitBoolState::Windowed); }
    MenuOptionsPage& Page() { return menu->GetOptionsPage(); }
};

TEST_F(MenuOptionsTest, WindowModeBoxesSwitchTheWindowAtOnce) {
    OpenOptions();
    EXPECT_EQ(Page().labels[0].GetText(), u"Window");
    EXPECT_EQ(Page().back.GetCaption().GetText(), u"Back");
    EXPECT_TRUE(Selected(Page().windowedBox));
    EXPECT_TRUE(Offered(Page().fullScreenBox));

    menu->OnCheckBox(&Page().fullScreenBox);
    EXPECT_FALSE(KitWindowed());
    EXPECT_EQ(FullScreen, 1);
    EXPECT_TRUE(Selected(Page().fullScreenBox));
    EXPECT_TRUE(Offered(Page().windowedBox));

    menu->OnCheckBox(&Page().windowedBox);
    EXPECT_TRUE(KitWindowed());
    EXPECT_EQ(FullScreen, 0);
    EXPECT_TRUE(Selected(Page().windowedBox));
}

TEST_F(MenuOptionsTest, AWindowLargerThanTheDesktopIsNeverOffered) {
    // Set before the engine starts. The desktop is exactly the window's 1280 x 800, which leaves
    // no room for a frame around it.
    kit.ScriptDesktop(KitDesktopMetrics{1280, 800, 3, 3, 22});
    OpenOptions(true);
    ASSERT_FALSE(KitWindowed());
    EXPECT_TRUE(Selected(Page().fullScreenBox));
    EXPECT_FALSE(Page().windowedBox.IsEnabled());
    EXPECT_EQ(Page().windowedBox.GetButtonState(), ButtonDisabled);
    // Even asked directly, the engine refuses and the page keeps showing full screen.
    menu->OnCheckBox(&Page().windowedBox);
    EXPECT_FALSE(KitWindowed());
    EXPECT_EQ(FullScreen, 1);
    EXPECT_TRUE(Selected(Page().fullScreenBox));
}

TEST_F(MenuOptionsTest, AModeChangedElsewhereShowsOnTheNextFrame) {
    OpenOptions();
    kit.System_SetStateBool(KitBoolState::Windowed, false);  // Alt+Enter
    // No frame has run since the change, so the page still shows the old mode; the update that
    // follows notices it and corrects both the boxes and FullScreen.
    EXPECT_TRUE(Selected(Page().windowedBox));
    Run(1);
    EXPECT_TRUE(Selected(Page().fullScreenBox));
    EXPECT_TRUE(Offered(Page().windowedBox));
    EXPECT_EQ(FullScreen, 1);
}

TEST_F(MenuOptionsTest, PointerBoxesChooseBetweenTheSystemPointerAndTheGamesOwn) {
    OpenOptions();
    menu->OnCheckBox(&Page().systemCursorBox);
    EXPECT_EQ(CustomCursor, 0);
    EXPECT_FALSE(kit.System_GetStateBool(KitBoolState::HideMouse));
    EXPECT_TRUE(Selected(Page().systemCursorBox));
    EXPECT_TRUE(Offered(Page().customCursorBox));
    EXPECT_FALSE(menu->GetCursorImage().IsVisible());
    // The extra frame checks that an update does not bring the picture back.
    Run(1);
    EXPECT_FALSE(menu->GetCursorImage().IsVisible());

    menu->OnCheckBox(&Page().customCursorBox);
    EXPECT_EQ(CustomCursor, 1);
    EXPECT_TRUE(kit.System_GetStateBool(KitBoolState::HideMouse));
    EXPECT_TRUE(Selected(Page().customCursorBox));
    EXPECT_TRUE(Offered(Page().systemCursorBox));
    // While idle, the picture follows the pointer inside the screen.
    MouseX = 300;
    MouseY = 200;
    // The picture is moved during the update, so new pointer coordinates show after a frame.
    Run(1);
    EXPECT_TRUE(menu->GetCursorImage().IsVisible());
    EXPECT_EQ(menu->GetCursorImage().GetX(), 300);
}

TEST_F(MenuOptionsTest, BoxesOfAPageNotShownDoNothing) {
    StartEngine();
    SaveProfileFile(0, u"Ann");
    OpenMenu(0);
    ASSERT_TRUE(RunUntilIdle());
    // The box for the other pointer is picked below: the one for the current pointer would leave
    // CustomCursor unchanged even if the page reacted.
    const std::uint8_t cursor = CustomCursor;
    menu->OnCheckBox(&Page().fullScreenBox);
    menu->OnCheckBox(cursor ? &Page().systemCursorBox : &Page().customCursorBox);
    EXPECT_TRUE(KitWindowed());
    EXPECT_EQ(CustomCursor, cursor);
}

TEST_F(MenuOptionsTest, SlidersApplyTheVolumesAndSaveBothFiles) {
    OpenOptions();
    EXPECT_EQ(Page().effectsSlider.GetValue(), EffectsVolume);
    EXPECT_EQ(Page().musicSlider.GetValue(), MusicVolume);

    // 150 is cut to 100 before it reaches the variable and the sound group.
    menu->OnSlider(&Page().effectsSlider, 150);
    EXPECT_EQ(EffectsVolume, 100);
    EXPECT_EQ(CKSound::GetGroupVolume(SoundGroupEffects), 100);
    menu->OnSlider(&Page().musicSlider, 30);
    EXPECT_EQ(MusicVolume, 30);
    EXPECT_EQ(CKSound::GetGroupVolume(SoundGroupMusic), 30);
    menu->OnSlider(&Page().effectsSlider, 45);
    EXPECT_EQ(EffectsVolume, 45);

    // Both files hold the new volumes: the settings file for the next start, the profile
    // for the next time it is chosen.
    ResetSettingsVariables();
    // The variables are reset before each load, so the values checked have to come from the file
    // just read.
    CStorage::LoadSettings();
    EXPECT_EQ(MusicVolume, 30);
    EXPECT_EQ(EffectsVolume, 45);
    ResetSettingsVariables();
    CStorage::LoadProfile(true);
    EXPECT_EQ(MusicVolume, 30);
    EXPECT_EQ(EffectsVolume, 45);
}

TEST_F(MenuOptionsTest, DraggingTheThumbReportsEveryValue) {
    OpenOptions();
    CKCSlider& music = Page().musicSlider;
    // Screen place of the slider: the small panel, then the slider inside it.
    const float x = menu->GetSmallPanel().GetX() + music.GetX();
    // Twelve is half the slider pictures' height of 24, so the pointer runs along the middle.
    const float y = menu->GetSmallPanel().GetY() + music.GetY() + 12;
    menu->HandleEvent(CKEventMouseMove(0, 0, x + 2, y));
    // Pressed near the left end and then dragged to 160 of the track picture's 171 pixels, so the
    // value has to rise.
    menu->HandleEvent(CKEventMouseDown(1, 0, x + 2, y, EventButtonLeft));
    const std::uint8_t low = MusicVolume;
    menu->HandleEvent(CKEventMouseMove(1, 0, x + 160, y));
    EXPECT_GT(MusicVolume, low);
    EXPECT_EQ(MusicVolume, music.GetValue());
    menu->HandleEvent(CKEventMouseUp(0, 0, x + 160, y, EventButtonLeft));
    // The reload shows that the dragged value reached the settings file as well.
    ResetSettingsVariables();
    CStorage::LoadSettings();
    EXPECT_EQ(MusicVolume, music.GetValue());
}

}  // namespace
