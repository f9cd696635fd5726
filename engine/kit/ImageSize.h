#pragma once
// Picture size from the first bytes of a PNG or JPEG file, without decoding it.

#include <cstddef>

// True with the size when the bytes begin a PNG (IHDR) or a JPEG (first SOFn frame);
// false and 0 x 0 for anything else or data cut short.
bool ReadImageSize(const void* data, std::size_t size, int* width, int* height);
