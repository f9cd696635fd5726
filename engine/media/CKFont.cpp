/*
 * Draws and measures text with a bitmap font whose glyph boxes lie on numbered page textures.
 * Initialize has to come first, as it empties the glyph table and enables the other calls; loading
 * a resource then fills the table and makes empty page slots. DrawString loads a page's texture
 * when a glyph first needs it and sends one quad per glyph to the kit. Initialized fonts are kept
 * in a shared, mutex-guarded list, through which FreeAllPages releases the textures of them all.
 */
#include "engine/media/CKFont.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/data/CKResourceFile.h"
#include "engine/data/DataSource.h"
#include "engine/kit/ImageSize.h"
#include "engine/kit/Kit.h"

// Where one UTF-16 unit's picture lies: the page number and a box in texture pixels.
struct CKFont::Glyph {
    bool present = false;
    bool warned = false;  // the missing-character text was reported for this unit
    std::int32_t page = 0;
    std::uint16_t x = 0, y = 0, w = 0, h = 0;
};

// One page texture with a quad reused for each glyph drawn from it. LoadPage sets the parts that
// stay the same, and DrawString rewrites colour, corners and texture coordinates.
struct CKFont::Page {
    KitTexture texture = 0;  // 0 until loaded
    KitQuad quad;
    std::uint16_t imageWidth = 0, imageHeight = 0;
    float imageWidthF = 0, imageHeightF = 0;
    std::uint16_t textureWidth = 0, textureHeight = 0;
    float textureWidthF = 0, textureHeightF = 0;
};

