#pragma once
// A button of one picture and a caption that pulse together (fade out and back in) while
// the pointer rests on it. The pulse is a blink value 0..511 that climbs by 10 a frame;
// once the pointer leaves, the current fade-in finishes and the value rests at 0. Releasing
// it after a press that began on it calls the click callback.

#include <cstdint>
#include <functional>

#include "engine/base/Geometry.h"
#include "engine/base/Text.h"
#include "engine/ui/CKCButton.h"
#include "engine/ui/CKCLabel.h"
#include "engine/ui/CKComponent.h"

class CKFont;
class CKTexture;

class CKCBlinkButton : public CKComponent {
  public:
    using Callback = std::function<void(CKCBlinkButton*)>;

    void Initialize() override;
    void Free() override;
    void Update() override;
    void Render() override;
    bool Pause() override;
    bool Resume() override;
    void HandleEvent(CKEvent event) override;

    virtual void SetCaption(WStringView text, CKFont* font, float scale, std::int32_t align,
                            KColor color, std::int32_t outlineMode, KColor outlineColor,
                            float outlineOffset);
    // With `fit` the button takes the picture's size.
    virtual void SetImage(CKTexture* texture, bool fit);
    // Only from the disabled state.
    virtual void Enable();
    // A disabled blink button draws at half alpha and ignores the pointer altogether.
    virtual void Disable() { buttonState_ = ButtonDisabled; }
    virtual void Refresh();
    virtual void SetOnClick(Callback callback) { onClick_ = std::move(callback); }
    // Clicks it as the pointer would, when enabled.
    virtual void Click();
    virtual bool IsEnabled() { return buttonState_ != ButtonDisabled; }
    virtual float GetTextWidth() { return caption_.GetTextWidth(); }

    std::int32_t GetButtonState() const { return buttonState_; }
    std::int32_t GetBlink() const { return blink_; }
    bool IsHovered() const { return hovered_; }
    bool IsPressed() const { return pressed_; }
    CKCLabel& GetCaption() { return caption_; }

  private:
    bool pressed_ = false;
    bool hovered_ = false;
    std::int32_t buttonState_ = ButtonNormal;
    KColor captionColor_{0, 0, 0};
    std::int32_t outlineMode_ = OutlineNone;
    KColor outlineColor_{0, 0, 0};
    float outlineOffset_ = 0;
    CKTexture* image_ = nullptr;
    Callback onClick_;
    CKCLabel caption_;
    std::int32_t blink_ = 0;
};
