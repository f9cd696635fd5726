#pragma once
// DDS pictures as SDL surfaces for the texture loaders.

#include <SDL.h>

#include <cstddef>

// The first level of DDS data as an A8R8G8B8 surface; nullptr (the reason logged) when the
// header is refused or memory runs out.
SDL_Surface* DecodeDdsSurface(const void* data, std::size_t size);
