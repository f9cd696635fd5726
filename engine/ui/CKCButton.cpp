/*
 * Runs a button that blends between a normal and a hover look. HandleEvent narrows pointer events
 * to the hit rectangle, if one is set, and then updates hovered_, pressed_ and the state; Update
 * moves the highlight towards 255 or 0 from hovered_; Render draws one look for disabled and
 * pressed, or two mixed by the highlight. Four images hold the pictures, while a single caption
 * label is recoloured for each look just before it is drawn. Rectangles, alphas and grey flags are
 * pushed to these parts on drawing, so setters need only store them.
 */
#include "engine/ui/CKCButton.h"

#include "engine/input/MouseState.h"

void CKCButton::Initialize() {
    InitializeBase();
    for (CKCImage& image : images_) {
        image.Initialize();
        image.SetRect(GetRect());
        image.SetVisible(IsVisible());
    }
    // This drops the caption's font and text, so SetCaption has to come after Initialize.
    caption_.InitializeAndSetup(nullptr, 0, 255, KColor{0, 0, 0}, AlignCenter, u"");
    caption_.SetRect(GetRect());
    caption_.SetVisible(IsVisible());
    hovered_ = false;
    pressed_ = false;
    highlight_ = 0;
    greyscale_ = false;
    if (buttonState_ != ButtonDisabled) buttonState_ = ButtonNormal;
}

void CKCButton::Free() {
    if (GetState() != ComponentInitialized) Pause();
    if (IsOpen()) Close();
    SetState(ComponentNotInitialized);
    // Freeing an image detaches its texture, so the pictures have to be set again, for instance
    // with SetLook, before they show. The text colours and outlines in looks_ remain.
    for (CKCImage& image : images_)
        image.Free();
    caption_.Free();
}

bool CKCButton::Pause() {
    if (!PauseBase()) return false;
    for (CKCImage& image : images_)
        image.Pause();
    caption_.Pause();
    return true;
}

bool CKCButton::Resume() {
    if (!ResumeBase()) return false;
    for (CKCImage& image : images_)
        image.Resume();
    caption_.Resume();
    return true;
}

void CKCButton::Update() {
    // A press that was released away from the button is over: only a press that began on
    // the button and is still held may come back onto it and click.
    if (pressed_ && !hovered_ && !MouseButtons[MouseLeft]) pressed_ = false;
    if (buttonState_ == ButtonDisabled) return;
    if (hovered_) {
        // The limits stop the value from leaving 0..255. Climbing goes 0, 20, up to 240, then 255;
        // falling goes 255, 235, down to 15, then 0. Either way takes 13 updates.
        highlight_ = highlight_ > 234 ? 255 : highlight_ + 20;
    } else {
        highlight_ = highlight_ <= 20 ? 0 : highlight_ - 20;
    }
}

void CKCButton::Render() {
    if (!IsVisible()) return;
    switch (buttonState_) {
        case ButtonDisabled:
        case ButtonPressed:
            DrawSingleLook(buttonState_);
            break;
        case ButtonNormal:
        case ButtonHover:
            DrawMixedLooks();
            break;
        default:
            break;
    }
}

// Both captions of a mixed look come from the same label, so whatever differs between looks has to
// be set again before each drawing.
void CKCButton::DrawCaption(const ButtonLook& look, int alpha) {
    caption_.SetRect(GetRect());
    caption_.SetAlpha(static_cast<std::uint8_t>(alpha));
    caption_.SetOutline(look.outlineMode, look.outlineColor, look.outlineOffset);
    caption_.SetColor(look.textColor);
    caption_.Render();
}

void CKCButton::DrawSingleLook(int state) {
    CKCImage& image = images_[state];
    if (greyscale_) {
        image.EnableGrayscale();
        caption_.EnableGrayscale();
    } else {
        image.DisableGrayscale();
        caption_.DisableGrayscale();
    }
    const int a = GetAlpha();
    image.SetRect(GetRect());
    image.SetAlpha(static_cast<std::uint8_t>(a));
    image.Render();
    // The look's alpha dims the caption only; the picture gets the button's alpha. With a button
    // alpha of 200 and a look alpha of 128 the caption is drawn at 100.
    DrawCaption(looks_[state], a * looks_[state].alpha / 255);
}

void CKCButton::DrawMixedLooks() {
    CKCImage& normal = images_[ButtonNormal];
    CKCImage& hover = images_[ButtonHover];
    // Both images need the same grey flag. They may share one texture, as after SetLook, and
    // CKCImage::Render unloads a texture whose flag differs from the image's, so unequal flags
    // would unload it again and again.
    for (CKCImage* image : {&normal, &hover}) {
        if (greyscale_) {
            image->EnableGrayscale();
        } else {
            image->DisableGrayscale();
        }
        image->SetRect(GetRect());
    }
    if (greyscale_) {
        caption_.EnableGrayscale();
    } else {
        caption_.DisableGrayscale();
    }
    const int a = GetAlpha();
    const int h = highlight_;
    switch (highlightMode_) {
        case HighlightCrossFade:
            // With a = 255 and h = 100 the normal picture gets 155 and the hover picture 100.
            normal.SetAlpha(static_cast<std::uint8_t>(a * (255 - h) / 255));
            hover.SetAlpha(static_cast<std::uint8_t>(a * h / 255));
            break;
        case HighlightHoverOver:
            normal.SetAlpha(static_cast<std::uint8_t>(a));
            hover.SetAlpha(static_cast<std::uint8_t>(a * h / 255));
            break;
        case HighlightNormalOver:
            normal.SetAlpha(static_cast<std::uint8_t>(a * (255 - h) / 255));
            hover.SetAlpha(static_cast<std::uint8_t>(a));
            break;
        default:
            break;
    }
    normal.Render();
    hover.Render();

    const ButtonLook& look1 = looks_[ButtonNormal];
    const ButtonLook& look2 = looks_[ButtonHover];
    switch (highlightMode_) {
        case HighlightCrossFade:
            // Two factors of 0..255 are applied here, so the divisor is 255 * 255 = 65025.
            // Multiplying first and dividing once loses less to rounding, and the largest product,
            // 255 cubed, fits an int.
            DrawCaption(look1, a * look1.alpha * (255 - h) / 65025);
            DrawCaption(look2, a * look2.alpha * h / 65025);
            break;
        case HighlightHoverOver:
            DrawCaption(look1, a * look1.alpha / 255);
            DrawCaption(look2, a * look2.alpha * h / 65025);
            break;
        case HighlightNormalOver:
            DrawCaption(look2, a * look2.alpha / 255);
            DrawCaption(look1, a * (255 - h) * look1.alpha / 65025);
            break;
        default:
            break;
    }
}

