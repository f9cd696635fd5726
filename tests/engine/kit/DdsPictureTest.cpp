// The DDS reader: pictures written in every format it knows decode to the pixels they were
// made from, and damaged or unknown headers are refused.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/kit/DdsPicture.h"
#include "tools/dds/DdsWriter.h"

namespace {

// Colours along one line in t = x + 2y (so a DXT block can hold them), red and blue rising
// at different rates so that swapped channels or rows show; alpha falls across the picture.
std::vector<std::uint32_t> Gradient(int w, int h) {
    std::vector<std::uint32_t> argb;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t t = std::uint32_t(x + 2 * y);
            const std::uint32_t a = 250 - 7 * t, r = 30 + 5 * t, g = 220 - 3 * t, b = 90 + 2 * t;
            argb.push_back((a << 24) | (r << 16) | (g << 8) | b);
        }
    return argb;
}

std::vector<std::uint32_t> Decode(const DdsBytes& bytes, DdsInfo* info) {
    const char* why = "";
    EXPECT_TRUE(ReadDdsHeader(bytes.data(), bytes.size(), info, &why)) << why;
    std::vector<std::uint32_t> out(std::size_t(info->width) * std::size_t(info->height));
    if (!out.empty())
        DecodeDds(bytes.data(), *info, {out.data(), info->width, info->height, info->width});
    return out;
}

// An 8-bit channel kept to its top bits and widened again by repeating them.
std::uint32_t Quantised(std::uint32_t v, int bits) {
    const std::uint32_t top = v >> (8 - bits);
    if (bits == 1) return top ? 255 : 0;
    if (bits == 4) return top * 17;
    if (bits == 5) return (top << 3) | (top >> 2);
    return (top << 2) | (top >> 4);  // 6 bits
}

std::uint32_t Ch(std::uint32_t argb, int shift) {
    return (argb >> shift) & 0xFF;
}

// The decoded colour of one source pixel: exact for the uncompressed formats (bits kept per
// channel: alpha, red, green, blue; 0 means opaque), a bound for the DXT ones.
struct FormatCase {
    const char* name;
    DdsFormat format;
    int bits[4];
    int colourError, alphaError;
};

const FormatCase kCases[] = {
    {"A8R8G8B8", DdsFormat::A8R8G8B8, {8, 8, 8, 8}, 0, 0},
    {"X8R8G8B8", DdsFormat::X8R8G8B8, {0, 8, 8, 8}, 0, 0},
    {"R5G6B5", DdsFormat::R5G6B5, {0, 5, 6, 5}, 0, 0},
    {"A1R5G5B5", DdsFormat::A1R5G5B5, {1, 5, 5, 5}, 0, 0},
    {"A4R4G4B4", DdsFormat::A4R4G4B4, {4, 4, 4, 4}, 0, 0},
    // A DXT block keeps two R5G6B5 end colours and the colours a third of the way between
    // them: for colours along a line a pixel is off by the end colours' rounding (4) plus
    // half a step of the block's palette (a block here spans 9 steps of t, so 1.5 t).
    // DXT1 with transparent pixels has one colour between the ends: half of 4.5 t.
    {"DXT1", DdsFormat::Dxt1, {1, 8, 8, 8}, 4 + 12, 0},
    // DXT3 keeps 4 bits of alpha for each pixel, rounded: off by half of a step of 17.
    {"DXT3", DdsFormat::Dxt3, {8, 8, 8, 8}, 4 + 8, 8},
    // DXT5 alpha: two 8-bit ends and six steps between them; half a step of a block's span.
    {"DXT5", DdsFormat::Dxt5, {8, 8, 8, 8}, 4 + 8, 6},
};

TEST(DdsPicture, EveryFormatDecodesToThePixelsItWasMadeFrom) {
    // Sizes off the 4 x 4 block grid, a single pixel, and a picture with mip levels behind
    // the first.
    struct Size {
        int w, h, levels;
    };
    for (const FormatCase& c : kCases)
        for (Size s : {Size{13, 7, 1}, Size{1, 1, 1}, Size{16, 8, 3}}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(s.w) + "x" +
                         std::to_string(s.h));
            const std::vector<std::uint32_t> source = Gradient(s.w, s.h);
            DdsInfo info;
            const std::vector<std::uint32_t> out =
                Decode(WriteDds(c.format, s.w, s.h, source, s.levels), &info);
            ASSERT_EQ(info.format, c.format);
            ASSERT_EQ(info.width, s.w);
            ASSERT_EQ(info.height, s.h);
            const bool dxt = c.colourError > 0;
            for (std::size_t i = 0; i < source.size(); ++i) {
                const std::uint32_t in = source[i], got = out[i];
                // Alpha.
                std::uint32_t alpha = c.bits[0] == 0 ? 255 : Quantised(Ch(in, 24), c.bits[0]);
                if (c.bits[0] == 8) alpha = Ch(in, 24);
                if (c.format == DdsFormat::Dxt1) alpha = Ch(in, 24) < 128 ? 0 : 255;
                ASSERT_LE(std::abs(int(Ch(got, 24)) - int(alpha)), c.alphaError)
                    << "alpha of pixel " << i << ": " << std::hex << got << " from " << in;
                // A transparent DXT1 pixel is black.
                if (c.format == DdsFormat::Dxt1 && alpha == 0) {
                    ASSERT_EQ(got, 0u) << "pixel " << i;
                    continue;
                }
                for (int k = 1; k < 4; ++k) {
                    const int shift = 24 - 8 * k;
                    const std::uint32_t want =
                        dxt || c.bits[k] == 8 ? Ch(in, shift) : Quantised(Ch(in, shift), c.bits[k]);
                    ASSERT_LE(std::abs(int(Ch(got, shift)) - int(want)), c.colourError)
                        << "channel " << k << " of pixel " << i << ": " << std::hex << got
                        << " from " << in;
                }
            }
        }
}