namespace {

// One entry for each char16_t value, so glyphs_[unit] needs no range check. A character outside
// the basic plane is looked up as its two surrogate halves.
constexpr std::size_t kGlyphCount = 65536;
// A record holds the code at byte 0, the page at 4, then x, y, w and h as 16-bit values at 8, 10,
// 12 and 14. The header is the record count alone.
constexpr std::uint32_t kRecordSize = 16;
constexpr std::uint32_t kHeaderSize = 4;

struct FontList {
    std::mutex mutex;
    std::vector<CKFont*> fonts;
};

// Made on first use and never destroyed, so static fonts can still unregister at exit.
FontList& Listed() {
    static FontList* list = new FontList;
    return *list;
}

// Reads little-endian bytes one by one, so neither the host's byte order nor the alignment of p
// matters: 01 02 00 00 gives 513.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

CKFont::CKFont() : glyphs_(std::make_unique<Glyph[]>(kGlyphCount)) {}

CKFont::~CKFont() {
    // Page textures are the kit's to release (FreePages); only the list entry goes.
    FontList& list = Listed();
    // Once off the list, the font can't be reached by FreeAllPages after it is gone.
    std::lock_guard lock(list.mutex);
    std::erase(list.fonts, this);
}

int CKFont::CountPages() const {
    return static_cast<int>(pages_.size());
}

void CKFont::Initialize(int letterSpacing) {
    letterSpacing_ = letterSpacing;
    tallestGlyph_ = 0;
    // Forgets glyphs loaded before and which missing ones were reported, so a font must be loaded
    // after this call, not before it.
    std::fill_n(glyphs_.get(), kGlyphCount, Glyph{});
    {
        FontList& list = Listed();
        std::lock_guard lock(list.mutex);
        // Initialize may be called again, and the font must still be listed just once.
        if (std::find(list.fonts.begin(), list.fonts.end(), this) == list.fonts.end()) {
            list.fonts.push_back(this);
        }
    }
    initialized_ = true;
}

void CKFont::LoadFromResourcePath(WStringView path) {
    CKResource* resource = FindResource(path);
    if (resource == nullptr) {
        LogFormat(LogError,
                  u"CKFont::LoadFromResource: Trying to load resource '%s', which doesn't exist",
                  path);
        return;
    }
    LoadFromResource(resource);
}

void CKFont::LoadFromResource(CKResource* resource) {
    if (resource == nullptr) {
        Log(LogError, u"CKFont::LoadFromResource: Trying to load resource '', which doesn't exist");
        return;
    }
    if (resource->GetType() != ResourceTypeFont) {
        LogFormat(LogError, u"CKFont::LoadFromResource: Resource '%s' is not a font",
                  resource->PathRef());
        return;
    }
    resource_ = resource;
    // Kept beyond loading: LoadPage builds the page names from it, and the error texts name it.
    resourcePath_ = resource->GetPath();

    KDataSource* source = resource->GetSource();
    const std::uint32_t size = source->GetSize();
    std::vector<std::uint8_t> bytes(size);
    if (size < kHeaderSize || !source->Read(bytes.data(), 0, size)) {
        LogFormat(LogError, u"CKFont::LoadFromResource: Resource '%s' is too short (%u bytes)",
                  resourcePath_, size);
        return;
    }
    // The count comes from the file: only records that lie wholly inside it are read.
    const std::uint32_t count = ReadU32(bytes.data());
    // Dividing the size, rather than multiplying the declared count, can't overflow. A file of 57
    // bytes has room for (57 - 4) / 16 = 3 records: a count of 5 is reported and 3 are read, while
    // a count of 2 is reported with 57 - 4 - 32 = 21 bytes left over.
    const std::uint32_t whole = (size - kHeaderSize) / kRecordSize;
    if (count > whole) {
        LogFormat(LogError,
                  u"CKFont::LoadFromResource: Resource '%s' declares %u glyphs but holds %u",
                  resourcePath_, count, whole);
    } else if (count < whole || (size - kHeaderSize) % kRecordSize != 0) {
        LogFormat(LogError,
                  u"CKFont::LoadFromResource: Resource '%s' has %u bytes after its glyphs",
                  resourcePath_, size - kHeaderSize - count * kRecordSize);
    }
    const std::uint32_t records = std::min(count, whole);
    for (std::uint32_t i = 0; i < records; ++i) {
        const std::uint8_t* r = bytes.data() + kHeaderSize + i * kRecordSize;
        const std::uint32_t code = ReadU32(r);
        // One bad code costs its own record alone; the rest are still read.
        if (code >= kGlyphCount) {
            LogFormat(LogError, u"CKFont::LoadFromResource: Symbol code %d is too large", code);
            continue;
        }
        const std::uint32_t page = ReadU32(r + 4);
        // If a code occurs twice, the later record replaces the earlier box, though the tallest
        // height still counts both.
        Glyph& glyph = glyphs_[code];
        glyph.present = true;
        glyph.page = static_cast<std::int32_t>(page);
        glyph.x = ReadU16(r + 8);
        glyph.y = ReadU16(r + 10);
        glyph.w = ReadU16(r + 12);
        glyph.h = ReadU16(r + 14);
        tallestGlyph_ = std::max(tallestGlyph_, glyph.h);
        // One slot per new page number, as a font written page by page names them.
        if (page >= pages_.size()) pages_.emplace_back();
    }
}

bool CKFont::HasSymbol(char16_t unit) const {
    return initialized_ && glyphs_[unit].present;
}

// Reports a missing unit once until the next Initialize. Measuring and drawing share the flag, so
// whichever meets the unit first logs it.
void CKFont::WarnMissing(char16_t unit, const char16_t* format) {
    Glyph& glyph = glyphs_[unit];
    if (glyph.warned) return;
    glyph.warned = true;
    LogFormat(LogError, format, static_cast<int>(unit));
}

// Adds up the same advances as DrawString, skipping missing units as it does, so the result is how
// far its cursor moves. Spacing is counted after the last glyph too: w 10 with spacing 2 at scale
// 1.5 adds 18.
float CKFont::GetStringWidth(WStringView text, float scale) {
    if (!initialized_) return 0;
    float width = 0;
    for (char16_t unit : text) {
        const Glyph& glyph = glyphs_[unit];
        if (!glyph.present) {
            WarnMissing(unit, u"CKFont::GetStringWidth: Symbol %04d is not initialized");
            continue;
        }
        width += static_cast<float>(glyph.w + letterSpacing_) * scale;
    }
    return width;
}

// The tallest glyph loaded sets the line height, without any extra gap between lines.
float CKFont::GetLineHeight(float scale) const {
    return initialized_ ? static_cast<float>(tallestGlyph_) * scale : 0.0f;
}

// Fetches and decodes one page, named by the font's path and a number of at least two digits, so
// page 3 is "/03" under it. The page is written to after the last check has passed, so a failure
// leaves texture at 0.
bool CKFont::LoadPage(Page& page, int number) {
    const WString name = FormatText(u"%s/%02d", resourcePath_, number);
    CKResource* resource = FindResource(name);
    if (resource == nullptr) {
        LogFormat(LogError, u"CKFont::DrawString:: Can't load page %d texture of font %s", number,
                  resourcePath_);
        return false;
    }
    Kit* kit = GetKit();
    KDataSource* source = resource->GetSource();
    const std::uint32_t size = source->GetSize();
    std::vector<std::uint8_t> bytes(size);
    if (!source->Read(bytes.data(), 0, size)) {
        LogFormat(LogError, u"CKFont::DrawString:: Can't load page %d texture of font %s", number,
                  resourcePath_);
        return false;
    }
    int imageWidth = 0;
    int imageHeight = 0;
    if (!ReadImageSize(bytes.data(), bytes.size(), &imageWidth, &imageHeight)) {
        // An unreadable image size is no failure: it is recorded as 0 and decoding goes on.
        imageWidth = imageHeight = 0;
    }
    const KitTexture texture =
        kit->Texture_LoadFromMemory(bytes.data(), bytes.size(), true, false, false);
    if (texture == 0) {
        // Drawn as a missing page: no glyph boxes, and tried again at the next use.
        LogFormat(LogError, u"CKFont::DrawString:: Can't decode page %d texture of font %s", number,
                  resourcePath_);
        return false;
    }
    const int textureWidth = kit->Texture_GetWidth(texture);
    const int textureHeight = kit->Texture_GetHeight(texture);
    if (textureWidth <= 0 || textureHeight <= 0) {
        // The page has not taken the texture yet, so it has to be released here or nothing would
        // hold it.
        kit->Texture_Free(texture);
        LogFormat(LogError, u"CKFont::DrawString:: Can't decode page %d texture of font %s", number,
                  resourcePath_);
        return false;
    }
    page.texture = texture;
    page.imageWidth = static_cast<std::uint16_t>(std::clamp(imageWidth, 0, 0xFFFF));
    page.imageHeight = static_cast<std::uint16_t>(std::clamp(imageHeight, 0, 0xFFFF));
    page.imageWidthF = page.imageWidth;
    page.imageHeightF = page.imageHeight;
    page.textureWidth = static_cast<std::uint16_t>(std::min(textureWidth, 0xFFFF));
    page.textureHeight = static_cast<std::uint16_t>(std::min(textureHeight, 0xFFFF));
    page.textureWidthF = page.textureWidth;
    page.textureHeightF = page.textureHeight;
    page.quad.texture = texture;
    page.quad.blend = KitBlendDefault;
    for (KitVertex& vertex : page.quad.v)
        vertex.z = 0.5f;
    return true;
}

void CKFont::DrawString(WStringView text, float scale, float x, float y, std::uint8_t alpha,
                        KColor color) {
    if (!initialized_) return;
    Kit* kit = GetKit();
    if (kit == nullptr) return;
    const std::uint32_t colour = MakeVertexColor(alpha, color);
    // Colour is the same for the whole string, so it is set once per page here instead of once per
    // glyph.
    for (Page& page : pages_) {
        for (KitVertex& vertex : page.quad.v)
            vertex.colour = colour;
    }

    float cursor = x;
    for (char16_t unit : text) {
        const Glyph& glyph = glyphs_[unit];
        if (!glyph.present) {
            WarnMissing(unit, u"CKFont::DrawString:: Symbol %04d is not initialized");
            continue;
        }
        const float advance = static_cast<float>(glyph.w + letterSpacing_) * scale;
        // Page numbers with gaps in the file can exceed the slots made for them. The cast turns a
        // negative number into a huge one, so one comparison catches both cases.
        if (static_cast<std::uint32_t>(glyph.page) >= pages_.size()) {
            LogFormat(LogError, u"CKFont::DrawString:: Incorrect page id (%d) of font %s",
                      glyph.page, resourcePath_);
            // A glyph that can't be drawn still takes its width, so the text after it stays in
            // place.
            cursor += advance;
            continue;
        }
        Page& page = pages_[static_cast<std::size_t>(glyph.page)];
        if (page.texture == 0) {
            if (!LoadPage(page, glyph.page)) {
                cursor += advance;
                continue;
            }
            for (KitVertex& vertex : page.quad.v)
                vertex.colour = colour;
        }
        // Boxes become fractions of the texture's size, not of the image's: x 64 and w 32 on a
        // 256-wide texture give 0.25 and 0.375. Scale affects the size on screen and not these.
        const float left = glyph.x / page.textureWidthF;
        const float top = glyph.y / page.textureHeightF;
        const float right = (glyph.x + glyph.w) / page.textureWidthF;
        const float bottom = (glyph.y + glyph.h) / page.textureHeightF;
        const float width = glyph.w * scale;
        const float height = glyph.h * scale;
        KitVertex* v = page.quad.v;
        // Corners go round from top left to top right, bottom right and bottom left; x and y given
        // by the caller are the first glyph's top left.
        v[0].x = cursor;
        v[0].y = y;
        v[0].u = left;
        v[0].v = top;
        v[1].x = cursor + width;
        v[1].y = y;
        v[1].u = right;
        v[1].v = top;
        v[2].x = cursor + width;
        v[2].y = y + height;
        v[2].u = right;
        v[2].v = bottom;
        v[3].x = cursor;
        v[3].y = y + height;
        v[3].u = left;
        v[3].v = bottom;
        kit->Gfx_RenderQuad(page.quad);
        cursor += advance;
    }
}

// Releases the textures and drops the page slots with them, while the glyph table stays. Drawing
// therefore finds no pages until the font is loaded again, which makes new slots.
void CKFont::FreePages() {
    if (!initialized_) return;
    if (Kit* kit = GetKit()) {
        for (Page& page : pages_) {
            if (page.texture != 0) kit->Texture_Free(page.texture);
        }
    }
    pages_.clear();
}

void CKFont::FreeAllPages() {
    FontList& list = Listed();
    // Held during the whole walk so that no font can join or leave the list meanwhile. FreePages
    // must not take this mutex itself, as it is not recursive.
    std::lock_guard lock(list.mutex);
    for (CKFont* font : list.fonts)
        font->FreePages();
}
