#include "engine/kit/CreateSdlKit.h"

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
    // A driver named by the user (dummy, offscreen, kmsdrm ...) is theirs to choose.
    if (IsSet("SDL_VIDEODRIVER") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")) return {};
    return "no display to show the game on: neither DISPLAY nor WAYLAND_DISPLAY is set. Start "
           "it from a desktop session (SDL_VIDEODRIVER=dummy runs it without a window).";
}