// A valid 4 x 4 A8R8G8B8 file changed by one edit.
DdsBytes Edited(void (*edit)(DdsBytes&)) {
    DdsBytes bytes = WriteDds(DdsFormat::A8R8G8B8, 4, 4, Gradient(4, 4));
    edit(bytes);
    return bytes;
}

void Set32(DdsBytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

TEST(DdsPicture, DamagedUnknownOrShortPicturesAreRefused) {
    struct Case {
        const char* what;
        void (*edit)(DdsBytes&);
        const char* why;
    };
    const Case cases[] = {
        {"not DDS", [](DdsBytes& b) { b[3] = 'X'; }, "not DDS data"},
        {"header cut", [](DdsBytes& b) { b.resize(127); }, "header cut short"},
        {"header size", [](DdsBytes& b) { Set32(b, 4, 123); }, "damaged header"},
        {"pixel format size", [](DdsBytes& b) { Set32(b, 76, 0); }, "damaged header"},
        {"zero width", [](DdsBytes& b) { Set32(b, 16, 0); }, "size out of bounds"},
        {"zero height", [](DdsBytes& b) { Set32(b, 12, 0); }, "size out of bounds"},
        {"too wide", [](DdsBytes& b) { Set32(b, 16, 8193); }, "size out of bounds"},
        {"too high", [](DdsBytes& b) { Set32(b, 12, 0xFFFFFFFF); }, "size out of bounds"},
        // 8192 x 8192 passes the bound; its 256 MB are not there.
        {"huge, no data",
         [](DdsBytes& b) {
             Set32(b, 12, 8192);
             Set32(b, 16, 8192);
         },
         "first level cut short"},
        {"level cut by a byte", [](DdsBytes& b) { b.pop_back(); }, "first level cut short"},
        {"24-bit", [](DdsBytes& b) { Set32(b, 88, 24); }, "unsupported pixel format"},
        {"other masks", [](DdsBytes& b) { Set32(b, 92, 0x000000FF); }, "unsupported pixel format"},
        {"luminance", [](DdsBytes& b) { Set32(b, 80, 0x20000); }, "unsupported pixel format"},
        {"DXT2",
         [](DdsBytes& b) {
             Set32(b, 80, 0x4);
             b[84] = 'D', b[85] = 'X', b[86] = 'T', b[87] = '2';
         },
         "unsupported pixel format"},
        {"DX10 extension",
         [](DdsBytes& b) {
             Set32(b, 80, 0x4);
             b[84] = 'D', b[85] = 'X', b[86] = '1', b[87] = '0';
         },
         "unsupported pixel format"},
    };
    for (const Case& c : cases) {
        const DdsBytes bytes = Edited(c.edit);
        DdsInfo info;
        const char* why = "";
        EXPECT_FALSE(ReadDdsHeader(bytes.data(), bytes.size(), &info, &why)) << c.what;
        EXPECT_STREQ(why, c.why) << c.what;
        EXPECT_FALSE(DdsOwnFormatIs32Bit(bytes.data(), bytes.size(), false)) << c.what;
    }
    // A DXT file cut inside its blocks.
    DdsBytes dxt = WriteDds(DdsFormat::Dxt5, 8, 8, Gradient(8, 8));
    dxt.resize(dxt.size() - 1);
    DdsInfo info;
    EXPECT_FALSE(ReadDdsHeader(dxt.data(), dxt.size(), &info));
}

TEST(DdsPicture, EdgesOfTheBoundAndOfTheMasks) {
    // 8192 pixels a side are allowed.
    const DdsBytes wide = WriteDds(DdsFormat::R5G6B5, 8192, 1, std::vector<std::uint32_t>(8192));
    DdsInfo info;
    EXPECT_TRUE(ReadDdsHeader(wide.data(), wide.size(), &info));
    EXPECT_EQ(info.width, 8192);
    EXPECT_FALSE(DdsOwnFormatIs32Bit(wide.data(), wide.size(), true)) << "R5G6B5 is 16-bit";

    // An alpha mask without the flag that puts it in use is no alpha: X8R8G8B8.
    DdsBytes unflagged = WriteDds(DdsFormat::A8R8G8B8, 4, 4, Gradient(4, 4));
    unflagged[80] = 0x40;
    const std::vector<std::uint32_t> out = Decode(unflagged, &info);
    EXPECT_EQ(info.format, DdsFormat::X8R8G8B8);
    EXPECT_EQ(out[0] >> 24, 0xFFu);
    EXPECT_TRUE(DdsOwnFormatIs32Bit(unflagged.data(), unflagged.size(), false));
}

}  // namespace
