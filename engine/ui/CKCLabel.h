#pragma once
// One line of wide text drawn with a font: at a scale, in a colour and alpha, aligned left,
// centred or right within the label's width, optionally with an outline of offset copies in
// a second colour, optionally in grey. Only x, y and width are used; nothing is clipped.
// The font is not owned.

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/base/Text.h"
#include "engine/ui/CKComponent.h"

class CKFont;

enum LabelAlign : std::int32_t { AlignLeft = 0, AlignCenter = 1, AlignRight = 2 };

enum LabelOutline : std::int32_t {
    OutlineNone = 0,
    OutlineFourCopies = 1,  // at (+o, +o), (+o, -o), (-o, -o), (-o, +o), each at alpha / 6
    OutlineOneCopy = 2,     // at (+o, +o), at alpha / 4
};

class CKCLabel : public CKComponent {
  public:
    void Free() override;
    void Render() override;
    bool Pause() override;

    virtual void SetText(WStringView text) { text_ = WString(text); }
    // Font, scale, alpha, colour, alignment and text; width and height 0 (so alignment is
    // about x until a width is given); no outline. Position, outline colour and offset and
    // greyscale stay.
    virtual void Setup(CKFont* font, float scale, std::uint8_t alpha, KColor color,
                       std::int32_t align, WStringView text);
    virtual void SetupEmpty(CKFont* font, float scale, std::uint8_t alpha, KColor color,
                            std::int32_t align);
    // The base initialise step, Setup, and greyscale off.
    virtual void InitializeAndSetup(CKFont* font, float scale, std::uint8_t alpha, KColor color,
                                    std::int32_t align, WStringView text);
    virtual void InitializeAndSetupEmpty(CKFont* font, float scale, std::uint8_t alpha,
                                         KColor color, std::int32_t align);
    virtual void SetFont(CKFont* font) { font_ = font; }
    virtual void SetScale(float scale) { scale_ = scale; }
    virtual void SetColor(KColor color) { color_ = color; }
    void SetColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        SetColor(KColor{red, green, blue});
    }
    // Unchecked: a value outside 0..2 draws nothing.
    virtual void SetAlign(std::int32_t align) { align_ = align; }
    virtual void EnableGrayscale() { greyscale_ = true; }
    virtual void DisableGrayscale() { greyscale_ = false; }
    virtual std::int32_t GetAlign() { return align_; }
    virtual WString GetText() { return text_; }
    // The text's width at the label's scale; 0 without a font.
    virtual float GetTextWidth();
    virtual void SetOutline(std::int32_t mode, KColor color, float offset);

    CKFont* GetFont() const { return font_; }
    float GetScale() const { return scale_; }
    KColor GetColor() const { return color_; }
    bool IsGrayscale() const { return greyscale_; }

  private:
    std::int32_t outlineMode_ = OutlineNone;
    CKFont* font_ = nullptr;
    float scale_ = 0;
    WString text_;
    std::int32_t align_ = AlignLeft;
    KColor color_{0, 0, 0};
    KColor outlineColor_{0, 0, 0};
    float outlineOffset_ = 0;
    bool greyscale_ = false;
};