bool CKCButton::HasHitRect() const {
    return hitX_ != 0 || hitY_ != 0 || hitW_ != 0 || hitH_ != 0;
}

void CKCButton::HandleEvent(CKEvent event) {
    if (HasHitRect()) {
        // The right and bottom edges are outside: with hitX_ 10 and hitW_ 20, x = 10 hits and x =
        // 30 does not.
        const bool inside = hitX_ <= event.x && event.x < hitX_ + hitW_ && hitY_ <= event.y &&
                            event.y < hitY_ + hitH_;
        switch (event.type) {
            case EventMouseMove:
            case EventMouseIn:
                if (!inside) {
                    // The parent knows only the whole button, so crossing the edge of the hit
                    // rectangle arrives as a plain move. It is turned into an out or in event
                    // here, by comparing the position with hovered_.
                    if (!hovered_) return;
                    event.type = EventMouseOut;
                } else {
                    event.type = hovered_ ? EventMouseMove : EventMouseIn;
                }
                break;
            case EventMouseDown:
            case EventMouseUp:
                // A release outside is dropped and leaves pressed_ set; Update clears it once
                // hovered_ is false and the left button is up.
                if (!inside) return;
                break;
            default:
                break;
        }
    }

    // hovered_ and pressed_ are followed even while the button is disabled, so that Enable can
    // choose the matching state. Only the state change and the click are held back.
    switch (event.type) {
        case EventMouseDown:
            if (hovered_) {
                highlight_ = 255;
                pressed_ = true;
                if (buttonState_ != ButtonDisabled) buttonState_ = ButtonPressed;
            }
            break;
        case EventMouseUp:
            if (buttonState_ != ButtonDisabled) {
                // The state is set before the callback runs, so a Disable called from the callback
                // stays in force. pressed_ is still written after it returns, so the callback must
                // not destroy the button.
                buttonState_ = hovered_ ? ButtonHover : ButtonNormal;
                if (pressed_ && hovered_ && onClick_) onClick_(this);
            }
            pressed_ = false;
            break;
        case EventMouseIn:
            if (!event.left) pressed_ = false;
            if (buttonState_ != ButtonDisabled)
                buttonState_ = pressed_ ? ButtonPressed : ButtonHover;
            hovered_ = true;
            break;
        case EventMouseOut:
            // The press survives: coming back with the button still held resumes it.
            if (buttonState_ != ButtonDisabled) buttonState_ = ButtonNormal;
            hovered_ = false;
            break;
        default:
            break;
    }
}

void CKCButton::SetStateLook(std::int32_t state, CKTexture* texture, KColor textColor,
                             std::uint8_t alpha, std::int32_t outlineMode, KColor outlineColor,
                             float outlineOffset) {
    if (state < ButtonDisabled || state > ButtonPressed) return;
    looks_[state] = ButtonLook{texture, textColor, alpha, outlineMode, outlineColor, outlineOffset};
    // SetTexture also changes the image's size and alpha, but the draw methods set both again
    // before rendering.
    images_[state].SetTexture(texture);
}

void CKCButton::SetLook(CKTexture* texture, KColor textColor, std::uint8_t alpha,
                        std::int32_t outlineMode, KColor outlineColor, float outlineOffset) {
    for (std::int32_t state = ButtonDisabled; state <= ButtonPressed; ++state) {
        SetStateLook(state, texture, textColor, alpha, outlineMode, outlineColor, outlineOffset);
    }
}

// Colour, outline and alpha are not set here, because they come from the look at each drawing.
void CKCButton::SetCaption(WStringView text, CKFont* font, float scale, std::int32_t align) {
    caption_.SetAlign(align);
    caption_.SetFont(font);
    caption_.SetScale(scale);
    caption_.SetText(text);
}

void CKCButton::Enable() {
    if (buttonState_ != ButtonDisabled) return;
    if (hovered_) {
        highlight_ = 255;
        buttonState_ = pressed_ ? ButtonPressed : ButtonHover;
    } else {
        buttonState_ = ButtonNormal;
        highlight_ = 0;
    }
}

// Keeps hovered_ and pressed_, so a button enabled again during a held press returns to the
// pressed state.
void CKCButton::Disable() {
    buttonState_ = ButtonDisabled;
    highlight_ = 0;
}

void CKCButton::Refresh() {
    hovered_ = HitTestMouse();
    highlight_ = 0;
    pressed_ = false;
    buttonState_ = hovered_ ? ButtonHover : ButtonNormal;
}

void CKCButton::SetHitRect(float x, float y, float w, float h) {
    hitX_ = x;
    hitY_ = y;
    hitW_ = w;
    hitH_ = h;
}
