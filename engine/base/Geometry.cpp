/*
 * Holds the out-of-line arithmetic of the small geometry records.
 */
#include "engine/base/Geometry.h"

#include <cmath>

KPoint KPoint::Truncate() const {
    return KPoint{std::trunc(x), std::trunc(y)};
}

KSize::KSize(float width, float height) : w(width < 0 ? 0 : width), h(height < 0 ? 0 : height) {}

// Position is not shifted: x 10 with width -5 stays at 10, with width 0.
KRect::KRect(float left, float top, float width, float height)
    : x(left), y(top), w(width < 0 ? 0 : width), h(height < 0 ? 0 : height) {}

bool KRect::Differs(const KRect& a, const KRect& b) {
    return a.x != b.x || a.y != b.y || a.w != b.w || a.h != b.h;
}
