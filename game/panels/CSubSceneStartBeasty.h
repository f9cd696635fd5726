#pragma once
// The panel before a dragon lesson (panel 9): the dragon's animated picture, the additions
// it has learned and those still to learn, the lesson's price against the money owned, and
// a start and a cancel button. Start pays at once; once the panel has folded away it saves
// and runs the lesson. Cancel only folds it away. Only the two buttons close it.

#include <array>
#include <cstdint>

#include "engine/core/CKScene.h"
#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "engine/ui/CKCBlinkButton.h"
#include "engine/ui/CKCFrame.h"
#include "engine/ui/CKCImage.h"
#include "engine/ui/CKCLabel.h"
#include "game/panels/ShopWindowFrame.h"
#include "game/rules/TeachBeastyRules.h"
#include "game/shared/SceneIds.h"

constexpr int kLessonDragonFrames = 50;
constexpr int kLessonRunnerFrames = 16;

enum LessonStartState : std::int32_t {
    LessonStartOpening = 0,
    LessonStartFadingIn = 1,
    LessonStartShown = 2,
    LessonStartFadingOut = 3,
    LessonStartClosing = 4,
};

class CSubSceneStartBeasty : public CKScene {
  public:
    CSubSceneStartBeasty();
    ~CSubSceneStartBeasty() override;

    void Initialize() override;
    void Open() override;
    void Close() override;
    void Update() override;
    int GetId() override { return SubSceneIdStartBeasty; }
    int GetNextScene() override { return nextSceneId_; }

    void OnButton(CKCBlinkButton* button);

    std::int32_t GetPanelState() const { return panelState_; }
    const lesson::LessonOffer& GetOffer() const { return offer_; }
    bool GetLessonBought() const { return lessonBought_ != 0; }
    CKCBlinkButton& GetStartButton() { return startButton_; }
    CKCBlinkButton& GetCancelButton() { return cancelButton_; }
    CKCLabel& GetPriceLine() { return priceLine_; }
    CKCImage& GetAdditionIcon(int i) { return icons_[static_cast<std::size_t>(i)]; }
    CKCImage& GetDimming() { return window_.dimming; }
    CKCFrame& GetFrame() { return window_.frame; }

  private:
    void SetContentsAlpha(std::uint8_t alpha);

    ShopWindowFrame window_;
    CKCImage dragonImage_, runnerImage_, border_;
    CKCLabel priceCaption_, priceLine_, learnedCaption_, toLearnCaption_;
    std::array<CKCImage, lesson::kAdditionCount> icons_;
    CKCBlinkButton startButton_, cancelButton_;

    CKTexture borderTexture_;
    std::array<CKTexture, kLessonDragonFrames> dragonFrames_;
    std::array<CKTexture, kLessonRunnerFrames> runnerFrames_;
    std::array<CKTexture, lesson::kAdditionCount> iconTextures_;
    CKSound lessonSound_;

    lesson::LessonOffer offer_;
    std::int32_t nextSceneId_ = 0;
    std::uint32_t animCounter_ = 0;
    std::int32_t panelState_ = LessonStartOpening;
    std::uint8_t lessonBought_ = 0;
};

extern CSubSceneStartBeasty SubSceneStartBeasty;
