/*
 * Encodes generated pictures and sounds in memory: pixels go from a callback into an SDL surface
 * that Save encodes and frees, while WAV bytes are appended one by one, little-endian.
 */
#include "KitTestMedia.h"

#include <SDL.h>
#include <SDL_image.h>

namespace {

SDL_Surface* MakeSurface(int w, int h, const std::function<std::uint32_t(int, int)>& argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = argb(x, y);
    return s;
}

// Takes ownership of s; a failed encode gives empty bytes.
Bytes Save(SDL_Surface* s, bool png) {
    // The memory stream cannot grow, so this allows twice the raw 32-bit size plus 64 KiB.
    Bytes buffer(std::size_t(s->w) * std::size_t(s->h) * 8 + 65536);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    int result = png ? IMG_SavePNG_RW(s, rw, 0) : IMG_SaveJPG_RW(s, rw, 0, 95);
    // The stream position is the encoded length, read before the close frees rw.
    Sint64 size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    buffer.resize(result == 0 && size > 0 ? std::size_t(size) : 0);
    return buffer;
}

void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back((v >> (8 * i)) & 0xFF);
}

void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
}

}  // namespace

Bytes MakePng(int w, int h, const std::function<std::uint32_t(int, int)>& argb) {
    return Save(MakeSurface(w, h, argb), true);
}

Bytes MakeJpeg(int w, int h, const std::function<std::uint32_t(int, int)>& argb) {
    return Save(MakeSurface(w, h, argb), false);
}

Bytes MakeWav(int milliseconds) {
    const std::uint32_t frames = std::uint32_t(44100) * std::uint32_t(milliseconds) / 1000;
    const std::uint32_t dataSize = frames * 4;
    Bytes b = {'R', 'I', 'F', 'F'};
    // Counts what follows this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header,
    // then the samples.
    Put32(b, 36 + dataSize);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, 2);
    Put32(b, 44100);
    Put32(b, 44100 * 4);
    Put16(b, 4);
    Put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, dataSize);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // As signed 16-bit these are 8192 and -8192, swapped every 50 frames: a 441 Hz tone.
        std::uint16_t sample = (i / 50) % 2 ? 0x2000 : 0xE000;
        Put16(b, sample);
        Put16(b, sample);
    }
    return b;
}
