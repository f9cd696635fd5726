#pragma once
// A 32-bit picture in memory and the few drawing operations the placeholders need: shapes
// given as inside tests (sampled four times a pixel for smooth edges), rectangles, and
// pictures blended over it. Colours are 0xAARRGGBB.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

struct SDL_Surface;

using Argb = std::uint32_t;

constexpr Argb MakeArgb(int r, int g, int b, int a = 255) {
    return (static_cast<Argb>(a) << 24) | (static_cast<Argb>(r) << 16) |
           (static_cast<Argb>(g) << 8) | static_cast<Argb>(b);
}
// The colour scaled toward black (factor below 1) or white (above 1); alpha kept.
Argb Shade(Argb colour, double factor);

// Where a shape may lie, in picture coordinates: its inside test is false beyond it.
struct ShapeBounds {
    double left, top, right, bottom;
};

class Canvas {
  public:
    Canvas(int width, int height, Argb fill = 0);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Argb Pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const std::vector<Argb>& Pixels() const { return pixels_; }

    // Blends the colour over every pixel whose samples lie inside; `inside` takes picture
    // coordinates (pixel centres at +0.5).
    void FillShape(const std::function<bool(double x, double y)>& inside, Argb colour);
    // The shape with an outline of `thickness` pixels in `edge` around a fill.
    void DrawShape(const std::function<bool(double x, double y)>& inside, Argb fill, Argb edge,
                   double thickness);
    // The same two, testing only the pixels within the shape's bounds (and a pixel round
    // them): the same picture, made much faster for a small shape on a big picture.
    void FillShape(const std::function<bool(double x, double y)>& inside, Argb colour,
                   const ShapeBounds& bounds);
    void DrawShape(const std::function<bool(double x, double y)>& inside, Argb fill, Argb edge,
                   double thickness, const ShapeBounds& bounds);
    // A rounded rectangle with an edge, drawn from its distance field (fast on big pictures).
    void DrawRoundRect(double x, double y, double w, double h, double radius, Argb fill, Argb edge,
                       double thickness);
    void FillRect(int x, int y, int w, int h, Argb colour);
    void FillCircle(double cx, double cy, double r, Argb colour);
    // A dot with a dark rim: the marker that moves from frame to frame.
    void DrawMarker(double cx, double cy, double r);
    // Blends a 32-bit surface over the canvas with its top-left corner at (x, y).
    void Blend(SDL_Surface* surface, int x, int y);

    // An 8-bit surface with a palette of at most `maxColours` colours (up to 256; their
    // alpha kept unless `opaque`), which PNG stores compactly. Few colours keep the
    // palettes short, since every picture stores its own.
    SDL_Surface* ToSurface(bool opaque, std::size_t maxColours = 64) const;

  private:
    struct PixelSpan {
        int x0, y0, x1, y1;
    };
    PixelSpan SpanOf(const ShapeBounds& bounds) const;
    void BlendPixel(int x, int y, Argb colour, double coverage);

    int width_;
    int height_;
    std::vector<Argb> pixels_;
};
