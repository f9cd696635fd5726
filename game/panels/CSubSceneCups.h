#pragma once
// Sub-scene 5, the cups: the popup that announces a cup just won (CupToShow = the cup),
// then the gallery with it; or the gallery alone (CupToShow = -1), opened over the main
// menu or the levels map, which keep running underneath. A won cup pressed in the gallery
// shows its large animated view.

#include <cstdint>
#include <functional>

#include "engine/core/CKScene.h"
#include "engine/data/CKResourceFile.h"
#include "engine/input/CKEvent.h"
#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "engine/ui/CKCButton.h"
#include "engine/ui/CKCFrame.h"
#include "engine/ui/CKCImage.h"
#include "engine/ui/CKCLabel.h"
#include "game/shared/SceneIds.h"

inline constexpr int CupCount = 12;
inline constexpr int CupBigFrames = 32;
// The main pack's sub-file of cup 0's large pictures; cup k has the one k after it.
inline constexpr int CupBigSubFile = 7;

// The counter's ranges are the states.
inline constexpr std::int32_t CupsPopupOut = 500;
inline constexpr std::int32_t CupsLeaving = 1000;
inline constexpr std::int32_t CupsBigView = 2000;
inline constexpr std::int32_t CupsBigClosing = 2500;

class CSubSceneCups : public CKScene {
  public:
    void Initialize() override;
    void Open() override;
    void Close() override;
    void Update() override;
    void Render() override;
    void HandleEvent(CKEvent event) override;
    int GetId() override { return SubSceneIdCups; }
    int GetNextScene() override { return answer_; }

    // Fades the panel out and closes it.
    void StartLeave() { counter_ = CupsLeaving; }
    // Shows cup k's large pictures in the big image; k outside the cups does nothing.
    void LoadBigCup(std::int32_t k);

    // The scene underneath, as the program wires it: the menu (3) or the levels map (5).
    std::function<void(int scene)> SceneBelowUpdate;
    std::function<void(CKEvent event)> MenuHandleEvent;
    std::function<CKCImage*(int scene)> SceneBelowPointer;
    std::function<void()> SlideInMapPanel;

    std::int32_t Counter() const { return counter_; }
    std::int32_t BigCup() const { return bigCup_; }
    CKCFrame& Gallery() { return gallery_; }
    CKCFrame& InfoBox() { return infoBox_; }
    CKCImage& SmallCup(int k) { return smallCups_[k]; }
    CKCImage& BigImage() { return bigImage_; }
    CKCButton& CloseButton() { return closeButton_; }
    CKCLabel& TitleLabel() { return titleLabel_; }
    CKCLabel& LineLabel(int i) { return lineLabels_[i]; }

  private:
    // Wraps the text into the four lines; returns the line count.
    int WrapText(WStringView text);
    void LayoutBox(float height);
    // The first cup whose small rectangle holds (x, y), or -1.
    int CupAt(float x, float y);
    // Puts the big image and the box below it, together centred on the screen.
    void PlaceBigCup(float boxHeight);
    void OnClose();

    CKTexture blackTexture_, backgroundTexture_, smallTextures_[CupCount], frameTextures_[9],
        closeTextures_[3], bigTextures_[CupBigFrames];
    CKCImage dimImage_;
    CKCFrame gallery_;
    CKCImage background_;
    CKCImage smallCups_[CupCount];
    CKCButton closeButton_;
    CKCImage bigImage_;
    CKCFrame infoBox_;
    CKCImage framePieces_[9];
    CKCLabel titleLabel_;
    CKCLabel lineLabels_[4];
    CKCLabel promptLabel_;
    CKSound wonSound_;
    std::int32_t bigCup_ = -1;
    std::int32_t answer_ = 0;
    std::int32_t counter_ = 0;
    bool popupReady_ = false;
    std::int32_t loadedBig_ = -1;
    CKResourceFile* packs_[CupCount] = {};
};

extern CSubSceneCups SubSceneCups;
