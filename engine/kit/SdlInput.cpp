#include "engine/kit/SdlInput.h"

#include "engine/base/Text.h"
#include "engine/kit/Kit.h"
#include "engine/kit/VirtualKeys.h"

namespace {

int ButtonKey(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return KitKeyLButton;
        case SDL_BUTTON_RIGHT:
            return KitKeyRButton;
        case SDL_BUTTON_MIDDLE:
            return KitKeyMButton;
        case SDL_BUTTON_X1:
            return KitKeyXButton1;
        case SDL_BUTTON_X2:
            return KitKeyXButton2;
        default:
            return 0;
    }
}

// The characters a key press gives on the original platform that SDL's text input does not.
char16_t ControlChar(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_TAB:
            return 9;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return 13;
        case SDLK_ESCAPE:
            return 27;
        default:
            return 0;
    }
}

}  // namespace

void SdlInput::Press(int virtualKey, int delta) {
    if (virtualKey <= 0 || virtualKey >= 256) return;
    held_[std::size_t(virtualKey)] += delta;
    if (held_[std::size_t(virtualKey)] < 0) held_[std::size_t(virtualKey)] = 0;
    if (int generic = GenericVirtualKey(virtualKey)) {
        held_[std::size_t(generic)] += delta;
        if (held_[std::size_t(generic)] < 0) held_[std::size_t(generic)] = 0;
    }
}

void SdlInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            mouseX_ = float(event.motion.x);
            mouseY_ = float(event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            mouseX_ = float(event.button.x);
            mouseY_ = float(event.button.y);
            int key = ButtonKey(event.button.button);
            if (key != 0) {
                held_[std::size_t(key)] = event.type == SDL_MOUSEBUTTONDOWN ? 1 : 0;
                if (event.type == SDL_MOUSEBUTTONDOWN) clickedThisFrame_[std::size_t(key)] = true;
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            int notches = event.wheel.y;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            wheel_ += notches;
            break;
        }
        case SDL_KEYDOWN: {
            SDL_Scancode scancode = event.key.keysym.scancode;
            if (char16_t c = ControlChar(event.key.keysym.sym)) char_ = c;
            if (event.key.repeat || scancode < 0 || scancode >= SDL_NUM_SCANCODES) break;
            if (keyCodeOf_[scancode] != 0) break;  // already down
            int key = VirtualKeyFromSdl(scancode, event.key.keysym.sym);
            keyCodeOf_[scancode] = static_cast<unsigned char>(key);
            Press(key, 1);
            break;
        }
        case SDL_KEYUP: {
            SDL_Scancode scancode = event.key.keysym.scancode;
            if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) break;
            Press(keyCodeOf_[scancode], -1);
            keyCodeOf_[scancode] = 0;
            break;
        }
        case SDL_TEXTINPUT: {
            WString text = WidenUtf8(event.text.text);
            if (!text.empty()) char_ = text.back();
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_ENTER) pointerInWindow_ = true;
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) pointerInWindow_ = false;
            break;
        default:
            break;
    }
}

void SdlInput::EndFrame() {
    wheel_ = 0;
    char_ = 0;
    clickedThisFrame_.fill(false);
}

void SdlInput::ReleaseAll() {
    held_.fill(0);
    clickedThisFrame_.fill(false);
    keyCodeOf_.fill(0);
}

bool SdlInput::KeyHeld(int virtualKey) const {
    if (virtualKey <= 0 || virtualKey >= 256) return false;
    return held_[std::size_t(virtualKey)] > 0 || clickedThisFrame_[std::size_t(virtualKey)];
}

bool SdlInput::AnyButtonHeld() const {
    for (int key : {KitKeyLButton, KitKeyRButton, KitKeyMButton, KitKeyXButton1, KitKeyXButton2})
        if (held_[std::size_t(key)] > 0) return true;
    return false;
}
