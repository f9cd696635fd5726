#pragma once
// Small value records of positions, sizes, rectangles and colours, shared by every layer:
// the textures, the fonts, the components and the game above them.

#include <cstdint>

struct KPoint {
    float x = 0;
    float y = 0;

    // Both coordinates truncated toward zero.
    KPoint Truncate() const;
};

// A negative width or height is stored as 0.
struct KSize {
    float w = 0;
    float h = 0;

    KSize() = default;
    KSize(float width, float height);
};

// A negative width or height is stored as 0; x and y may be negative.
struct KRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    KRect() = default;
    KRect(float left, float top, float width, float height);

    // True when any of the four values differ (exact comparison).
    static bool Differs(const KRect& a, const KRect& b);
    bool IsZero() const { return x == 0 && y == 0 && w == 0 && h == 0; }
};

// Red, green, blue; drawing adds an alpha byte.
struct KColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// The vertex colour alpha << 24 | red << 16 | green << 8 | blue.
inline std::uint32_t MakeVertexColor(std::uint8_t alpha, KColor color) {
    return static_cast<std::uint32_t>(alpha) << 24 | static_cast<std::uint32_t>(color.red) << 16 |
           static_cast<std::uint32_t>(color.green) << 8 | color.blue;
}
