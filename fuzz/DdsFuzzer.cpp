// Feeds arbitrary bytes to the DDS reader, as they are and behind the "DDS " mark (so that
// every input reaches the header checks): an accepted header must lie within the data and
// the picture bound, and its first level decodes into a surface of its size.

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/kit/DdsPicture.h"
#include "engine/kit/PictureBound.h"
#include "engine/kit/SdlDds.h"

namespace {

void Check(const std::uint8_t* data, std::size_t size) {
    DdsInfo info;
    const bool accepted = ReadDdsHeader(data, size, &info);
    (void)DdsOwnFormatIs32Bit(data, size, true);
    if (accepted && (!PictureSizeAllowed(info.width, info.height) || info.levelOffset > size ||
                     info.levelSize > size - info.levelOffset))
        __builtin_trap();
    SDL_Surface* surface = DecodeDdsSurface(data, size);
    if (accepted != (surface != nullptr)) __builtin_trap();
    if (surface != nullptr && (surface->w != info.width || surface->h != info.height))
        __builtin_trap();
    SDL_FreeSurface(surface);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Check(data, size);
    if (size < 4 || std::memcmp(data, "DDS ", 4) != 0) {
        std::vector<std::uint8_t> marked = {'D', 'D', 'S', ' '};
        marked.insert(marked.end(), data, data + size);
        Check(marked.data(), marked.size());
    }
    return 0;
}
