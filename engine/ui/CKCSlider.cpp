/*
 * Runs a slider as a small state machine over one track image and four thumb images. Pointer
 * events set hovered_, pressed_ and sliderState_; Update turns the hover flag into a fade level;
 * Render picks and blends the thumb pictures from the state and the fade. The value moves two
 * ways: pointer positions go through SetValueFromPointer, which clamps and reports, while Setup
 * stores what it is given. Setup also fixes step_, the distance the thumb travels per unit of
 * value, so it has to run again when the pictures or the range change.
 */
#include "engine/ui/CKCSlider.h"

#include <cmath>

#include "engine/input/MouseState.h"
#include "engine/media/CKTexture.h"

void CKCSlider::Initialize() {
    InitializeBase();
    for (CKCImage* image : {&track_, &thumbs_[0], &thumbs_[1], &thumbs_[2], &thumbs_[3]}) {
        image->Initialize();
        image->SetPosition(GetX(), GetY());
        image->Show();
    }
    hovered_ = false;
    pressed_ = false;
    fade_ = 0;
    // A disabled slider stays disabled through a new initialise; Enable is what leaves that state.
    if (sliderState_ != ButtonDisabled) sliderState_ = ButtonNormal;
}

void CKCSlider::Free() {
    // Pause goes first because it passes the images through their own pause while the state still
    // allows it; once the state is 0 PauseBase would refuse.
    if (GetState() != ComponentInitialized) Pause();
    if (IsOpen()) Close();
    SetState(ComponentNotInitialized);
    track_.Free();
    for (CKCImage& thumb : thumbs_)
        thumb.Free();
}

bool CKCSlider::Pause() {
    // The images follow only when the base step accepts, so a refused pause leaves them untouched.
    if (!PauseBase()) return false;
    track_.Pause();
    for (CKCImage& thumb : thumbs_)
        thumb.Pause();
    return true;
}

bool CKCSlider::Resume() {
    if (!ResumeBase()) return false;
    track_.Resume();
    for (CKCImage& thumb : thumbs_)
        thumb.Resume();
    return true;
}

void CKCSlider::Setup(CKTexture* track, CKTexture* thumbDisabled, CKTexture* thumbNormal,
                      CKTexture* thumbHover, CKTexture* thumbDragging, std::int32_t minimum,
                      std::int32_t maximum, std::int32_t value) {
    minimum_ = minimum;
    maximum_ = maximum;
    value_ = value;
    trackTexture_ = track;
    track_.SetTexture(track);
    // Render indexes thumbs_ with sliderState_, so this order has to match the button state
    // constants.
    CKTexture* thumbs[4] = {thumbDisabled, thumbNormal, thumbHover, thumbDragging};
    for (int i = 0; i < 4; ++i) {
        thumbTextures_[i] = thumbs[i];
        thumbs_[i].SetTexture(thumbs[i]);
    }
    if (track != nullptr) {
        const KSize size(track->GetImageWidthF(), track->GetImageHeightF());
        SetSize(size.w, size.h);
    }
    // The travel is the track's width less one thumb, so that at the maximum the thumb still ends
    // inside the track. With a track 210 wide, a thumb 10 wide and a range of 0 to 10, step_ is 20
    // and the value 3 puts the thumb 60 right of the slider's x.
    const float thumbWidth = thumbDisabled != nullptr ? thumbDisabled->GetImageWidthF() : 0;
    // An empty range has no travel: the thumb stays at the start instead of at infinity.
    step_ = maximum > minimum
                ? (track_.GetWidth() - thumbWidth) / static_cast<float>(maximum - minimum)
                : 0;
}

void CKCSlider::Update() {
    // A drag released away from the slider is over (see CKCButton::Update).
    if (pressed_ && !hovered_ && !MouseButtons[MouseLeft]) pressed_ = false;
    if (sliderState_ == ButtonDisabled) return;
    if (hovered_) {
        // The tests before the addition and subtraction keep the fade within 0..255. From 0 it
        // reaches 250 after 25 frames and 255 on the 26th; the way down from 255 passes 5 and also
        // takes 26.
        fade_ = fade_ > 244 ? 255 : fade_ + 10;
    } else {
        fade_ = fade_ <= 10 ? 0 : fade_ - 10;
    }
}

