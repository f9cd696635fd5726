#pragma once
// The engine's bitmap font: glyph rectangles indexed directly by UTF-16 unit, cut from page
// pictures that load on first use and stay until FreePages. It draws and measures one line
// of text: no line breaking, no kerning, no special characters.
//
// Font resource (pack entry of type 3), all numbers little-endian:
//
//   offset      size  field
//   0           4     n: number of glyph records (u32)
//   4 + 16 i    4     code: the UTF-16 unit of glyph i (u32, below 65536)
//   8 + 16 i    4     page number (u32)
//   12 + 16 i   2     x of the glyph's rectangle in the page picture (u16)
//   14 + 16 i   2     y (u16)
//   16 + 16 i   2     w (u16)
//   18 + 16 i   2     h (u16)
//
// The resource is exactly 4 + 16 n bytes; records past its end are refused (the count is
// checked against the data). Records may come in any order; a later record of the same code
// replaces the earlier one. Page numbers must start at 0 and grow by at most one from one
// record to the next new page, as a font written page by page does: a page slot is added
// only for a page number one above the highest seen, so glyphs of a skipped number are lost.
//
// Page k is the pack entry named by the font's own path, a slash and k as two decimal
// digits ("/Fonts/ParmaPetit/00"): a PNG (or JPEG) picture drawn with its alpha. A glyph
// advances the pen by (w + letter spacing) x scale; its picture is drawn at the pen's x
// with its top at the line's y.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Text.h"

class CKResource;

class CKFont {
  public:
    CKFont();
    virtual ~CKFont();
    CKFont(const CKFont&) = delete;
    CKFont& operator=(const CKFont&) = delete;

    // Stores the spacing, clears the glyph table, lists the font. Call once, before loading.
    void Initialize(int letterSpacing);
    // Adds the resource's glyphs to the table (it is not cleared first).
    void LoadFromResource(CKResource* resource);
    void LoadFromResourcePath(WStringView path);

    bool HasSymbol(char16_t unit) const;
    // The distance the pen moves for the text, spacing after the last glyph included.
    float GetStringWidth(WStringView text, float scale);
    // How far below its y a line drawn at the scale reaches: the tallest glyph's height.
    float GetLineHeight(float scale) const;
    // Draws the text with its top-left corner at (x, y), in screen pixels.
    void DrawString(WStringView text, float scale, float x, float y, std::uint8_t alpha,
                    KColor color);
    // Releases every page texture and empties the page list.
    void FreePages();
    // FreePages of every listed font (the engine, after its main loop).
    static void FreeAllPages();

    bool IsInitialized() const { return initialized_; }
    int GetLetterSpacing() const { return letterSpacing_; }
    int CountPages() const;

  private:
    struct Glyph;
    struct Page;

    bool LoadPage(Page& page, int number);
    void WarnMissing(char16_t unit, const char16_t* format);

    bool initialized_ = false;
    int letterSpacing_ = 0;
    std::uint16_t tallestGlyph_ = 0;
    std::unique_ptr<Glyph[]> glyphs_;  // 65536 entries
    std::vector<Page> pages_;
    CKResource* resource_ = nullptr;
    WString resourcePath_;
};
