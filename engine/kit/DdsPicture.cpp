/*
 * Turns the first level of a DDS picture into 32-bit pixels, alpha in the top byte, then red,
 * green and blue. ReadDdsHeader validates the data and fills a DdsInfo; DecodeDds relies on that
 * result without checking again, so it must get the same data and an info from a successful read.
 * Compressed formats are unpacked by libsquish in blocks of 4 by 4 pixels, while the others are
 * matched and decoded through one table of channel masks.
 */
#include "engine/kit/DdsPicture.h"

#include <squish.h>

#include <cstdint>
#include <cstring>

#include "engine/kit/PictureBound.h"

namespace {

// The file: "DDS ", then a 124-byte header whose pixel format record starts at byte 76;
// the first level follows at once (no DX10 extension is read).
constexpr std::size_t kHeaderEnd = 128;
constexpr std::size_t kHeaderSize = 124;
constexpr std::size_t kPixelFormatSize = 32;
constexpr std::uint32_t kAlphaPixels = 0x1;  // the alpha mask is in use
constexpr std::uint32_t kFourCc = 0x4;       // compressed: the four-character code names it
constexpr std::uint32_t kRgb = 0x40;         // uncompressed: bit count and masks name it

// Built byte by byte, so the address needs no alignment and the host's byte order does not matter.
std::uint32_t Le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

// The array of 5 is four characters and the closing zero. The order matches Le32, so "DXT1" gives
// 0x31545844, with 'D' in the lowest byte.
constexpr std::uint32_t FourCc(const char (&s)[5]) {
    return std::uint32_t(std::uint8_t(s[0])) | (std::uint32_t(std::uint8_t(s[1])) << 8) |
           (std::uint32_t(std::uint8_t(s[2])) << 16) | (std::uint32_t(std::uint8_t(s[3])) << 24);
}

struct MaskedFormat {
    DdsFormat format;
    std::uint32_t bits, red, green, blue, alpha;
};

// ReadDdsHeader accepts an uncompressed picture only if bit count and masks equal a row here, and
// DecodeMasked reads pixels by that same row.
constexpr MaskedFormat kMaskedFormats[] = {
    {DdsFormat::A8R8G8B8, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
    {DdsFormat::X8R8G8B8, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0},
    {DdsFormat::R5G6B5, 16, 0xF800, 0x07E0, 0x001F, 0},
    {DdsFormat::A1R5G5B5, 16, 0x7C00, 0x03E0, 0x001F, 0x8000},
    {DdsFormat::A4R4G4B4, 16, 0x0F00, 0x00F0, 0x000F, 0xF000},
};

// DecodeDds dereferences the result at once, so each DdsFormat that IsDxt rejects needs its row in
// the table.
const MaskedFormat* FindMasked(DdsFormat format) {
    for (const MaskedFormat& m : kMaskedFormats)
        if (m.format == format) return &m;
    return nullptr;
}

bool IsDxt(DdsFormat format) {
    return format == DdsFormat::Dxt1 || format == DdsFormat::Dxt3 || format == DdsFormat::Dxt5;
}

// Whatever is not Dxt1 or Dxt3 falls to Dxt5, so ask IsDxt first.
int SquishFlags(DdsFormat format) {
    return format == DdsFormat::Dxt1   ? squish::kDxt1
           : format == DdsFormat::Dxt3 ? squish::kDxt3
                                       : squish::kDxt5;
}

bool Fail(const char** why, const char* reason) {
    if (why != nullptr) *why = reason;
    return false;
}

// One channel of a pixel: where its bits lie, widened to 8 bits by repeating them as
// 16-bit textures are read. No mask: the channel is 255 (opaque).
class Channel {
  public:
    // Finds the lowest set bit, then the length of the run above it: 0x07E0 gives shift 5 and 6
    // bits. The early return matters, as a zero mask would never end the first loop. Bits beyond a
    // gap in the mask would not be counted.
    explicit Channel(std::uint32_t mask) : mask_(mask) {
        if (mask == 0) return;
        while (((mask >> shift_) & 1) == 0)
            ++shift_;
        while (shift_ + bits_ < 32 && ((mask >> (shift_ + bits_)) & 1) != 0)
            ++bits_;
    }
    std::uint32_t Of(std::uint32_t pixel) const {
        if (mask_ == 0) return 255;
        const std::uint32_t value = (pixel & mask_) >> shift_;
        if (bits_ >= 8) return (value >> (bits_ - 8)) & 0xFF;
        // The value moves to the top of the byte and is then repeated downwards. Five bits 10110
        // (22) become 10110000 (176), then 10110101 (181), so 0 stays 0 and full scale becomes
        // 255. A single bit takes seven rounds to fill the byte.
        std::uint32_t wide = value << (8 - bits_);
        for (int filled = bits_; filled < 8; filled += bits_)
            wide |= wide >> bits_;
        return wide & 0xFF;
    }

  private:
    std::uint32_t mask_;
    int shift_ = 0, bits_ = 0;
};

void DecodeMasked(const unsigned char* level, const MaskedFormat& m, KitPixelView out) {
    // Source rows follow each other without padding, as levelSize in ReadDdsHeader assumes. The
    // target's stride counts pixels, not bytes.
    const std::size_t bytes = m.bits / 8, pitch = std::size_t(out.width) * bytes;
    const Channel alpha(m.alpha), red(m.red), green(m.green), blue(m.blue);
    for (int y = 0; y < out.height; ++y) {
        const unsigned char* row = level + std::size_t(y) * pitch;
        std::uint32_t* target = out.pixels + std::size_t(y) * std::size_t(out.stride);
        for (int x = 0; x < out.width; ++x) {
            const unsigned char* p = row + std::size_t(x) * bytes;
            const std::uint32_t pixel = bytes == 4 ? Le32(p) : std::uint32_t(p[0] | (p[1] << 8));
            target[x] = (alpha.Of(pixel) << 24) | (red.Of(pixel) << 16) | (green.Of(pixel) << 8) |
                        blue.Of(pixel);
        }
    }
}

}  // namespace

bool IsDds(const void* data, std::size_t size) {
    return data != nullptr && size >= 4 && std::memcmp(data, "DDS ", 4) == 0;
}

// Fills `info` only on success; on failure it is left untouched and `why`, if given, gets the
// reason.
bool ReadDdsHeader(const void* data, std::size_t size, DdsInfo* info, const char** why) {
    if (!IsDds(data, size)) return Fail(why, "not DDS data");
    if (size < kHeaderEnd) return Fail(why, "header cut short");
    const auto* p = static_cast<const unsigned char*>(data);
    if (Le32(p + 4) != kHeaderSize || Le32(p + 76) != kPixelFormatSize)
        return Fail(why, "damaged header");
    const std::uint32_t height = Le32(p + 12), width = Le32(p + 16);
    // Checked before the sizes are narrowed to int and multiplied below.
    if (!PictureSizeAllowed(width, height)) return Fail(why, "size out of bounds");

    const std::uint32_t flags = Le32(p + 80), fourCc = Le32(p + 84);
    DdsInfo result;
    result.width = int(width);
    result.height = int(height);
    result.levelOffset = kHeaderEnd;
    // Tested first, so a header with both flags set is treated as compressed.
    if ((flags & kFourCc) != 0) {
        if (fourCc == FourCc("DXT1"))
            result.format = DdsFormat::Dxt1;
        else if (fourCc == FourCc("DXT3"))
            result.format = DdsFormat::Dxt3;
        else if (fourCc == FourCc("DXT5"))
            result.format = DdsFormat::Dxt5;
        else
            return Fail(why, "unsupported pixel format");
        // Partial blocks at the edges are stored whole: 5 by 5 pixels take 2 by 2 blocks, which is
        // 32 bytes as DXT1 and 64 as DXT3 or DXT5.
        const std::size_t blocks = std::size_t((width + 3) / 4) * std::size_t((height + 3) / 4);
        result.levelSize = blocks * (result.format == DdsFormat::Dxt1 ? 8 : 16);
    } else if ((flags & kRgb) != 0) {
        const std::uint32_t bits = Le32(p + 88), red = Le32(p + 92), green = Le32(p + 96),
                            blue = Le32(p + 100);
        // Without the flag the mask field is ignored, so leftover bits there do not keep an
        // X8R8G8B8 picture from matching.
        const std::uint32_t alpha = (flags & kAlphaPixels) != 0 ? Le32(p + 104) : 0;
        const MaskedFormat* found = nullptr;
        for (const MaskedFormat& m : kMaskedFormats)
            if (m.bits == bits && m.red == red && m.green == green && m.blue == blue &&
                m.alpha == alpha)
                found = &m;
        if (found == nullptr) return Fail(why, "unsupported pixel format");
        result.format = found->format;
        result.levelSize = std::size_t(width) * (bits / 8) * std::size_t(height);
    } else {
        return Fail(why, "unsupported pixel format");
    }
    // Cannot wrap, since the size was found to be at least kHeaderEnd above.
    if (size - kHeaderEnd < result.levelSize) return Fail(why, "first level cut short");
    *info = result;
    return true;
}

// The masked path covers the size given in `out`, the block path the size given in `info`, so the
// two should agree.
void DecodeDds(const void* data, const DdsInfo& info, KitPixelView out) {
    const unsigned char* level = static_cast<const unsigned char*>(data) + info.levelOffset;
    if (!IsDxt(info.format)) {
        DecodeMasked(level, *FindMasked(info.format), out);
        return;
    }
    // Block by block: libsquish's whole-image call runs OpenMP threads that spin on after
    // it, far too dear for a picture of a few blocks. A block gives 16 pixels as bytes R, G,
    // B, A; blocks on the right and bottom edges may hold more pixels than the picture.
    const int flags = SquishFlags(info.format);
    const std::size_t blockBytes = info.format == DdsFormat::Dxt1 ? 8 : 16;
    const unsigned char* block = level;
    // Blocks are stored row by row from the top left, so the pointer advances on every step, edge
    // blocks included.
    for (int by = 0; by < info.height; by += 4)
        for (int bx = 0; bx < info.width; bx += 4, block += blockBytes) {
            squish::u8 rgba[16 * 4];
            squish::Decompress(rgba, block, flags);
            for (int y = by; y < by + 4 && y < info.height; ++y)
                for (int x = bx; x < bx + 4 && x < info.width; ++x) {
                    // Pixel x 5, y 6 lies in the block starting at 4, 4, at column 1 of row 2:
                    // index 9, byte 36.
                    const squish::u8* c = rgba + 4 * ((y - by) * 4 + (x - bx));
                    out.pixels[std::size_t(y) * std::size_t(out.stride) + std::size_t(x)] =
                        (std::uint32_t(c[3]) << 24) | (std::uint32_t(c[0]) << 16) |
                        (std::uint32_t(c[1]) << 8) | std::uint32_t(c[2]);
                }
        }
}

// True for every format but R5G6B5, so compressed pictures and the 16-bit formats with alpha count
// as 32-bit too. Data that ReadDdsHeader refuses, even just for a first level cut short, gives
// `otherwise`.
bool DdsOwnFormatIs32Bit(const void* data, std::size_t size, bool otherwise) {
    DdsInfo info;
    if (!ReadDdsHeader(data, size, &info)) return otherwise;
    return info.format != DdsFormat::R5G6B5;
}
