#pragma once
// The pause panel (sub-scene 1): resume, restart the current scene, or leave through the
// exit confirmation, and the two volume sliders, whose changes are heard at once.

#include "engine/ui/CKCSlider.h"
#include "game/panels/CSmallPanel.h"

class CSubScenePause : public CSmallPanel {
  public:
    CSubScenePause();
    void Initialize() override;
    void OnButton(CKCBlinkButton* button) override;
    void OnSlider(CKCSlider* slider, std::int32_t value);

    CKCBlinkButton ResumeButton, RestartButton, ExitButton;
    CKCLabel EffectsCaption, MusicCaption;
    CKCSlider EffectsSlider, MusicSlider;

  protected:
    void AddContents() override;
    void OpenContents() override;
    int DimLeaving(std::int32_t c) const override;
    CKCBlinkButton* DefaultButton() override { return &ResumeButton; }
    void EndStep() override;

  private:
    CKTexture sliderTextures_[5];
};

extern CSubScenePause SubScenePause;
