#include "engine/kit/SdlWindowShape.h"

#include <algorithm>
#include <vector>

// Kept apart from the rest of the kit: the X11 headers define many plain words as macros.
#ifdef FONDAREL_KIT_X11_SHAPE
#include <SDL_syswm.h>
#include <X11/extensions/shape.h>
#endif

bool ShapeWindow(SDL_Window* window, const KitWindowRegion* region) {
    if (window == nullptr) return false;
#if defined(FONDAREL_KIT_X11_SHAPE) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    ::Display* display = info.info.x11.display;
    int eventBase = 0, errorBase = 0;
    if (!XShapeQueryExtension(display, &eventBase, &errorBase)) return false;
    if (region == nullptr) {
        XShapeCombineMask(display, info.info.x11.window, ShapeBounding, 0, 0, None, ShapeSet);
    } else {
        // X keeps positions in 16 bits: a rectangle is cut to what X can name; empty ones
        // add nothing.
        std::vector<XRectangle> rects;
        for (const KitWindowRegion::Rect& r : region->rects) {
            const long x0 = std::clamp<long>(r.x, -32768, 32767);
            const long y0 = std::clamp<long>(r.y, -32768, 32767);
            const long x1 = std::clamp<long>(long(r.x) + r.width, x0, x0 + 65535);
            const long y1 = std::clamp<long>(long(r.y) + r.height, y0, y0 + 65535);
            if (x1 > x0 && y1 > y0)
                rects.push_back({short(x0), short(y0), static_cast<unsigned short>(x1 - x0),
                                 static_cast<unsigned short>(y1 - y0)});
        }
        XShapeCombineRectangles(display, info.info.x11.window, ShapeBounding, 0, 0, rects.data(),
                                int(rects.size()), ShapeSet, Unsorted);
    }
    XFlush(display);
    return true;
#else
    (void)region;
    return false;
#endif
}
