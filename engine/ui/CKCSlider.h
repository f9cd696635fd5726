#pragma once
// A horizontal slider: a track picture and a thumb picture showing an integer value in
// [minimum, maximum]. Pressing on the track jumps the value there and dragging moves it
// while the pointer stays over the slider; each change is reported to the change callback.
// The thumb fades between its normal and hover pictures as a button's looks do, by 10 a
// frame.

#include <cstdint>
#include <functional>

#include "engine/ui/CKCButton.h"
#include "engine/ui/CKCImage.h"
#include "engine/ui/CKComponent.h"

class CKTexture;

class CKCSlider : public CKComponent {
  public:
    using Callback = std::function<void(CKCSlider*, std::int32_t value)>;

    void Initialize() override;
    void Free() override;
    void Update() override;
    void Render() override;
    bool Pause() override;
    bool Resume() override;
    void HandleEvent(CKEvent event) override;

    // Thumb pictures for the disabled, normal, hover and dragging states. The slider takes
    // the track's size; the value is stored as given (not clamped). Call after Initialize.
    virtual void Setup(CKTexture* track, CKTexture* thumbDisabled, CKTexture* thumbNormal,
                       CKTexture* thumbHover, CKTexture* thumbDragging, std::int32_t minimum,
                       std::int32_t maximum, std::int32_t value);
    virtual void SetHighlightMode(std::int32_t mode) { highlightMode_ = mode; }
    // No clamping, no callback.
    virtual void SetValue(std::int32_t value) { value_ = value; }
    // Only from the disabled state.
    virtual void Enable();
    virtual void Disable() { sliderState_ = ButtonDisabled; }
    virtual void SetOnChange(Callback callback) { onChange_ = std::move(callback); }

    // The name other code knows the highlight mode by.
    void SetUserValue(std::int32_t mode) { SetHighlightMode(mode); }
    // Sets the value under the thumb's centre at (x, y), local to the slider; calls back
    // when it changed.
    void SetValueFromPointer(float x, float y);

    std::int32_t GetValue() const { return value_; }
    std::int32_t GetMinimum() const { return minimum_; }
    std::int32_t GetMaximum() const { return maximum_; }
    float GetStep() const { return step_; }
    std::int32_t GetSliderState() const { return sliderState_; }
    std::int32_t GetFade() const { return fade_; }
    bool IsHovered() const { return hovered_; }
    bool IsPressed() const { return pressed_; }

  private:
    CKTexture* trackTexture_ = nullptr;
    CKTexture* thumbTextures_[4] = {nullptr, nullptr, nullptr, nullptr};
    CKCImage track_;
    CKCImage thumbs_[4];
    float step_ = 0;
    std::int32_t minimum_ = 0;
    std::int32_t maximum_ = 10;
    std::int32_t value_ = 0;
    std::int32_t fade_ = 0;
    bool hovered_ = false;
    bool pressed_ = false;
    std::int32_t highlightMode_ = HighlightCrossFade;
    std::int32_t sliderState_ = ButtonNormal;
    Callback onChange_;
};
