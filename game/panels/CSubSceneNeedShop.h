#pragma once
// The need-shop notice (sub-scene 2): the level clicked on the map lacks upgrades; stay on
// the map or go to the shop. The map keeps running under it: the program connects the
// map's Update to SceneBelowUpdate.

#include <functional>

#include "game/panels/CSmallPanel.h"

class CSubSceneNeedShop : public CSmallPanel {
  public:
    CSubSceneNeedShop();
    void Initialize() override;
    void HandleEvent(CKEvent event) override;
    void OnButton(CKCBlinkButton* button) override;

    CKCLabel NoticeLines[3];
    CKCBlinkButton StayButton, ShopButton;
    // Run after the panel's own animation in every frame but the one of its end step.
    std::function<void()> SceneBelowUpdate;

  protected:
    void AddContents() override;
    void OpenContents() override;
    int DimLeaving(std::int32_t c) const override;
    void EndStep() override;
    void AfterAnimation() override;
};

extern CSubSceneNeedShop SubSceneNeedShop;
