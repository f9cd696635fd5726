#pragma once
// DDS pictures: the header (size, pixel format, where the first mip level lies) and that
// level decoded to A8R8G8B8. DXT1, DXT3 and DXT5 blocks go through libsquish; the
// uncompressed formats are known by their bit count and channel masks. Other formats (and
// every later mip level, cube face or volume slice) are not read.

#include <cstddef>

#include "engine/kit/PixelOps.h"

enum class DdsFormat { Dxt1, Dxt3, Dxt5, A8R8G8B8, X8R8G8B8, R5G6B5, A1R5G5B5, A4R4G4B4 };

struct DdsInfo {
    int width = 0, height = 0;
    DdsFormat format = DdsFormat::A8R8G8B8;
    std::size_t levelOffset = 0;  // from the start of the data
    std::size_t levelSize = 0;    // bytes of the first level
};

// The data begins with the four bytes "DDS ".
bool IsDds(const void* data, std::size_t size);

// Reads and checks the header: a known pixel format, a size within the picture bound and
// the whole first level present. On failure `why` (when given) names the fault for the log.
// Reads nothing past `size` and allocates nothing.
bool ReadDdsHeader(const void* data, std::size_t size, DdsInfo* info, const char** why = nullptr);

// Decodes the first level of a picture whose header ReadDdsHeader accepted into `out`, which
// must be info.width x info.height. Opaque formats give alpha 255.
void DecodeDds(const void* data, const DdsInfo& info, KitPixelView out);

// Whether DDS data loads as a 32-bit picture in its own format: every format but R5G6B5 is.
// `otherwise` for data that is no readable DDS picture.
bool DdsOwnFormatIs32Bit(const void* data, std::size_t size, bool otherwise);
