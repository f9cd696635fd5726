#pragma once
// A picture being drawn for the map and the menus: shapes are sampled four times a pixel,
// inside their bounding box only, so that full-screen pictures and long runs of frames stay
// quick. With it the colour helpers and the geometry those pictures share.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "tools/content/Canvas.h"

using Points = std::vector<std::pair<double, double>>;

// The dark outline that the edged shapes take unless told otherwise.
inline constexpr Argb kRasterInk = MakeArgb(34, 24, 30);

// A channel of the colour: shift 24 alpha, 16 red, 8 green, 0 blue.
int Channel(Argb c, int shift);
// From a (t 0) to b (t 1), alpha included.
Argb Mix(Argb a, Argb b, double t);
Argb WithAlpha(Argb c, int alpha);
// A well-mixed hash: the same pseudo-random pattern on every run.
std::uint32_t Hash(std::uint32_t v);
// The hash as a number in 0..1.
double Unit(std::uint32_t seed);

bool InPolygon(double px, double py, const Points& pts);
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by);
bool InRoundRect(double px, double py, double x, double y, double w, double h, double r);
// A star of `points` tips, the first straight up (turned by `turn` radians); the notches lie
// at `inner` times the radius.
Points StarPoints(double cx, double cy, double r, int points, double inner, double turn = 0);

class Raster {
  public:
    Raster(int w, int h, Argb fill = 0)
        : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h, fill) {}

    int W() const { return w_; }
    int H() const { return h_; }
    Argb& At(int x, int y) { return px_[static_cast<std::size_t>(y) * w_ + x]; }
    Argb Get(int x, int y) const { return px_[static_cast<std::size_t>(y) * w_ + x]; }

    // The colour over the pixel with the given coverage (0..1).
    void Blend(int x, int y, Argb colour, double coverage);
    // Every pixel of the box (x0, y0)-(x1, y1) whose samples lie inside.
    void Fill(double x0, double y0, double x1, double y1,
              const std::function<bool(double, double)>& inside, Argb colour);

    void Ellipse(double cx, double cy, double rx, double ry, Argb colour);
    void Disc(double cx, double cy, double r, Argb colour) { Ellipse(cx, cy, r, r, colour); }
    // An ellipse with a dark edge of `t` pixels.
    void Oval(double cx, double cy, double rx, double ry, Argb fill, double t = 2,
              Argb edge = kRasterInk);
    // A disc with a rim of `rim` pixels.
    void Badge(double cx, double cy, double r, Argb fill, Argb edge, double rim);
    void Rect(double x, double y, double w, double h, Argb colour);
    // A rectangle with an outline of `t` pixels inside its bounds.
    void Block(double x, double y, double w, double h, Argb fill, Argb edge, double t = 2);
    void Round(double x, double y, double w, double h, double r, Argb colour);
    // A rounded rectangle with an edge of `t` pixels inside its bounds.
    void Plaque(double x, double y, double w, double h, double r, Argb fill, double t = 2,
                Argb edge = kRasterInk);
    void Polygon(const Points& pts, Argb colour);
    // A polygon with a dark outline of `t` pixels around it.
    void Shape(const Points& pts, Argb fill, double t = 2, Argb edge = kRasterInk);
    // A thick line with round ends.
    void Line(double ax, double ay, double bx, double by, double r, Argb colour);
    // A limb: a line with a dark rim.
    void Limb(double ax, double ay, double bx, double by, double r, Argb colour, double t = 1.5);
    // Another picture blended over this one at (x, y).
    void Over(const Raster& top, int x, int y);

    Canvas ToCanvas() const;

  private:
    int w_, h_;
    std::vector<Argb> px_;
};
