#pragma once
// The frame shared by the small modal panels (pause, need-shop notice, exit and quit
// confirmations): a dim over the frozen scene, a parchment strip that unrolls from its
// middle, contents that fade in, a wait for a choice, and the same way back before the
// panel acts. One counter drives it all: 0 at Open, 1..30 appearing, 31 idle, 100..130
// leaving, 131 acting. Each panel adds its contents, its dim rules and its end step.

#include <cstdint>

#include "engine/core/CKScene.h"
#include "engine/input/CKEvent.h"
#include "engine/media/CKTexture.h"
#include "engine/ui/CKCBlinkButton.h"
#include "engine/ui/CKCFrame.h"
#include "engine/ui/CKCImage.h"
#include "engine/ui/CKCLabel.h"

inline constexpr std::int32_t PanelIdle = 31;
inline constexpr std::int32_t PanelLeaving = 100;
inline constexpr std::int32_t PanelActing = 131;
inline constexpr std::int32_t KeyCodeEscape = 27;

class CSmallPanel : public CKScene {
  public:
    // `height`: 274, or 374 for the pause panel; `section`: where the texts come from.
    CSmallPanel(int id, std::int32_t height, const char* section);

    void Initialize() override;
    void Open() override;
    void Update() override;
    void HandleEvent(CKEvent event) override;
    int GetId() override { return id_; }
    int GetNextScene() override { return NextAnswer; }

    // A button of the panel was clicked.
    virtual void OnButton(CKCBlinkButton* button) = 0;

    std::int32_t PanelCounter = 0;
    std::int32_t NextAnswer = 0;
    std::int32_t Choice = 0;
    std::int32_t TargetScene = 0;

    // The frame's place on screen: ((ScreenWidth - 580) / 2, (ScreenHeight - H) / 2).
    float FrameX() const;
    float FrameY() const;
    std::int32_t FrameHeight() const { return height_; }

    CKCImage& Dim() { return dimImage_; }
    CKCImage& Top() { return topImage_; }
    CKCImage& Middle() { return middleImage_; }
    CKCImage& Bottom() { return bottomImage_; }
    CKCFrame& Frame() { return panelFrame_; }
    CKCImage& Cursor() { return cursorImage_; }
    CKCLabel& Title() { return titleLabel_; }

  protected:
    // The panel's own children of the frame, after the two lines and the title.
    virtual void AddContents() = 0;
    // Texts, rectangles and visibility of the contents at Open.
    virtual void OpenContents() = 0;
    // The dim's alpha at Open; the dim while appearing (c <= 25) and while leaving
    // (106..130); a negative answer leaves the dim as it is.
    virtual std::uint8_t DimAtOpen() const { return 0; }
    virtual int DimAppearing(std::int32_t c) const { return 5 * c; }
    virtual int DimLeaving(std::int32_t c) const = 0;
    virtual bool PlaysAppearSound() const { return true; }
    // The choice Escape, a right press or a left press outside the frame makes; null
    // when the panel has no such shortcuts beyond its own.
    virtual CKCBlinkButton* DefaultButton() { return nullptr; }
    // What the panel does once the leave is over (c = 131).
    virtual void EndStep() = 0;
    // After the animation of every frame up to c = 130.
    virtual void AfterAnimation() {}

    // Caption, font and callback of a panel button.
    void SetupButton(CKCBlinkButton& button, std::int32_t textId);
    // A choice: the counter goes back to the start of the leave.
    void StartLeave() { PanelCounter = PanelLeaving; }
    const char* Section() const { return section_; }

  private:
    void LayoutStrips(std::int32_t c);

    int id_;
    std::int32_t height_;
    const char* section_;
    CKTexture blackTexture_, topTexture_, middleTexture_, bottomTexture_, lineTexture_,
        arrowTexture_;
    CKCImage dimImage_, topImage_, middleImage_, bottomImage_;
    CKCFrame panelFrame_;
    CKCImage lineImages_[2];
    CKCLabel titleLabel_;
    CKCImage cursorImage_;
};

// Shared looks of the small panels' texts.
void SetupPanelButtonCaption(CKCBlinkButton& button, WStringView text, float scale, float outline);
