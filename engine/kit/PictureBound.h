#pragma once
// The largest picture the kit decodes. The game's own pictures are at most a screen in size;
// a header naming more is damaged or hostile, and is refused before any pixel memory is
// taken (8192 x 8192 A8R8G8B8 is already 256 MB).

constexpr int kMaxPictureSide = 8192;

// True for a size of at least one pixel and at most kMaxPictureSide a side.
constexpr bool PictureSizeAllowed(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}
