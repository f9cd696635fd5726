// The menu's options page: the window mode and the pointer as two pairs of check boxes
// that work as radio buttons, and the two volume sliders. Every choice takes effect at
// once; the sliders also save, the boxes leave the saving to the next save.

#include <algorithm>

#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "game/rules/ProfileVariables.h"
#include "game/save/CStorage.h"
#include "game/scenes/CSceneMenu.h"
#include "game/scenes/MenuLook.h"
#include "game/shared/GameGlobals.h"
#include "game/shared/VolumeSetters.h"

namespace {

// The values index checkBoxTextures_, and SetBoxSelected adds a button state to BoxDisabled to
// pick one. The first four must therefore stay in the order of the button states, with the
// selected picture after them.
enum CheckBoxPicture { BoxDisabled, BoxNormal, BoxOver, BoxDown, BoxSelected };
enum SliderPicture { SliderTrack, SliderDisabled, SliderNormal, SliderOver, SliderDown };

// Clamps before narrowing: a plain cast would turn 300 into 44 and -1 into 255, while this gives
// 100 and 0.
std::uint8_t VolumeFrom(std::int32_t value) {
    return static_cast<std::uint8_t>(std::clamp<std::int32_t>(value, 0, 100));
}

}  // namespace

// Sets the places, looks and slider ranges but no texts; FillOptionsPage adds those. The sliders
// take the two volumes as they stand at this call, and FillOptionsPage does not set them again.
void CSceneMenu::SetUpOptionsControls() {
    MenuOptionsPage& page = optionsPage_;
    SetMenuLabelLook(page.title, 0.35f, AlignCenter);
    page.title.SetRect(KRect(0, 15, 580, 35));
    page.title.SetAlpha(200);

    struct BoxPlace {
        CKCButton* box;
        float x, y;
    };
    for (const BoxPlace& place :
         {BoxPlace{&page.windowedBox, 20, 68}, BoxPlace{&page.fullScreenBox, 295, 68},
          BoxPlace{&page.systemCursorBox, 20, 107}, BoxPlace{&page.customCursorBox, 295, 107}}) {
        place.box->SetUserValue(HighlightHoverOver);
        // Only a starting look for all four boxes. Which box of each pair is chosen is settled by
        // RefreshRadioPairs when the page is filled.
        SetBoxSelected(*place.box, false);
        place.box->SetRect(KRect(place.x, place.y, 24, 24));
    }

    // The order is that of the translation texts 1 to 6: the four boxes row by row, then the
    // effects and music sliders. Moving an entry here without its text puts a label beside the
    // wrong control.
    const KPoint labelPlaces[6] = {{46, 62},   {326, 62}, {46, 101},
                                   {326, 101}, {73, 142}, {73, 182}};
    for (int i = 0; i < 6; ++i) {
        SetMenuLabelLook(page.labels[i], 0.45f, AlignLeft);
        page.labels[i].SetPosition(labelPlaces[i].x, labelPlaces[i].y);
    }

    struct SliderPlace {
        CKCSlider* slider;
        float y;
        std::uint8_t value;
    };
    for (const SliderPlace& place : {SliderPlace{&page.effectsSlider, 151, EffectsVolume},
                                     SliderPlace{&page.musicSlider, 190, MusicVolume}}) {
        place.slider->SetUserValue(HighlightHoverOver);
        place.slider->Setup(&sliderTextures_[SliderTrack], &sliderTextures_[SliderDisabled],
                            &sliderTextures_[SliderNormal], &sliderTextures_[SliderOver],
                            &sliderTextures_[SliderDown], 0, 100, place.value);
        place.slider->SetRect(KRect(300, place.y, 171, 24));
    }
    page.back.SetRect(KRect(0, 222, 580, 30));
}

void CSceneMenu::FillOptionsPage() {
    MenuOptionsPage& page = optionsPage_;
    optionsPageFrame_.SetRect(KRect(0, 0, 580, 274));
    page.title.SetText(CKXMLConfig::GetTranslation("OptsMenu", 0));
    // Text 0 is the title, so label i takes text i + 1: the last label, 5, takes text 6, and text
    // 7 is left for the back button.
    for (int i = 0; i < 6; ++i)
        page.labels[i].SetText(CKXMLConfig::GetTranslation("OptsMenu", i + 1));
    SetMenuButtonCaption(page.back, CKXMLConfig::GetTranslation("OptsMenu", 7));
    RefreshRadioPairs();
}

