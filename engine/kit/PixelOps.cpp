/*
 * Rewrites decoded pictures in place, one 0xAARRGGBB word at a time. The colour operations each
 * hand ForEach a function from old word to new, while ApplyMaskAlpha walks two pictures itself, as
 * their sizes and strides may differ. Nothing is allocated or kept between calls.
 */
#include "engine/kit/PixelOps.h"

namespace {

// The top bits are repeated in the freed low ones, so 31 becomes 248 | 7 = 255; a shift alone
// would leave white at 248.
unsigned Widen5(unsigned c) {
    return (c << 3) | (c >> 2);
}
unsigned Widen6(unsigned c) {
    return (c << 2) | (c >> 4);
}

std::uint32_t Pack(unsigned a, unsigned r, unsigned g, unsigned b) {
    return (std::uint32_t(a) << 24) | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) |
           std::uint32_t(b);
}

template <class Op>
void ForEach(KitPixelView view, Op op) {
    for (int y = 0; y < view.height; ++y) {
        // Steps by stride, so padding words past the width stay untouched.
        std::uint32_t* row = view.pixels + std::size_t(y) * std::size_t(view.stride);
        for (int x = 0; x < view.width; ++x)
            row[x] = op(row[x]);
    }
}

}  // namespace

void ReduceToR5G6B5(KitPixelView pixels) {
    ForEach(pixels, [](std::uint32_t p) {
        // Each shift drops a channel's low bits: red 0x80 gives 16, widened to 132.
        unsigned r5 = (p >> 19) & 0x1F, g6 = (p >> 10) & 0x3F, b5 = (p >> 3) & 0x1F;
        return Pack(0xFF, Widen5(r5), Widen6(g6), Widen5(b5));
    });
}

void MakeGreyscale(KitPixelView pixels) {
    ForEach(pixels, [](std::uint32_t p) {
        unsigned average = (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
        return Pack(p >> 24, average, average, average);
    });
}

void MakeGreyscaleR5G6B5(KitPixelView pixels) {
    ForEach(pixels, [](std::uint32_t p) {
        unsigned r = Widen5((p >> 19) & 0x1F), g = Widen6((p >> 10) & 0x3F),
                 b = Widen5((p >> 3) & 0x1F);
        unsigned average = (r + g + b) / 3;
        // An average of 100 gives 99 for red and blue but 101 for green, which keeps one more bit.
        return Pack(p >> 24, Widen5(average >> 3), Widen6(average >> 2), Widen5(average >> 3));
    });
}

bool ApplyMaskAlpha(KitPixelView colour, KitPixelView mask) {
    for (int y = 0; y < colour.height; ++y) {
        std::uint32_t* row = colour.pixels + std::size_t(y) * std::size_t(colour.stride);
        const std::uint32_t* maskRow =
            y < mask.height ? mask.pixels + std::size_t(y) * std::size_t(mask.stride) : nullptr;
        for (int x = 0; x < colour.width; ++x) {
            unsigned alpha = maskRow != nullptr && x < mask.width ? maskRow[x] & 0xFF : 0;
            row[x] = (row[x] & 0x00FFFFFF) | (std::uint32_t(alpha) << 24);
        }
    }
    // Alpha has been written even when this is false.
    return colour.width == mask.width && colour.height == mask.height;
}
