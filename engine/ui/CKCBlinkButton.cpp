/*
 * Runs a pulsing button. Pointer events set the hover and press flags and the button state, Update
 * moves the blink value along according to the hover flag, and Render turns state and blink value
 * into one alpha shared by picture and caption. Text colour and outline are kept in the button and
 * handed to the caption label on drawing, so a change shows at the next Render. Initialize empties
 * the caption, so SetCaption has to come after it.
 */
#include "engine/ui/CKCBlinkButton.h"

#include "engine/input/MouseState.h"
#include "engine/media/CKTexture.h"

void CKCBlinkButton::Initialize() {
    InitializeBase();
    caption_.InitializeAndSetup(nullptr, 0, 255, KColor{0, 0, 0}, AlignCenter, u"");
    caption_.SetRect(GetRect());
    caption_.SetVisible(IsVisible());
    pressed_ = false;
    hovered_ = false;
    blink_ = 0;
    // A disabled button stays disabled through a new Initialize; Enable or Refresh brings it back.
    if (buttonState_ != ButtonDisabled) buttonState_ = ButtonNormal;
}

void CKCBlinkButton::Free() {
    if (GetState() != ComponentInitialized) Pause();
    if (IsOpen()) Close();
    SetState(ComponentNotInitialized);
    caption_.Free();
}

bool CKCBlinkButton::Pause() {
    if (!PauseBase()) return false;
    caption_.Pause();
    return true;
}

bool CKCBlinkButton::Resume() {
    if (!ResumeBase()) return false;
    caption_.Resume();
    return true;
}

void CKCBlinkButton::Update() {
    // A press released away from the button is over (see CKCButton::Update).
    if (pressed_ && !hovered_ && !MouseButtons[MouseLeft]) pressed_ = false;
    if (buttonState_ == ButtonDisabled) return;
    if (blink_ != 0 || hovered_) blink_ += 10;
    // A fade-out in progress turns into the matching point of the fade-in.
    if (!hovered_ && blink_ < 256) blink_ = 512 - blink_;
    // Under the pointer the pulse wraps and keeps its remainder: 510 becomes 520, then 8. Without
    // the pointer it ends at 0. A resting button passes here too, since the line above turns its 0
    // into 512.
    if (blink_ >= 512) blink_ = hovered_ ? blink_ - 512 : 0;
}

void CKCBlinkButton::Render() {
    if (!IsVisible()) return;
    caption_.SetRect(GetRect());
    caption_.SetOutline(outlineMode_, outlineColor_, outlineOffset_);
    caption_.SetColor(captionColor_);
    const int a = GetAlpha();
    switch (buttonState_) {
        case ButtonDisabled:
            caption_.SetAlpha(static_cast<std::uint8_t>(a * 127 / 255));
            break;
        case ButtonPressed:
            caption_.SetAlpha(static_cast<std::uint8_t>(a));
            break;
        case ButtonNormal:
        case ButtonHover:
            // Blink 0 is full alpha, 255 and 256 are invisible, 511 is full again. If the pointer
            // leaves and the value reaches 110 (alpha 145 of 255), Update moves it to 402 (alpha
            // 146), so no jump is seen.
            caption_.SetAlpha(static_cast<std::uint8_t>(blink_ > 255 ? (blink_ - 256) * a / 255
                                                                     : (255 - blink_) * a / 255));
            break;
        default:
            break;
    }
    if (image_ != nullptr) {
        TextureDrawParams params;
        params.x = GetX();
        params.y = GetY();
        params.width = GetWidth();
        params.height = GetHeight();
        params.sourceRect = KRect(0, 0, image_->GetImageWidthF(), image_->GetImageHeightF());
        // Uses the alpha just given to the caption, so the switch has to run first. Drawing the
        // picture before the caption keeps the text on top.
        CKTexture::Draw(params, caption_.GetAlpha(), image_);
    }
    caption_.Render();
}

void CKCBlinkButton::HandleEvent(CKEvent event) {
    if (buttonState_ == ButtonDisabled) return;
    switch (event.type) {
        case EventMouseDown:
            if (hovered_) {
                blink_ = 0;
                pressed_ = true;
                buttonState_ = ButtonPressed;
            }
            break;
        case EventMouseUp:
            if (pressed_ && hovered_ && onClick_) onClick_(this);
            pressed_ = false;
            buttonState_ = hovered_ ? ButtonHover : ButtonNormal;
            break;
        case EventMouseIn:
            // Coming back with the left button up means the earlier press has ended, so it must
            // not lead to a click.
            if (!event.left) pressed_ = false;
            hovered_ = true;
            buttonState_ = pressed_ ? ButtonPressed : ButtonHover;
            break;
        case EventMouseOut:
            buttonState_ = ButtonNormal;
            hovered_ = false;
            break;
        default:
            break;
    }
}

void CKCBlinkButton::SetCaption(WStringView text, CKFont* font, float scale, std::int32_t align,
                                KColor color, std::int32_t outlineMode, KColor outlineColor,
                                float outlineOffset) {
    caption_.SetAlign(align);
    caption_.SetFont(font);
    caption_.SetScale(scale);
    caption_.SetText(text);
    captionColor_ = color;
    outlineMode_ = outlineMode;
    outlineColor_ = outlineColor;
    outlineOffset_ = outlineOffset;
}

void CKCBlinkButton::SetImage(CKTexture* texture, bool fit) {
    image_ = texture;
    if (fit && texture != nullptr) SetSize(texture->GetImageWidthF(), texture->GetImageHeightF());
}

void CKCBlinkButton::Enable() {
    if (buttonState_ != ButtonDisabled) return;
    if (hovered_) {
        // 255 is the faded-out end, so in the hover state the button fades in from nothing: the
        // next Update gives 265, which is alpha 9 of 255.
        blink_ = 255;
        buttonState_ = pressed_ ? ButtonPressed : ButtonHover;
    } else {
        buttonState_ = ButtonNormal;
        blink_ = 0;
    }
}

// Sets the state without looking at the old one, so a disabled button becomes enabled.
void CKCBlinkButton::Refresh() {
    hovered_ = HitTestMouse();
    blink_ = 0;
    pressed_ = false;
    buttonState_ = hovered_ ? ButtonHover : ButtonNormal;
}

// Needs neither hover nor an earlier press, and leaves pressed_ as it was.
void CKCBlinkButton::Click() {
    if (buttonState_ == ButtonDisabled) return;
    blink_ = 0;
    if (onClick_) onClick_(this);
    buttonState_ = hovered_ ? ButtonHover : ButtonNormal;
}