void CSceneMenu::SetBoxSelected(CKCButton& box, bool selected) {
    if (selected) {
        box.SetLook(&checkBoxTextures_[BoxSelected], MenuTextColor, 255, OutlineNone,
                    MenuOutlineColor, 0);
        return;
    }
    // A selected box has one picture, an unselected one has a picture for each state. Every state
    // is set again here so that no selected picture stays behind when the other box of the pair is
    // chosen.
    for (int state = ButtonDisabled; state <= ButtonPressed; ++state)
        box.SetStateLook(state, &checkBoxTextures_[BoxDisabled + state], MenuTextColor, 255,
                         OutlineNone, MenuOutlineColor, 0);
}

void CSceneMenu::RefreshRadioPairs() {
    RefreshWindowModePair();
    RefreshCursorPair();
}

// Asks the engine for the mode and writes FullScreen from the answer, so the setting and the boxes
// agree with the real window. The chosen box is disabled, which leaves only the other one to
// click.
void CSceneMenu::RefreshWindowModePair() {
    MenuOptionsPage& page = optionsPage_;
    if (CKEngine::IsFullscreen()) {
        FullScreen = 1;
        SetBoxSelected(page.windowedBox, false);
        // A window larger than the desktop cannot be offered.
        if (CKEngine::WindowDoesNotFit()) {
            page.windowedBox.Disable();
        } else {
            page.windowedBox.Enable();
        }
        SetBoxSelected(page.fullScreenBox, true);
        page.fullScreenBox.Disable();
    } else {
        FullScreen = 0;
        SetBoxSelected(page.windowedBox, true);
        page.windowedBox.Disable();
        SetBoxSelected(page.fullScreenBox, false);
        page.fullScreenBox.Enable();
    }
}

void CSceneMenu::RefreshCursorPair() {
    MenuOptionsPage& page = optionsPage_;
    // Here the variable itself decides, unlike the window pair, which asks the engine. Any value
    // but 0 counts as the custom pointer.
    const bool custom = CustomCursor != 0;
    SetBoxSelected(page.systemCursorBox, !custom);
    SetBoxSelected(page.customCursorBox, custom);
    if (custom) {
        page.systemCursorBox.Enable();
        page.customCursorBox.Disable();
    } else {
        page.systemCursorBox.Disable();
        page.customCursorBox.Enable();
    }
}

void CSceneMenu::OnCheckBox(CKCButton* box) {
    // The boxes answer whenever their page is on screen, also while it comes and goes.
    if (!smallPanel_.IsVisible() || !optionsPageFrame_.IsVisible()) return;
    MenuOptionsPage& page = optionsPage_;
    if (box == &page.windowedBox) {
        CKEngine::SetFullscreen(false);
        FullScreen = 0;
    } else if (box == &page.fullScreenBox) {
        CKEngine::SetFullscreen(true);
        FullScreen = 1;
    } else if (box == &page.systemCursorBox) {
        // The engine's cursor and the menu's own cursor image are switched in opposite directions,
        // here and in the next branch, so that one pointer is shown and not two or none.
        CKEngine::ShowCursor(true);
        CustomCursor = 0;
        cursorImage_.Hide();
    } else if (box == &page.customCursorBox) {
        CKEngine::ShowCursor(false);
        CustomCursor = 1;
        cursorImage_.Show();
    } else {
        return;
    }
    // FullScreen ends as the mode the engine really has: a refused switch changes nothing.
    RefreshRadioPairs();
    // Records the mode just set, so that the next WatchWindowMode does not take this click for a
    // change from elsewhere and refresh the pair again.
    lastFullScreen_ = CKEngine::IsFullscreen();
}

void CSceneMenu::OnSlider(CKCSlider* slider, std::int32_t value) {
    if (slider == &optionsPage_.effectsSlider) {
        SetEffectsVolume(VolumeFrom(value));
    } else if (slider == &optionsPage_.musicSlider) {
        SetMusicVolume(VolumeFrom(value));
    } else {
        // An unknown slider leaves before the saving below, so the files are written only after
        // one of the two volumes was set.
        return;
    }
    CStorage::SaveSettings();
    CStorage::SaveProfile();
}

// Picks up mode changes that did not come through the check boxes. It compares with the last mode
// seen and does nothing while they match; otherwise it updates FullScreen and the window pair,
// leaving the cursor pair alone and saving nothing.
void CSceneMenu::WatchWindowMode() {
    const bool now = CKEngine::IsFullscreen();
    if (now == lastFullScreen_) return;
    lastFullScreen_ = now;
    FullScreen = now ? 1 : 0;
    RefreshWindowModePair();
}
