#pragma once
// Small pictures and sounds made in code for the kit's tests.

#include <cstdint>
#include <functional>
#include <vector>

using Bytes = std::vector<unsigned char>;

// A w x h picture whose pixel (x, y) is argb(x, y), as PNG or JPEG bytes.
Bytes MakePng(int w, int h, const std::function<std::uint32_t(int x, int y)>& argb);
Bytes MakeJpeg(int w, int h, const std::function<std::uint32_t(int x, int y)>& argb);
// A 16-bit stereo 44.1 kHz WAV of a square tone lasting the given milliseconds.
Bytes MakeWav(int milliseconds);
