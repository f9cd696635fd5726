#include "engine/kit/SdlPointer.h"

// Kept apart from the rest of the kit: the X11 headers define many plain words as macros.
#ifdef FONDAREL_KIT_X11
#include <SDL_syswm.h>
#endif

bool PointerInWindowPixels(SDL_Window* window, int* x, int* y) {
    if (window == nullptr) return false;
#if defined(FONDAREL_KIT_X11) && defined(SDL_VIDEO_DRIVER_X11)
    // SDL's global position on X11 follows raw device motion only, which synthetic and
    // remote pointers need not give: the server is asked directly.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        ::Window root = 0, child = 0;
        int rootX = 0, rootY = 0;
        unsigned int mask = 0;
        return XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &rootX,
                             &rootY, x, y, &mask) != 0;
    }
#endif
    int globalX = 0, globalY = 0, windowX = 0, windowY = 0;
    SDL_GetGlobalMouseState(&globalX, &globalY);
    SDL_GetWindowPosition(window, &windowX, &windowY);
    *x = globalX - windowX;
    *y = globalY - windowY;
    return true;
}
