#pragma once
// DDS pictures as SDL surfaces for the texture loaders.

#include <SDL.h>

#include <cstddef>

#include "engine/kit/PictureBound.h"

// The first level of DDS data as an A8R8G8B8 surface; nullptr (the reason logged) when the
// header is refused, the picture is larger than maxWidth x maxHeight (a renderer's own
// bound) or memory runs out.
SDL_Surface* DecodeDdsSurface(const void* data, std::size_t size, int maxWidth = kMaxPictureSide,
                              int maxHeight = kMaxPictureSide);
