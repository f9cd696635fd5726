#pragma once
// The kit's input state, filled from SDL events: pointer, buttons, wheel, keys by virtual-key
// code and the typed character of the frame.

#include <SDL.h>

#include <array>
#include <deque>
#include <vector>

#include "engine/kit/Kit.h"

class SdlInput {
  public:
    // Takes the input part of one event.
    void HandleEvent(const SDL_Event& event);
    // Called once per frame, after the frame callback: the wheel and the character are
    // those of one frame.
    void EndFrame();
    // Forgets every held key and button (the window lost the keyboard).
    void ReleaseAll();
    // The key pressed with the Alt now held belongs to the window (Alt+Enter): that Alt's
    // press and release reach the game no more than the key does.
    void SwallowAlt();

    void SetMousePosition(float x, float y) {
        mouseX_ = x;
        mouseY_ = y;
    }
    float MouseX() const { return mouseX_; }
    float MouseY() const { return mouseY_; }
    int Wheel() const { return wheel_; }
    char16_t Char() const { return char_; }
    // The next key or character event since the last EndFrame, oldest first.
    bool TakeEvent(KitInputEvent* event);
    // A mouse button pressed since the last EndFrame counts as held for that frame even when
    // it was released already: a quick tap still makes one press and one release.
    bool KeyHeld(int virtualKey) const;
    // Whether the pointer is over the window, as the window's enter and leave events say.
    bool PointerInWindow() const { return pointerInWindow_; }
    bool AnyButtonHeld() const;

  private:
    void Press(int virtualKey, int delta);
    // Queues a key or character event. The presses of Alt wait until another key comes or
    // Alt goes up alone, so that Alt+Enter, the window's, is no key press of the game.
    void Queue(KitInputEvent event);
    void Push(KitInputEvent event);
    void FlushAlt();
    bool AltHeld() const;
    // A typed unit: the frame's character, and queued.
    void TypeUnit(char16_t unit);
    // Counts a key code up or down; a code whose held state changes queues its event.
    void Count(int virtualKey, int delta);

    float mouseX_ = 0, mouseY_ = 0;
    int wheel_ = 0;
    char16_t char_ = 0;
    std::deque<KitInputEvent> events_;
    std::vector<KitInputEvent> altPresses_;  // kept over frames until Alt's use is known
    bool altSwallowed_ = false;
    bool pointerInWindow_ = true;
    // Held counts per code: Shift is held while either Shift key is.
    std::array<int, 256> held_{};
    std::array<bool, 256> clickedThisFrame_{};
    // The code each held key went down with, so that its release matches.
    std::array<unsigned char, SDL_NUM_SCANCODES> keyCodeOf_{};
};
