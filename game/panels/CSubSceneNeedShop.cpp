/*
 * Fills a small panel with a three-line notice and two buttons, and carries the answer through to
 * the panel's end. A button or Escape records it in Choice and starts the leaving animation.
 * DimLeaving then reads Choice to pick the dim's direction, and EndStep to decide whether a scene
 * is run.
 */
#include "game/panels/CSubSceneNeedShop.h"

#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "game/shared/GameGlobals.h"
#include "game/shared/SceneIds.h"

CSubSceneNeedShop SubSceneNeedShop;

CSubSceneNeedShop::CSubSceneNeedShop() : CSmallPanel(SubSceneIdNeedShop, 274, "NeedShop") {}

void CSubSceneNeedShop::AddContents() {
    for (CKCLabel& line : NoticeLines)
        Frame().AddChild(&line);
    Frame().AddChild(&StayButton);
    Frame().AddChild(&ShopButton);
}

void CSubSceneNeedShop::Initialize() {
    CSmallPanel::Initialize();
    for (int i = 0; i < 3; ++i) {
        NoticeLines[i].Setup(&GameFont, 0.45f, 255, KColor{255, 255, 255}, AlignCenter,
                             CKXMLConfig::GetTranslation(Section(), i + 1));
    }
    SetupButton(StayButton, 5);
    SetupButton(ShopButton, 4);
}

void CSubSceneNeedShop::OpenContents() {
    // Rows 35 high start at y = 95, 130 and 165, so the last ends at 200, above the buttons at
    // 212.
    for (int i = 0; i < 3; ++i)
        NoticeLines[i].SetRect(KRect(10, 95 + 35.0f * static_cast<float>(i), 560, 35));
    StayButton.SetRect(KRect(1, 212, 280, 50));
    ShopButton.SetRect(KRect(290, 212, 280, 50));
}

void CSubSceneNeedShop::HandleEvent(CKEvent event) {
    // Escape alone, and silently: the right button and clicks beside the panel do nothing.
    if (event.type == EventKeyPress && event.KeyCode() == KeyCodeEscape) {
        Choice = SubSceneIdClose;
        StartLeave();
    }
    CKScene::HandleEvent(event);
}

void CSubSceneNeedShop::OnButton(CKCBlinkButton* button) {
    if (button == &StayButton) {
        Choice = SubSceneIdClose;
    } else if (button == &ShopButton) {
        Choice = SceneIdShop;
    } else {
        return;
    }
    StartLeave();
    PanelDisappearSound.Play();
}

int CSubSceneNeedShop::DimLeaving(std::int32_t c) const {
    // Both ramps give 125 at c = 105; by c = 130 staying has cleared the dim to 0, while leaving
    // for the shop has raised it to 250.
    return Choice == SubSceneIdClose ? (130 - c) * 5 : (c - 80) * 5;
}

void CSubSceneNeedShop::AfterAnimation() {
    // Calling an empty std::function throws, so an unconnected one is skipped.
    if (SceneBelowUpdate) SceneBelowUpdate();
}

void CSubSceneNeedShop::EndStep() {
    if (Choice != SubSceneIdClose) CKEngine::RunScene(Choice);
    NextAnswer = SubSceneIdClose;
}
