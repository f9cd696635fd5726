/*
 * Asks whether to go back, leave for the levels map or quit, and acts on the choice in two steps.
 * OnButton records the target scene and starts the leaving; EndStep then runs the target, if there
 * is one, and hands out the answer. The profile is restored at the press itself.
 */
#include "game/panels/CSubSceneConfirmExit.h"

#include "engine/core/CKEngine.h"
#include "game/save/CStorage.h"
#include "game/shared/GameGlobals.h"
#include "game/shared/SceneIds.h"

CSubSceneConfirmExit SubSceneConfirmExit;

void RestoreSavedProfileKeepingCups() {
    CStorage::LoadProfile(false);
    CStorage::SaveProfile();
}

CSubSceneConfirmExit::CSubSceneConfirmExit()
    : CSmallPanel(SubSceneIdExitConfirm, 274, "ConfirmExit") {}

void CSubSceneConfirmExit::AddContents() {
    Frame().AddChild(&BackButton);
    Frame().AddChild(&ExitToMapButton);
    Frame().AddChild(&QuitButton);
}

void CSubSceneConfirmExit::Initialize() {
    CSmallPanel::Initialize();
    SetupButton(BackButton, 1);
    SetupButton(ExitToMapButton, 2);
    SetupButton(QuitButton, 3);
}

void CSubSceneConfirmExit::OpenContents() {
    // A target left from an earlier opening would make Back run that scene in EndStep.
    TargetScene = 0;
    BackButton.SetRect(KRect(50, 100, 480, 50));
    ExitToMapButton.SetRect(KRect(50, 150, 480, 50));
    QuitButton.SetRect(KRect(50, 200, 480, 50));
}

void CSubSceneConfirmExit::OnButton(CKCBlinkButton* button) {
    PanelDisappearSound.Play();
    if (button == &BackButton) {
        Choice = SubSceneIdClose;
        StartLeave();
    } else if (button == &ExitToMapButton) {
        TargetScene = SceneIdLevelsMap;
        Choice = SubSceneIdClose;
        StartLeave();
        RestoreSavedProfileKeepingCups();
    } else if (button == &QuitButton) {
        TargetScene = SceneIdExit;
        Choice = SubSceneIdClose;
        StartLeave();
        RestoreSavedProfileKeepingCups();
    }
}

// Both formulas give 125 at c = 105, the dim set at opening. At 130 going back has cleared to 0,
// while a way out has darkened to 250.
int CSubSceneConfirmExit::DimLeaving(std::int32_t c) const {
    return TargetScene == 0 ? (130 - c) * 5 : (c - 80) * 5;
}

void CSubSceneConfirmExit::EndStep() {
    if (TargetScene != 0) CKEngine::RunScene(TargetScene);
    NextAnswer = Choice;
}
