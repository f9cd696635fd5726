#pragma once
// The frame the shop's two windows (the upgrade purchase and the start of a dragon lesson)
// share: a dim over the screen, a 960 x 600 frame whose big strip unfolds from its middle,
// an underlined title and the arrow pointer. The window keeps its own contents, states and
// choices; this holds the parts and the steps that are the same in both.

#include <cstdint>

#include "engine/base/Text.h"
#include "engine/core/CKScene.h"
#include "engine/media/CKTexture.h"
#include "engine/ui/CKCBlinkButton.h"
#include "engine/ui/CKCFrame.h"
#include "engine/ui/CKCImage.h"
#include "engine/ui/CKCLabel.h"

class ShopWindowFrame {
  public:
    static constexpr float kWidth = 960;
    static constexpr float kHeight = 600;
    static constexpr std::uint32_t kUnfoldFrames = 35;
    static constexpr std::uint32_t kContentsFadeFrames = 10;

    // The dim, the frame and the pointer into the scene; the strips, the title and its line
    // as the frame's first children. The window's contents follow them in the frame.
    void Attach(CKScene& scene);
    // The frame's pictures, the pointer's and the title's looks.
    void LoadArt();
    // At the window's Open: the title and its line, the pointer hidden at the mouse, the dim
    // clear over the screen, the frame centred and the strip folded and clear.
    void Open(const WString& title);
    // The pointer drawn by the game while the window is shown and the mouse is in the
    // screen; the system's while shown without a drawn pointer.
    void UpdatePointer(bool shown);
    // One frame of the opening: the dim and the strip appear and the strip unfolds. True
    // once it is over.
    bool StepUnfold(std::uint32_t t);
    // One frame of the closing: the strip folds back and clears. True once it is over.
    bool StepFold(std::uint32_t t);
    // The strip at `unfold` steps of 8 pixels each way from the middle.
    void PlacePanel(int unfold);
    void SetStripsAlpha(std::uint8_t alpha);

    CKCImage dimming;
    CKCFrame frame;
    CKCImage cursor;
    CKCImage top, middle, bottom;
    CKCLabel title;
    CKCImage titleLine;

  private:
    CKTexture blackTexture_, lineTexture_, topTexture_, middleTexture_, bottomTexture_;
    CKTexture arrowTexture_;
};

// The looks of the shop windows' texts: the game font, white with a black outline.
void StyleWindowLabel(CKCLabel& label, float scale, std::int32_t align);
// A window button: its caption from `section` and its click passed on.
void SetupWindowButton(CKCBlinkButton& button, const char* section, int text,
                       CKCBlinkButton::Callback onClick);
