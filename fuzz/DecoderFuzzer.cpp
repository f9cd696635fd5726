// Feeds arbitrary bytes to the real picture decoder of the SDL kit (libpng's reader and
// SDL_image's JPEG loader with libjpeg), with the bound on a picture's size: as a picture
// in both pixel forms, through the kit's texture loading, and as a colour-and-mask pair of
// its two halves. No renderer is there: pictures decode, none is drawn.

#include <SDL.h>

#include <cstdint>

#include "engine/kit/SdlGraphics.h"

namespace {

void CheckDecoded(const std::uint8_t* data, std::size_t size, bool argb) {
    SDL_Surface* surface = DecodePicture(data, size, argb);
    if (surface == nullptr) return;
    if (surface->w <= 0 || surface->h <= 0 || surface->w > kMaxPictureSide ||
        surface->h > kMaxPictureSide)
        __builtin_trap();
    if (argb && surface->format->format != SDL_PIXELFORMAT_ARGB8888) __builtin_trap();
    // The last byte of every row is there to be read: the sanitizer sees a short buffer.
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels);
    std::uint32_t sum = 0;
    for (int y = 0; y < surface->h; ++y, row += surface->pitch)
        sum += row[surface->w * surface->format->BytesPerPixel - 1];
    SDL_FreeSurface(surface);
    if (sum == 0xFFFFFFFFu) __builtin_trap();  // keeps the reads
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SdlGraphics* graphics = new SdlGraphics;
    CheckDecoded(data, size, true);
    CheckDecoded(data, size, false);

    const bool bits32 = size % 2 == 0, greyscale = size % 3 == 0;
    const KitTexture single = graphics->LoadFromMemory(data, size, bits32, greyscale);
    if (single != 0 && (graphics->Width(single) <= 0 || graphics->Width(single) > kMaxPictureSide))
        __builtin_trap();
    graphics->Free(single);

    const std::size_t half = size / 2;
    const KitTexture pair =
        graphics->LoadWithMaskFromMemory(data, half, data + half, size - half, greyscale);
    graphics->Free(pair);
    return 0;
}
