/*
 * Turns SDL events into state that can be polled and a queue of key and character events. Keyboard
 * keys go from HandleEvent through Press to Count, which keeps a hold count per code and passes
 * changes of state on to Queue; typed units reach Queue through TypeUnit. Queue holds Alt presses
 * back until another event or their release settles whose they are. EndFrame has to follow the
 * frame's reading of input, since it empties the queue, while hold counts and waiting Alt presses
 * last across frames.
 */
#include "engine/kit/SdlInput.h"

#include <algorithm>

#include "engine/base/Text.h"
#include "engine/kit/Kit.h"
#include "engine/kit/VirtualKeys.h"

namespace {

// 0 stands for a button without a key code; HandleEvent then takes just the pointer position from
// the event.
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

// A frame's worth of events is a handful; a window that is not read for long drops the
// oldest rather than grow.
constexpr std::size_t kMaxQueuedEvents = 512;

}  // namespace

void SdlInput::Push(KitInputEvent event) {
    // At 512 waiting events the next one pushes out the front, so the newest input survives.
    if (events_.size() >= kMaxQueuedEvents) events_.pop_front();
    events_.push_back(event);
}

bool SdlInput::AltHeld() const {
    return held_[std::size_t(KitKeyMenu)] > 0 || held_[std::size_t(KitKeyLMenu)] > 0 ||
           held_[std::size_t(KitKeyRMenu)] > 0;
}

void SdlInput::Queue(KitInputEvent event) {
    const bool alt =
        (event.kind == KitInputKind::KeyDown || event.kind == KitInputKind::KeyUp) &&
        (event.key == KitKeyMenu || event.key == KitKeyLMenu || event.key == KitKeyRMenu);
    if (!alt) {
        // Waiting Alt presses go out first, so that the queue keeps the order in which the keys
        // went down.
        FlushAlt();
        Push(event);
        return;
    }
    if (altSwallowed_) {
        // Alt went with a key of the window: the game sees neither its press nor its release.
        if (!AltHeld()) altSwallowed_ = false;
        return;
    }
    if (event.kind == KitInputKind::KeyDown) {
        altPresses_.push_back(event);
        return;
    }
    // Alt went up alone: its presses are the game's after all and must precede the release.
    FlushAlt();
    Push(event);
}

void SdlInput::FlushAlt() {
    for (const KitInputEvent& press : altPresses_)
        Push(press);
    altPresses_.clear();
}

void SdlInput::SwallowAlt() {
    altPresses_.clear();
    // Set only while an Alt is down; otherwise the flag would eat the next Alt press.
    altSwallowed_ = AltHeld();
}

void SdlInput::Count(int virtualKey, int delta) {
    int& held = held_[std::size_t(virtualKey)];
    const bool was = held > 0;
    // With both Shift keys the generic count runs 1, 2, 1, 0, giving one KeyDown at the first step
    // and one KeyUp at the last. The floor at 0 keeps a release without a counted press from
    // spoiling the next press.
    held = std::max(0, held + delta);
    if (was != (held > 0))
        Queue({held > 0 ? KitInputKind::KeyDown : KitInputKind::KeyUp, virtualKey, 0});
}

void SdlInput::Press(int virtualKey, int delta) {
    // Code 0 means no key, and the upper bound keeps the index inside held_.
    if (virtualKey <= 0 || virtualKey >= 256) return;
    // The generic code (Shift for either Shift key) first, as a poll by code would see it.
    if (int generic = GenericVirtualKey(virtualKey)) Count(generic, delta);
    Count(virtualKey, delta);
}

bool SdlInput::TakeEvent(KitInputEvent* event) {
    if (events_.empty()) return false;
    *event = events_.front();
    events_.pop_front();
    return true;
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
                const bool down = event.type == SDL_MOUSEBUTTONDOWN;
                // The side buttons have key codes above the pointer's three buttons and
                // arrive as key events too.
                if (key >= KitKeyXButton1 && (held_[std::size_t(key)] > 0) != down)
                    Queue({down ? KitInputKind::KeyDown : KitInputKind::KeyUp, key, 0});
                // Set rather than counted, so a repeated press or a lost release cannot pile up.
                held_[std::size_t(key)] = down ? 1 : 0;
                if (event.type == SDL_MOUSEBUTTONDOWN) clickedThisFrame_[std::size_t(key)] = true;
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            int notches = event.wheel.y;
            // A flipped wheel reports its sign reversed; negating restores the usual direction.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            wheel_ += notches;
            break;
        }
        case SDL_KEYDOWN: {
            SDL_Scancode scancode = event.key.keysym.scancode;
            // Queued after the key's own KeyDown, as text input follows its key.
            const char16_t control = ControlChar(event.key.keysym.sym);
            const bool known = scancode >= 0 && scancode < SDL_NUM_SCANCODES;
            if (!event.key.repeat && known && keyCodeOf_[scancode] == 0) {  // else held already
                int key = VirtualKeyFromSdl(scancode, event.key.keysym.sym);
                keyCodeOf_[scancode] = static_cast<unsigned char>(key);
                Press(key, 1);
            }
            // Outside the test above, so a held Backspace types again on each repeat though its
            // KeyDown is queued once.
            TypeUnit(control);
            break;
        }
        case SDL_KEYUP: {
            SDL_Scancode scancode = event.key.keysym.scancode;
            if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) break;
            // A key whose press was never recorded, such as the Enter of Alt+Enter, has code 0
            // here, which Press ignores.
            Press(keyCodeOf_[scancode], -1);
            keyCodeOf_[scancode] = 0;
            break;
        }
        case SDL_TEXTINPUT: {
            for (char16_t unit : WidenUtf8(event.text.text))
                TypeUnit(unit);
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

void SdlInput::TypeUnit(char16_t unit) {
    if (unit == 0) return;
    // Of several units in a frame char_ keeps the last; the queue carries them one by one.
    char_ = unit;
    Queue({KitInputKind::Char, 0, unit});
}

void SdlInput::EndFrame() {
    wheel_ = 0;
    char_ = 0;
    events_.clear();
    clickedThisFrame_.fill(false);
}

void SdlInput::ReleaseAll() {
    // Alt pressed as the window went (Alt+Tab) was the window manager's.
    altPresses_.clear();
    altSwallowed_ = false;
    held_.fill(0);
    clickedThisFrame_.fill(false);
    // A release arriving later finds code 0 and changes nothing.
    keyCodeOf_.fill(0);
}

bool SdlInput::KeyHeld(int virtualKey) const {
    if (virtualKey <= 0 || virtualKey >= 256) return false;
    return held_[std::size_t(virtualKey)] > 0 || clickedThisFrame_[std::size_t(virtualKey)];
}

bool SdlInput::AnyButtonHeld() const {
    // Looks at the buttons down now; unlike KeyHeld, it leaves out a tap already released.
    for (int key : {KitKeyLButton, KitKeyRButton, KitKeyMButton, KitKeyXButton1, KitKeyXButton2})
        if (held_[std::size_t(key)] > 0) return true;
    return false;
}
