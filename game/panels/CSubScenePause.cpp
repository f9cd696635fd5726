/*
 * Shows three buttons and two volume sliders on a small panel and turns a press into what follows
 * once the panel has left. OnButton stores the outcome in two fields, Choice for the answer handed
 * on and TargetScene for a scene to run, and EndStep acts on both after the leaving animation. The
 * sliders bypass this path: OnSlider passes each change straight to the volume setters.
 */
#include "game/panels/CSubScenePause.h"

#include <algorithm>

#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "engine/media/CKSound.h"
#include "game/rules/ProfileVariables.h"
#include "game/shared/GameGlobals.h"
#include "game/shared/SceneIds.h"
#include "game/shared/VolumeSetters.h"

CSubScenePause SubScenePause;

namespace {
constexpr KColor kWhite{255, 255, 255};
constexpr KColor kBlack{0, 0, 0};
}  // namespace

CSubScenePause::CSubScenePause() : CSmallPanel(SubSceneIdPause, 374, "Pause") {}

void CSubScenePause::AddContents() {
    // The children have different types, so the list names the base pointer type explicitly; a
    // plain braced list would not deduce one.
    for (CKComponent* child : std::initializer_list<CKComponent*>{
             &ResumeButton, &RestartButton, &ExitButton, &EffectsCaption, &MusicCaption,
             &EffectsSlider, &MusicSlider})
        Frame().AddChild(child);
}

void CSubScenePause::Initialize() {
    CSmallPanel::Initialize();
    SetupButton(ResumeButton, 1);
    SetupButton(RestartButton, 2);
    SetupButton(ExitButton, 3);
    for (CKCLabel* caption : {&EffectsCaption, &MusicCaption}) {
        caption->SetupEmpty(&GameFont, 0.45f, 255, kWhite, AlignLeft);
        caption->SetOutline(OutlineOneCopy, kBlack, 1.0f);
    }
    // The order matters: both Setup calls below pass these five textures by index, and both
    // sliders share them.
    const char16_t* paths[5] = {u"/Menu/PanelSmall/Slider/Back", u"/Menu/PanelSmall/Slider/Dsbl",
                                u"/Menu/PanelSmall/Slider/Norm", u"/Menu/PanelSmall/Slider/Over",
                                u"/Menu/PanelSmall/Slider/Down"};
    for (int i = 0; i < 5; ++i)
        sliderTextures_[i].LoadFromResourcePath(paths[i]);
    EffectsSlider.Setup(&sliderTextures_[0], &sliderTextures_[1], &sliderTextures_[2],
                        &sliderTextures_[3], &sliderTextures_[4], 0, 100, EffectsVolume);
    MusicSlider.Setup(&sliderTextures_[0], &sliderTextures_[1], &sliderTextures_[2],
                      &sliderTextures_[3], &sliderTextures_[4], 0, 100, MusicVolume);
    for (CKCSlider* slider : {&EffectsSlider, &MusicSlider}) {
        slider->SetUserValue(1);
        // Both sliders report to one handler, which tells them apart by address. The lambda
        // captures this, so the panel must outlive its sliders' callbacks.
        slider->SetOnChange(
            [this](CKCSlider* changed, std::int32_t value) { OnSlider(changed, value); });
    }
}

void CSubScenePause::OpenContents() {
    // Clears the request of an earlier opening; otherwise a restart chosen then would run again
    // after a plain resume, since EndStep looks at TargetScene alone.
    TargetScene = 0;
    EffectsCaption.SetText(CKXMLConfig::GetTranslation("OptsMenu", 5));
    MusicCaption.SetText(CKXMLConfig::GetTranslation("OptsMenu", 6));
    EffectsCaption.SetPosition(83, 262);
    MusicCaption.SetPosition(83, 310);
    EffectsSlider.SetRect(KRect(326, 270, 172, 24));
    MusicSlider.SetRect(KRect(326, 318, 172, 24));
    // Changes made elsewhere show.
    MusicSlider.SetValue(MusicVolume);
    EffectsSlider.SetValue(EffectsVolume);
    // The lesson scene offers no restart, so its two rows move to stay centred: three rows span y
    // = 100 to 250 and two span 125 to 225, both around 175.
    if (CKEngine::GetCurrentScene() != SceneIdTeachBeasty) {
        RestartButton.Show();
        ResumeButton.SetRect(KRect(50, 100, 480, 50));
        RestartButton.SetRect(KRect(50, 150, 480, 50));
        ExitButton.SetRect(KRect(50, 200, 480, 50));
    } else {
        RestartButton.Hide();
        ResumeButton.SetRect(KRect(50, 125, 480, 50));
        ExitButton.SetRect(KRect(50, 175, 480, 50));
    }
}

void CSubScenePause::OnButton(CKCBlinkButton* button) {
    if (button == &ResumeButton) {
        Choice = SubSceneIdClose;
        StartLeave();
        PanelDisappearSound.Play();
    } else if (button == &RestartButton) {
        // Hidden in the dragon lesson, and a press that still arrives changes nothing.
        if (CKEngine::GetCurrentScene() == SceneIdTeachBeasty) return;
        // Running the scene that is already current is what restarts it; EndStep does so after the
        // panel has left.
        TargetScene = CKEngine::GetCurrentScene();
        Choice = SubSceneIdClose;
        StartLeave();
        PanelDisappearSound.Play();
    } else if (button == &ExitButton) {
        // Silent: the exit confirmation follows under the same dim.
        StartLeave();
        Choice = SubSceneIdExitConfirm;
    }
}

void CSubScenePause::OnSlider(CKCSlider* slider, std::int32_t value) {
    // The clamp comes before the narrowing, because a value such as 300 would otherwise wrap to 44
    // in eight bits.
    const auto volume = static_cast<std::uint8_t>(std::clamp(value, 0, 100));
    if (slider == &EffectsSlider) {
        SetEffectsVolume(volume);
    } else if (slider == &MusicSlider) {
        SetMusicVolume(volume);
    }
}

int CSubScenePause::DimLeaving(std::int32_t c) const {
    // On resume or restart the dim falls from 125 at c = 105 to 0 at c = 130. For the exit
    // confirmation -1 stands in place of a level, as the dim is to stay.
    return Choice == SubSceneIdClose ? (130 - c) * 5 : -1;
}

void CSubScenePause::EndStep() {
    if (TargetScene != 0) CKEngine::RunScene(TargetScene);
    NextAnswer = Choice;
}
