/*
 * Draws one line of text with an optional outline. The setup methods store font, scale, colour and
 * alignment, and Render measures the text anew each time to place it. Without a font nothing is
 * drawn and the width is 0.
 */
#include "engine/ui/CKCLabel.h"

#include "engine/media/CKFont.h"

namespace {

// Plain average of the three channels: 200, 100, 60 gives 120. The sum is an int, so it cannot
// overflow a byte.
KColor Grey(KColor color) {
    const auto grey = static_cast<std::uint8_t>((color.red + color.green + color.blue) / 3);
    return KColor{grey, grey, grey};
}

}  // namespace

void CKCLabel::Setup(CKFont* font, float scale, std::uint8_t alpha, KColor color,
                     std::int32_t align, WStringView text) {
    font_ = font;
    scale_ = scale;
    SetAlpha(alpha);
    text_ = WString(text);
    // Setup empties the rectangle, so a size has to be set after it. With width 0, centred text is
    // centred on x and right-aligned text ends at x.
    SetWidth(0);
    SetHeight(0);
    color_ = color;
    align_ = align;
    outlineMode_ = OutlineNone;
}

void CKCLabel::SetupEmpty(CKFont* font, float scale, std::uint8_t alpha, KColor color,
                          std::int32_t align) {
    Setup(font, scale, alpha, color, align, u"");
}

void CKCLabel::InitializeAndSetup(CKFont* font, float scale, std::uint8_t alpha, KColor color,
                                  std::int32_t align, WStringView text) {
    InitializeBase();
    Setup(font, scale, alpha, color, align, text);
    // Setup alone leaves the grey flag as it was.
    greyscale_ = false;
}

void CKCLabel::InitializeAndSetupEmpty(CKFont* font, float scale, std::uint8_t alpha, KColor color,
                                       std::int32_t align) {
    InitializeAndSetup(font, scale, alpha, color, align, u"");
}

float CKCLabel::GetTextWidth() {
    if (font_ == nullptr) return 0;
    return font_->GetStringWidth(text_, scale_);
}

void CKCLabel::SetOutline(std::int32_t mode, KColor color, float offset) {
    outlineMode_ = mode;
    outlineColor_ = color;
    outlineOffset_ = offset;
}

void CKCLabel::Render() {
    if (font_ == nullptr) return;
    const float textWidth = font_->GetStringWidth(text_, scale_);
    float x = GetX();
    switch (align_) {
        case AlignLeft:
            break;
        case AlignCenter:
            // A width of 200 and a text of 80 shift the start by 60. Text wider than the rectangle
            // gives a negative shift and sticks out equally on both sides.
            x += (GetWidth() - textWidth) * 0.5f;
            break;
        case AlignRight:
            x += GetWidth() - textWidth;
            break;
        default:
            // An unknown alignment draws nothing.
            return;
    }
    const float y = GetY();
    KColor color = color_;
    KColor outline = outlineColor_;
    if (greyscale_) {
        color = Grey(color);
        outline = Grey(outline);
    }
    const std::uint8_t alpha = GetAlpha();
    const float o = outlineOffset_;
    if (outlineMode_ == OutlineFourCopies) {
        // The copies go first so that the main text covers them. They are faint because they
        // overlap: at alpha 255 each of the four gets 42, and the single copy of the other mode
        // 63.
        const auto faint = static_cast<std::uint8_t>(alpha / 6);
        font_->DrawString(text_, scale_, x + o, y + o, faint, outline);
        font_->DrawString(text_, scale_, x + o, y - o, faint, outline);
        font_->DrawString(text_, scale_, x - o, y - o, faint, outline);
        font_->DrawString(text_, scale_, x - o, y + o, faint, outline);
    } else if (outlineMode_ == OutlineOneCopy) {
        font_->DrawString(text_, scale_, x + o, y + o, static_cast<std::uint8_t>(alpha / 4),
                          outline);
    }
    font_->DrawString(text_, scale_, x, y, alpha, color);
}

bool CKCLabel::Pause() {
    return PauseBase();
}

void CKCLabel::Free() {
    if (GetState() != ComponentInitialized) Pause();
    if (IsOpen()) Close();
    // The text is kept, but without a font it no longer shows.
    font_ = nullptr;
    SetState(ComponentNotInitialized);
}
