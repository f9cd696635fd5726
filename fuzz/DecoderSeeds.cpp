// fondarel-decoder-seeds FOLDER: writes whole small pictures, as the real decoder meets
// them, for the decoder fuzz target: PNGs with and without alpha, grey and with a palette,
// and JPEGs, each encoded by SDL_image.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Draws a gradient that depends on the position alone, so each run gives the same pixels, and
// converts it when another format is asked for. At x = 5, y = 3 alpha is 215, red 150, green 150
// and blue (5 ^ 3) * 20 = 120. The caller frees the result, which is null when SDL cannot create
// or convert it.
SDL_Surface* Pattern(int w, int h, std::uint32_t format) {
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (argb == nullptr) return nullptr;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<std::uint32_t*>(argb->pixels)[y * (argb->pitch / 4) + x] =
                (std::uint32_t(x * 40 + 15) << 24) | (std::uint32_t(x * 30) << 16) |
                (std::uint32_t(y * 50) << 8) | std::uint32_t((x ^ y) * 20);
    if (format == SDL_PIXELFORMAT_ARGB8888) return argb;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(argb, format, 0);
    SDL_FreeSurface(argb);
    return converted;
}

std::vector<char> Encode(SDL_Surface* surface, bool png) {
    // The memory stream cannot grow, so the buffer is made larger than the raw pixels, with a
    // fixed reserve for headers and tables: 6 by 4 gives 192 + 65536 bytes.
    std::vector<char> buffer(std::size_t(surface->w) * std::size_t(surface->h) * 8 + 65536);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    const int result = png ? IMG_SavePNG_RW(surface, rw, 0) : IMG_SaveJPG_RW(surface, rw, 0, 90);
    // The position after saving is the encoded length. It has to be read before the close, which
    // is why the encoders are passed 0 and leave the stream open.
    const Sint64 size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    // A failed encoding becomes an empty vector, which main counts as a failure.
    buffer.resize(result == 0 && size > 0 ? std::size_t(size) : 0);
    return buffer;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fondarel-decoder-seeds FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    // The error is not examined here: without a folder the files below fail to open, and that
    // clears ok.
    std::filesystem::create_directories(folder, ec);
    struct Seed {
        int w, h;
        std::uint32_t format;
        bool png;
    };
    const Seed seeds[] = {
        {6, 4, SDL_PIXELFORMAT_ARGB8888, true}, {5, 3, SDL_PIXELFORMAT_RGB24, true},
        {4, 4, SDL_PIXELFORMAT_INDEX8, true},   {16, 8, SDL_PIXELFORMAT_RGB24, false},
        {9, 17, SDL_PIXELFORMAT_RGB24, false},
    };
    bool ok = true;
    int n = 0;
    for (const Seed& seed : seeds) {
        SDL_Surface* surface = Pattern(seed.w, seed.h, seed.format);
        const std::vector<char> bytes =
            surface != nullptr ? Encode(surface, seed.png) : std::vector<char>();
        SDL_FreeSurface(surface);
        std::ofstream out(folder / ("seed-" + std::to_string(n++) + (seed.png ? ".png" : ".jpg")),
                          std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // One bad seed does not stop the rest, but it makes the exit code 1.
        ok &= !bytes.empty() && static_cast<bool>(out);
    }
    if (!ok) std::cerr << "fondarel-decoder-seeds: cannot write every seed into " << folder << '\n';
    return ok ? 0 : 1;
}
