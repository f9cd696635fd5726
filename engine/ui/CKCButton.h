#pragma once
// A button with one look per state (disabled, normal, hover, pressed): a picture and the
// colours of its caption. Between normal and hover it fades by a highlight value that
// climbs by 20 a frame while the pointer is over it and falls by 20 otherwise; the highlight
// mode says how the two looks mix. Releasing it after a press that began on it calls the
// click callback. Any mouse button presses it.

#include <cstdint>
#include <functional>

#include "engine/base/Geometry.h"
#include "engine/base/Text.h"
#include "engine/ui/CKCImage.h"
#include "engine/ui/CKCLabel.h"
#include "engine/ui/CKComponent.h"

class CKFont;
class CKTexture;

enum ButtonState : std::int32_t {
    ButtonDisabled = 0,
    ButtonNormal = 1,
    ButtonHover = 2,
    ButtonPressed = 3,
};

// How a button or a slider mixes its normal and hover pictures by the highlight h.
enum HighlightMode : std::int32_t {
    HighlightCrossFade = 0,   // normal at 255 - h, hover at h
    HighlightHoverOver = 1,   // normal full, hover at h over it
    HighlightNormalOver = 2,  // hover full, normal at 255 - h over it
};

struct ButtonLook {
    CKTexture* texture = nullptr;
    KColor textColor{0, 0, 0};
    std::uint8_t alpha = 255;  // caption alpha factor
    std::int32_t outlineMode = OutlineNone;
    KColor outlineColor{0, 0, 0};
    float outlineOffset = 0;
};

class CKCButton : public CKComponent {
  public:
    using Callback = std::function<void(CKCButton*)>;

    void Initialize() override;
    void Free() override;
    void Update() override;
    void Render() override;
    bool Pause() override;
    bool Resume() override;
    void HandleEvent(CKEvent event) override;

    // A state outside 0..3 changes nothing; the state's picture takes the texture's size.
    virtual void SetStateLook(std::int32_t state, CKTexture* texture, KColor textColor,
                              std::uint8_t alpha, std::int32_t outlineMode, KColor outlineColor,
                              float outlineOffset);
    // The same look for all four states.
    virtual void SetLook(CKTexture* texture, KColor textColor, std::uint8_t alpha,
                         std::int32_t outlineMode, KColor outlineColor, float outlineOffset);
    virtual void SetHighlightMode(std::int32_t mode) { highlightMode_ = mode; }
    virtual void SetCaption(WStringView text, CKFont* font, float scale, std::int32_t align);
    // Only from the disabled state.
    virtual void Enable();
    virtual void Disable();
    virtual void EnableGrayscale() { greyscale_ = true; }
    virtual void DisableGrayscale() { greyscale_ = false; }
    // Hover from the pointer, no highlight, not pressed; enables a disabled button.
    virtual void Refresh();
    virtual void SetOnClick(Callback callback) { onClick_ = std::move(callback); }
    virtual bool IsEnabled() { return buttonState_ != ButtonDisabled; }

    // The name other code knows the highlight mode by.
    void SetUserValue(std::int32_t mode) { SetHighlightMode(mode); }
    // Relative to the button's top-left; all 0 means the whole rectangle. It only narrows
    // what the button reacts to: the parent still routes by the button's own rectangle.
    void SetHitRect(float x, float y, float w, float h);

    std::int32_t GetButtonState() const { return buttonState_; }
    std::int32_t GetHighlight() const { return highlight_; }
    bool IsHovered() const { return hovered_; }
    bool IsPressed() const { return pressed_; }
    CKCLabel& GetCaption() { return caption_; }
    // The picture of a state, 0..3.
    CKCImage& GetImage(int state) { return images_[state]; }

  private:
    bool HasHitRect() const;
    void DrawSingleLook(int state);
    void DrawMixedLooks();
    void DrawCaption(const ButtonLook& look, int alpha);

    std::int32_t buttonState_ = ButtonNormal;
    ButtonLook looks_[4];
    CKCImage images_[4];
    CKCLabel caption_;
    std::int32_t highlight_ = 0;
    bool hovered_ = false;
    bool pressed_ = false;
    std::int32_t highlightMode_ = HighlightCrossFade;
    Callback onClick_;
    float hitX_ = 0;
    float hitY_ = 0;
    float hitW_ = 0;
    float hitH_ = 0;
    bool greyscale_ = false;
};
