#pragma once
// The exit confirmation (sub-scene 3), reached from the pause panel: back to the paused
// scene, exit to the levels map, or quit. Both ways out first put the profile back to its
// saved state, keeping the options and the cups won meanwhile.

#include "game/panels/CSmallPanel.h"

class CSubSceneConfirmExit : public CSmallPanel {
  public:
    CSubSceneConfirmExit();
    void Initialize() override;
    void OnButton(CKCBlinkButton* button) override;

    CKCBlinkButton BackButton, ExitToMapButton, QuitButton;

  protected:
    void AddContents() override;
    void OpenContents() override;
    std::uint8_t DimAtOpen() const override { return 125; }
    int DimAppearing(std::int32_t) const override { return -1; }
    int DimLeaving(std::int32_t c) const override;
    bool PlaysAppearSound() const override { return false; }
    CKCBlinkButton* DefaultButton() override { return &BackButton; }
    void EndStep() override;
};

// Gives the profile back its saved state, keeping the options and the cups in memory, and
// writes it again at once, so that a cup won in the abandoned attempt is not lost when
// another profile is chosen before the next save.
void RestoreSavedProfileKeepingCups();

extern CSubSceneConfirmExit SubSceneConfirmExit;
