/*
 * Decodes DDS data into a new SDL surface that the caller must free, checking the header and then
 * the size bound before it allocates.
 */
#include "engine/kit/SdlDds.h"

#include "engine/base/Log.h"
#include "engine/kit/DdsPicture.h"

SDL_Surface* DecodeDdsSurface(const void* data, std::size_t size, int maxWidth, int maxHeight) {
    DdsInfo info;
    const char* why = nullptr;
    // The header is checked whole before any pixel memory is taken.
    if (!ReadDdsHeader(data, size, &info, &why)) {
        LogFormat(LogError, u"DDS picture refused: %s", why);
        return nullptr;
    }
    if (info.width > maxWidth || info.height > maxHeight) {
        LogFormat(LogError, u"DDS picture refused: %dx%d is larger than %dx%d", info.width,
                  info.height, maxWidth, maxHeight);
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, info.width, info.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return nullptr;
    // Decodes straight into the surface's own pixels. SDL gives the pitch in bytes and the view
    // wants 4-byte words, so a pitch of 400 becomes a stride of 100.
    DecodeDds(
        data, info,
        {static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4});
    return surface;
}
