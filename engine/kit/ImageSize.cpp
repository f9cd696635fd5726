/*
 * Reads width and height straight from header bytes, trying PNG first and then JPEG. Both readers
 * check bounds before each read and write the outputs only on success, so a failed try leaves the
 * zeros set at the start.
 */
#include "engine/kit/ImageSize.h"

#include <cstdint>
#include <cstring>

namespace {

std::uint32_t BigEndian32(const unsigned char* p) {
    // Each byte is widened to unsigned first, since a top byte of 0x80 or more shifted by 24 would
    // overflow int.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

int BigEndian16(const unsigned char* p) {
    return (p[0] << 8) | p[1];
}

bool ReadPngSize(const unsigned char* p, std::size_t size, int* width, int* height) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes reach just past the height: signature 8, chunk length 4, type 4, width 4, height 4.
    if (size < 24 || std::memcmp(p, kSignature, 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0)
        return false;
    std::uint32_t w = BigEndian32(p + 16), h = BigEndian32(p + 20);
    // Larger values would not fit the int results.
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
    *width = int(w);
    *height = int(h);
    return true;
}

// Walks the marker segments up to the first start-of-frame.
bool ReadJpegSize(const unsigned char* p, std::size_t size, int* width, int* height) {
    if (size < 4 || p[0] != 0xFF || p[1] != 0xD8) return false;
    std::size_t pos = 2;
    while (pos + 4 <= size) {
        if (p[pos] != 0xFF) return false;
        unsigned char marker = p[pos + 1];
        if (marker == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;  // markers without a length
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // image ends or scan starts first
        std::size_t length = std::size_t(BigEndian16(p + pos + 2));
        if (length < 2) return false;
        // C4, C8 and CC lie in the range but carry no picture size.
        bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || pos + 2 + 7 > size) return false;
            int h = BigEndian16(p + pos + 5), w = BigEndian16(p + pos + 7);
            if (w == 0 || h == 0) return false;
            *width = w;
            *height = h;
            return true;
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // leads to 20.
        pos += 2 + length;
    }
    return false;
}

}  // namespace

bool ReadImageSize(const void* data, std::size_t size, int* width, int* height) {
    *width = 0;
    *height = 0;
    if (data == nullptr) return false;
    const auto* p = static_cast<const unsigned char*>(data);
    return ReadPngSize(p, size, width, height) || ReadJpegSize(p, size, width, height);
}
