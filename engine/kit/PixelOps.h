#pragma once
// Pixel work of the texture loaders, on decoded pictures in memory (A8R8G8B8 words).

#include <cstdint>
#include <vector>

struct KitPixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;  // row after row, 0xAARRGGBB
};

// Pixels in place: rows of `stride` words, as a decoded surface holds them.
struct KitPixelView {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0, stride = 0;
};

inline KitPixelView ViewOf(KitPixels& p) {
    return {p.argb.data(), p.width, p.height, p.width};
}

// Reduces every pixel to R5G6B5 and back to 8-bit channels (opaque): the picture then looks
// as a 16-bit texture does, alpha included (a 16-bit texture has none).
void ReduceToR5G6B5(KitPixelView pixels);
inline void ReduceToR5G6B5(KitPixels& pixels) {
    ReduceToR5G6B5(ViewOf(pixels));
}
// Red, green and blue become their average; alpha stays.
void MakeGreyscale(KitPixelView pixels);
inline void MakeGreyscale(KitPixels& pixels) {
    MakeGreyscale(ViewOf(pixels));
}
// Greyscale for a picture already reduced to R5G6B5: the channels are widened to 8 bits,
// averaged and narrowed again.
void MakeGreyscaleR5G6B5(KitPixelView pixels);
inline void MakeGreyscaleR5G6B5(KitPixels& pixels) {
    MakeGreyscaleR5G6B5(ViewOf(pixels));
}
// Each colour pixel takes as alpha the blue channel of the mask pixel at the same place.
// Where the mask is smaller than the colour picture, alpha is 0. Returns false when the sizes
// differ (the caller logs it).
bool ApplyMaskAlpha(KitPixelView colour, KitPixelView mask);
inline bool ApplyMaskAlpha(KitPixels& colour, KitPixels& mask) {
    return ApplyMaskAlpha(ViewOf(colour), ViewOf(mask));
}
