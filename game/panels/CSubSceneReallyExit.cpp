/*
 * Asks whether to quit, with behaviour its opener chooses through three shared variables.
 * OpenContents copies these into the panel, a button turns the copy into Choice, and EndStep runs
 * that scene after the leaving animation.
 */
#include "game/panels/CSubSceneReallyExit.h"

#include "engine/core/CKEngine.h"
#include "game/shared/GameGlobals.h"
#include "game/shared/SceneExchange.h"
#include "game/shared/SceneIds.h"

CSubSceneReallyExit SubSceneReallyExit;

CSubSceneReallyExit::CSubSceneReallyExit()
    : CSmallPanel(SubSceneIdQuitConfirm, 274, "ReallyExit") {}

// Writes the shared variables, not the panel's own fields, so a call made while the panel is open
// takes effect at the next opening.
void CSubSceneReallyExit::Setup(std::int32_t targetScene, bool fadeIn, bool fadeOutOnStay) {
    QuitConfirmTargetScene = targetScene;
    QuitConfirmFadeIn = fadeIn ? 1 : 0;
    QuitConfirmFadeOutOnStay = fadeOutOnStay ? 1 : 0;
}

void CSubSceneReallyExit::AddContents() {
    Frame().AddChild(&StayButton);
    Frame().AddChild(&QuitButton);
}

void CSubSceneReallyExit::Initialize() {
    CSmallPanel::Initialize();
    SetupButton(StayButton, 1);
    SetupButton(QuitButton, 2);
}

void CSubSceneReallyExit::OpenContents() {
    TargetScene = QuitConfirmTargetScene;
    FadeIn = QuitConfirmFadeIn;
    FadeOutOnStay = QuitConfirmFadeOutOnStay;
    // The quit button stands above the stay button.
    QuitButton.SetRect(KRect(50, 125, 480, 50));
    StayButton.SetRect(KRect(50, 175, 480, 50));
}

void CSubSceneReallyExit::OnButton(CKCBlinkButton* button) {
    if (button == &StayButton) {
        // A target of 0 means staying without a scene change: EndStep then runs nothing.
        Choice = TargetScene;
        StartLeave();
    } else if (button == &QuitButton) {
        Choice = SceneIdExit;
        StartLeave();
    } else {
        return;
    }
    PanelDisappearSound.Play();
}

int CSubSceneReallyExit::DimLeaving(std::int32_t c) const {
    // Quitting darkens whatever the flag says; staying clears the dim if FadeOutOnStay is set and
    // darkens otherwise.
    return Choice != SceneIdExit && FadeOutOnStay ? (130 - c) * 5 : (c - 80) * 5;
}

void CSubSceneReallyExit::EndStep() {
    if (Choice != 0) CKEngine::RunScene(Choice);
    NextAnswer = SubSceneIdClose;
}
