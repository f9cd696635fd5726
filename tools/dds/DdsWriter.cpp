/*
 * Builds a DDS file in memory: a 128-byte header, then the pixel data of each mip level, largest
 * first. WriteDds fills the header at fixed offsets and calls AppendLevel once for each level.
 * AppendLevel either compresses 4x4 blocks with libsquish or packs single pixels through the masks
 * from MasksOf. The same masks go into the header, so the described layout and the packed data
 * agree.
 */
#include "tools/dds/DdsWriter.h"

#include <squish.h>

#include <algorithm>

namespace {

// Low byte first on any host: 0x00020001 is stored as 01 00 02 00. The four bytes at this offset
// must already exist, as out isn't grown.
void Put32(DdsBytes& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

struct Masks {
    std::uint32_t bits, red, green, blue, alpha;
};

Masks MasksOf(DdsFormat format) {
    switch (format) {
        case DdsFormat::A8R8G8B8:
            return {32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
        case DdsFormat::X8R8G8B8:
            return {32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0};
        case DdsFormat::R5G6B5:
            return {16, 0xF800, 0x07E0, 0x001F, 0};
        case DdsFormat::A1R5G5B5:
            return {16, 0x7C00, 0x03E0, 0x001F, 0x8000};
        case DdsFormat::A4R4G4B4:
            return {16, 0x0F00, 0x00F0, 0x000F, 0xF000};
        default:
            // The compressed formats have no channel masks; all fields are zero.
            return {};
    }
}

bool Compressed(DdsFormat format) {
    return format == DdsFormat::Dxt1 || format == DdsFormat::Dxt3 || format == DdsFormat::Dxt5;
}

// The top bits of an 8-bit channel placed under its mask.
std::uint32_t Pack(std::uint32_t channel, std::uint32_t mask) {
    // Without this return the search for the lowest set bit below would find none and shift too
    // far.
    if (mask == 0) return 0;
    int shift = 0, bits = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    // The bound of 32 matters for a mask that reaches the top bit, such as 0xFF000000, where the
    // next shift would be by 32.
    while (shift + bits < 32 && ((mask >> (shift + bits)) & 1) != 0)
        ++bits;
    // For red in R5G6B5 the mask 0xF800 gives shift 11 and 5 bits: channel 0x80 becomes 0x10, then
    // 0x8000. Low bits are cut off, not rounded. Masks wider than 8 bits would make the first
    // shift negative.
    return ((channel >> (8 - bits)) << shift) & mask;
}

void AppendLevel(DdsBytes& out, DdsFormat format, int width, int height,
                 const std::vector<std::uint32_t>& argb) {
    if (Compressed(format)) {
        const int flags = (format == DdsFormat::Dxt1   ? squish::kDxt1
                           : format == DdsFormat::Dxt3 ? squish::kDxt3
                                                       : squish::kDxt5) |
                          squish::kColourIterativeClusterFit;
        const std::size_t blockBytes = format == DdsFormat::Dxt1 ? 8 : 16;
        // Block by block, as the reader decodes (the whole-image call starts OpenMP threads).
        // Pixels of an edge block outside the picture are left out of its fit.
        for (int by = 0; by < height; by += 4)
            for (int bx = 0; bx < width; bx += 4) {
                // libsquish takes bytes in the order red, green, blue, alpha, so each ARGB word is
                // taken apart below.
                squish::u8 rgba[16 * 4] = {};
                int mask = 0;
                for (int y = by; y < by + 4 && y < height; ++y)
                    for (int x = bx; x < bx + 4 && x < width; ++x) {
                        const int i = (y - by) * 4 + (x - bx);
                        const std::uint32_t p =
                            argb[std::size_t(y) * std::size_t(width) + std::size_t(x)];
                        rgba[4 * i + 0] = squish::u8(p >> 16);
                        rgba[4 * i + 1] = squish::u8(p >> 8);
                        rgba[4 * i + 2] = squish::u8(p);
                        rgba[4 * i + 3] = squish::u8(p >> 24);
                        // Bit i marks pixel i as real. In a picture 6 wide and 5 high, the top
                        // right block has two real columns, giving 0x3333, and the bottom right
                        // one has two real pixels, giving 0x0003.
                        mask |= 1 << i;
                    }
                const std::size_t at = out.size();
                out.resize(at + blockBytes);
                // The address is taken after the resize, which may move the buffer.
                squish::CompressMasked(rgba, mask, out.data() + at, flags);
            }
        return;
    }
    const Masks m = MasksOf(format);
    // Here the length of argb decides how many pixels are written, so it has to be width times
    // height.
    for (std::uint32_t pixel : argb) {
        const std::uint32_t packed =
            Pack(pixel >> 24, m.alpha) | Pack((pixel >> 16) & 0xFF, m.red) |
            Pack((pixel >> 8) & 0xFF, m.green) | Pack(pixel & 0xFF, m.blue);
        // Two or four bytes a pixel, low byte first, with no padding at the end of a row.
        for (std::uint32_t i = 0; i < m.bits / 8; ++i)
            out.push_back(std::uint8_t(packed >> (8 * i)));
    }
}

}  // namespace

DdsBytes WriteDds(DdsFormat format, int width, int height, const std::vector<std::uint32_t>& argb,
                  int levels) {
    // Four bytes of magic and a 124-byte header. Fields not set below stay zero.
    DdsBytes out(128, 0);
    out[0] = 'D';
    out[1] = 'D';
    out[2] = 'S';
    out[3] = ' ';
    const bool compressed = Compressed(format);
    const Masks m = MasksOf(format);
    // Caps, height, width, pixel format; a linear size or a pitch; the mip count.
    std::uint32_t flags = 0x1 | 0x2 | 0x4 | 0x1000 | (compressed ? 0x80000 : 0x8);
    if (levels > 1) flags |= 0x20000;
    Put32(out, 4, 124);
    Put32(out, 8, flags);
    Put32(out, 12, std::uint32_t(height));
    Put32(out, 16, std::uint32_t(width));
    // DXT5 stands in for DXT3 here since both use 16 bytes a block. Uncompressed formats store the
    // bytes of one row: 6 pixels of R5G6B5 give 12.
    Put32(out, 20,
          compressed
              ? std::uint32_t(squish::GetStorageRequirements(
                    width, height, format == DdsFormat::Dxt1 ? squish::kDxt1 : squish::kDxt5))
              : std::uint32_t(width) * (m.bits / 8));
    Put32(out, 28, std::uint32_t(std::max(levels, 1)));
    Put32(out, 76, 32);
    if (compressed) {
        Put32(out, 80, 0x4);
        const char* code = format == DdsFormat::Dxt1   ? "DXT1"
                           : format == DdsFormat::Dxt3 ? "DXT3"
                                                       : "DXT5";
        for (int i = 0; i < 4; ++i)
            out[84 + std::size_t(i)] = std::uint8_t(code[i]);
    } else {
        // Marks the pixels as RGB, and as carrying alpha only when the format has an alpha mask;
        // this is what tells A8R8G8B8 from X8R8G8B8 apart from the mask itself.
        Put32(out, 80, 0x40 | (m.alpha != 0 ? 0x1 : 0));
        Put32(out, 88, m.bits);
        Put32(out, 92, m.red);
        Put32(out, 96, m.green);
        Put32(out, 100, m.blue);
        Put32(out, 104, m.alpha);
    }
    Put32(out, 108, 0x1000 | (levels > 1 ? 0x400008 : 0));

    AppendLevel(out, format, width, height, argb);
    // Later levels: the picture's top-left part, which is all the reader may not look at.
    int w = width, h = height;
    for (int level = 1; level < levels; ++level) {
        // Each side is halved rounding down and stops at 1, so 6x5 is followed by 3x2 and 1x1.
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
        // Rows are repacked to the smaller width, because AppendLevel steps through a level by its
        // own width while argb keeps the full one.
        std::vector<std::uint32_t> smaller(std::size_t(w) * std::size_t(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                smaller[std::size_t(y) * std::size_t(w) + std::size_t(x)] =
                    argb[std::size_t(y) * std::size_t(width) + std::size_t(x)];
        AppendLevel(out, format, w, h, smaller);
    }
    return out;
}
