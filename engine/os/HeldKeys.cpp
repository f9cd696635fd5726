/*
 * Samples the X server's keymap once and turns Shift and Ctrl into start options, which are merged
 * with the command line by a plain or, so neither source cancels the other.
 */
#include "engine/os/HeldKeys.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdlib>

StartOptions ReadKeysHeldAtStart() {
    StartOptions held;
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return held;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return held;
    char keys[32] = {};
    XQueryKeymap(display, keys);
    auto down = [&](KeySym symbol) {
        const KeyCode code = XKeysymToKeycode(display, symbol);
        // The keymap holds one bit per keycode: code 50 is bit 2 of byte 6. Code 0 means no key
        // carries the symbol.
        return code != 0 && (keys[code / 8] & (1 << (code % 8))) != 0;
    };
    held.windowed = down(XK_Shift_L) || down(XK_Shift_R);
    held.noWideMode = down(XK_Control_L) || down(XK_Control_R);
    XCloseDisplay(display);
    return held;
}

StartOptions CombineStartOptions(const StartOptions& commandLine, const StartOptions& held) {
    return {commandLine.windowed || held.windowed, commandLine.noWideMode || held.noWideMode};
}