void CKCSlider::Render() {
    if (!IsVisible()) return;
    const int a = GetAlpha();
    track_.SetPosition(GetX(), GetY());
    track_.SetAlpha(static_cast<std::uint8_t>(a));
    track_.Render();
    // Also guards the thumbs_ index below; with any other state just the track is drawn.
    if (sliderState_ < ButtonDisabled || sliderState_ > ButtonPressed) return;

    const float thumbX = GetX() + static_cast<float>(value_ - minimum_) * step_;
    const float thumbY = GetY();
    if (sliderState_ == ButtonNormal || sliderState_ == ButtonHover) {
        CKCImage& normal = thumbs_[ButtonNormal];
        CKCImage& hover = thumbs_[ButtonHover];
        normal.SetPosition(thumbX, thumbY);
        hover.SetPosition(thumbX, thumbY);
        const int f = fade_;
        switch (highlightMode_) {
            case HighlightCrossFade:
                // Worked in int, so the product cannot overflow a byte before the division. With
                // alpha 200 and fade 51 the normal picture gets 160 and the hover picture 40.
                normal.SetAlpha(static_cast<std::uint8_t>(a * (255 - f) / 255));
                hover.SetAlpha(static_cast<std::uint8_t>(a * f / 255));
                break;
            case HighlightHoverOver:
                normal.SetAlpha(static_cast<std::uint8_t>(a));
                hover.SetAlpha(static_cast<std::uint8_t>(a * f / 255));
                break;
            case HighlightNormalOver:
                hover.SetAlpha(static_cast<std::uint8_t>(a));
                normal.SetAlpha(static_cast<std::uint8_t>(a * (255 - f) / 255));
                break;
            default:
                break;
        }
        normal.Render();
        hover.Render();
    } else {
        CKCImage& thumb = thumbs_[sliderState_];
        thumb.SetPosition(thumbX, thumbY);
        thumb.SetAlpha(static_cast<std::uint8_t>(a));
        thumb.Render();
    }
}

// Divides the thumb centre's travel into as many equal parts as there are values. With a width of
// 210, a thumb of 10 and a range of 0 to 10, x = 105 gives 100 / 200 * 11 = 5.5, so the value is
// 5. At x = 205 the result is 11, which the clamp brings down to 10. A y outside the height leaves
// the value alone.
void CKCSlider::SetValueFromPointer(float x, float y) {
    if (trackTexture_ == nullptr || trackTexture_->GetImageWidth() == 0) return;
    const std::int32_t old = value_;
    if (0 <= y && y < GetHeight()) {
        const float thumbWidth = thumbs_[ButtonNormal].GetWidth();
        const float span = static_cast<float>(static_cast<double>(maximum_) - minimum_ + 1);
        double share = std::trunc((x - thumbWidth * 0.5f) / (GetWidth() - thumbWidth) * span);
        // Clamp before converting: a track no wider than the thumb divides by zero, and
        // an out-of-range float has no integer value.
        const double highest = static_cast<double>(maximum_) - minimum_;
        if (!(share >= 0)) share = 0;  // also NaN
        if (share > highest) share = highest;
        value_ = static_cast<std::int32_t>(minimum_ + share);
        // Matters for a reversed range: with minimum 5 and maximum 3 the clamp above yields 3, and
        // this lifts it back to 5.
        if (value_ < minimum_) value_ = minimum_;
    }
    // Called last, so a callback that asks the slider for its value gets the new one.
    if (value_ != old && onChange_) onChange_(this, value_);
}

void CKCSlider::HandleEvent(CKEvent event) {
    if (sliderState_ == ButtonDisabled) return;
    switch (event.type) {
        case EventMouseMove:
            if (pressed_ && hovered_) SetValueFromPointer(event.x, event.y);
            break;
        case EventMouseDown:
            if (hovered_) {
                // Full fade at once, so that the hover picture shows completely when the press
                // ends over the slider.
                fade_ = 255;
                pressed_ = true;
                sliderState_ = ButtonPressed;
                SetValueFromPointer(event.x, event.y);
            }
            break;
        case EventMouseUp:
            pressed_ = false;
            sliderState_ = hovered_ ? ButtonHover : ButtonNormal;
            break;
        case EventMouseIn:
            // The button came up while the pointer was elsewhere, so the drag must not resume.
            if (!event.left) pressed_ = false;
            hovered_ = true;
            sliderState_ = pressed_ ? ButtonPressed : ButtonHover;
            break;
        case EventMouseOut:
            // The drag survives: coming back with the button held resumes it.
            sliderState_ = ButtonNormal;
            hovered_ = false;
            break;
        default:
            break;
    }
}

void CKCSlider::Enable() {
    if (sliderState_ != ButtonDisabled) return;
    if (hovered_) {
        fade_ = 255;
        sliderState_ = pressed_ ? ButtonPressed : ButtonHover;
    } else {
        sliderState_ = ButtonNormal;
        fade_ = 0;
    }
}
