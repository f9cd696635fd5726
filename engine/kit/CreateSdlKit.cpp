#include "engine/kit/CreateSdlKit.h"

#if FONDAREL_KIT_X11
#include <X11/Xlib.h>
#endif

#include "engine/kit/SdlKit.h"

#include <utility>

std::unique_ptr<Kit> CreateSdlKit(SdlInstanceLock lock) {
    auto kit = std::make_unique<SdlKit>();
    kit->SetInstanceLock(std::move(lock));
    return kit;
}

namespace {

bool IsSet(const char* name) {
    const char* value = SDL_getenv(name);
    return value != nullptr && value[0] != '\0';
}

}  // namespace

std::string SdlKitDisplayProblem() {
    // A driver named by the user (dummy, offscreen, kmsdrm ...) is theirs to choose; X named
    // by name still needs a display that opens.
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    const bool x11Named = driver != nullptr && std::string(driver) == "x11";
    if (IsSet("SDL_VIDEODRIVER") && !x11Named) return {};
    if (!IsSet("DISPLAY") && (x11Named || !IsSet("WAYLAND_DISPLAY")))
        return "no display to show the game on: neither DISPLAY nor WAYLAND_DISPLAY is set. "
               "Start it from a desktop session (SDL_VIDEODRIVER=dummy runs it without a "
               "window).";
#if FONDAREL_KIT_X11
    // A DISPLAY naming no server, or a screen the server does not have, cannot be opened;
    // SDL would then go on with a driver that draws where no one sees it.
    if (x11Named || !IsSet("WAYLAND_DISPLAY")) {
        const std::string name = SDL_getenv("DISPLAY");
        Display* display = XOpenDisplay(name.c_str());
        if (display == nullptr)
            return "the display " + name +
                   " named by DISPLAY cannot be opened: no X server answers there, or it has "
                   "no such screen.";
        XCloseDisplay(display);
    }
#endif
    return {};
}
