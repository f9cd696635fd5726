#pragma once
// The first bytes of a PNG file of the given size: enough for the picture-size reader and
// the fake kit, which never decodes.

#include <cstdint>
#include <vector>

inline std::vector<std::uint8_t> PngHeader(int width, int height) {
    std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                   0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (int v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            b.push_back(std::uint8_t(v >> shift));
    }
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return b;
}
