/*
 * Stores what is set and hands it back, with no effect on a window here. Callbacks sit in a map
 * keyed by state, so setting one again replaces the former, and Call looks it up each time it is
 * needed.
 */
#include "engine/kit/KitState.h"

#include <utility>

void KitState::System_SetStateFunc(KitFuncState state, KitCallback callback) {
    callbacks_[state] = std::move(callback);
}

bool KitState::Call(KitFuncState state) {
    auto it = callbacks_.find(state);
    // An unset state, an empty callback and a callback returning false all give the same false.
    return it != callbacks_.end() && it->second && it->second();
}

bool KitState::System_GetStateBool(KitBoolState state) {
    switch (state) {
        case KitBoolState::Windowed:
            return windowed_;
        case KitBoolState::HideMouse:
            return hideMouse_;
        case KitBoolState::DontSuspend:
            return dontSuspend_;
    }
    return false;
}

void KitState::StoreStateInt(KitIntState state, int value) {
    switch (state) {
        case KitIntState::Width:
            screenWidth_ = value;
            break;
        case KitIntState::Height:
            screenHeight_ = value;
            break;
        case KitIntState::Bpp:
            screenBpp_ = value;
            break;
    }
}

int KitState::System_GetStateInt(KitIntState state) {
    switch (state) {
        case KitIntState::Width:
            return screenWidth_;
        case KitIntState::Height:
            return screenHeight_;
        case KitIntState::Bpp:
            return screenBpp_;
    }
    return 0;
}

void KitState::System_SetWindowClass(WStringView className) {
    // A 300-unit name keeps its first 256 units, a shorter one is kept whole.
    windowClass_ = WString(className.substr(0, 256));
}

WString KitState::System_GetWindowClass() {
    return windowClass_;
}
