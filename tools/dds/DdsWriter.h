#pragma once
// Writes DDS pictures for the tests and the fuzz seeds: DXT1, DXT3 and DXT5 blocks made by
// libsquish, the uncompressed formats packed by their channel masks (each channel keeps its
// top bits).

#include <cstdint>
#include <vector>

#include "engine/kit/DdsPicture.h"

using DdsBytes = std::vector<std::uint8_t>;

// A width x height picture of A8R8G8B8 words (row after row). With levels above 1 the
// smaller mip levels follow the first, each half the size of the one before (at least 1).
DdsBytes WriteDds(DdsFormat format, int width, int height, const std::vector<std::uint32_t>& argb,
                  int levels = 1);
