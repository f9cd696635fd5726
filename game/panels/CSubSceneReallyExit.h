#pragma once
// The quit confirmation (sub-scene 10): quit, or stay. Its opener writes where staying
// leads and how the dim behaves (QuitConfirmTargetScene, QuitConfirmFadeIn and
// QuitConfirmFadeOutOnStay) before it opens.

#include "game/panels/CSmallPanel.h"

class CSubSceneReallyExit : public CSmallPanel {
  public:
    CSubSceneReallyExit();
    void Initialize() override;
    void OnButton(CKCBlinkButton* button) override;
    // Stores the opener's three fields, as the openers otherwise write them directly.
    virtual void Setup(std::int32_t targetScene, bool fadeIn, bool fadeOutOnStay);

    CKCBlinkButton StayButton, QuitButton;
    std::uint8_t FadeIn = 0;
    std::uint8_t FadeOutOnStay = 0;

  protected:
    void AddContents() override;
    void OpenContents() override;
    std::uint8_t DimAtOpen() const override { return FadeIn ? 0 : 125; }
    int DimAppearing(std::int32_t c) const override { return FadeIn ? 5 * c : -1; }
    int DimLeaving(std::int32_t c) const override;
    CKCBlinkButton* DefaultButton() override { return &StayButton; }
    void EndStep() override;
};

extern CSubSceneReallyExit SubSceneReallyExit;
