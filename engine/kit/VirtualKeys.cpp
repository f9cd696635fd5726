/*
 * Turns an SDL key into a virtual-key code in two stages: the keycode decides when it is a Latin
 * letter or a digit off the keypad, and otherwise a table indexed by scancode does. The table is
 * built once, on first use, and is read-only afterwards. A separate function folds the left and
 * right modifier codes into their shared code.
 */
#include "engine/kit/VirtualKeys.h"

#include <array>

#include "engine/kit/Kit.h"

namespace {

// One byte per scancode; entries not filled in stay 0, which callers read as no code.
struct ScancodeTable {
    std::array<unsigned char, SDL_NUM_SCANCODES> codes{};

    ScancodeTable() {
        // Letters and digits are here as well for layouts whose keycodes are not Latin letters or
        // digits: a Cyrillic layout still gives a letter code by the key's position.
        for (int i = 0; i < 26; ++i)
            codes[SDL_SCANCODE_A + i] = static_cast<unsigned char>(KitKeyA + i);
        for (int i = 0; i < 9; ++i)
            codes[SDL_SCANCODE_1 + i] = static_cast<unsigned char>(KitKey0 + 1 + i);
        // SDL orders the digit row 1 to 9 and then 0, so 0 can't be part of the loop; the keypad
        // below has the same order.
        codes[SDL_SCANCODE_0] = KitKey0;
        for (int i = 0; i < 12; ++i)
            codes[SDL_SCANCODE_F1 + i] = static_cast<unsigned char>(KitKeyF1 + i);
        // SDL numbers F13 to F24 in a block apart from F1 to F12, while the virtual-key codes run
        // on: F13 is KitKeyF1 + 12.
        for (int i = 0; i < 12; ++i)
            codes[SDL_SCANCODE_F13 + i] = static_cast<unsigned char>(KitKeyF1 + 12 + i);
        for (int i = 0; i < 9; ++i)
            codes[SDL_SCANCODE_KP_1 + i] = static_cast<unsigned char>(KitKeyNumpad0 + 1 + i);
        codes[SDL_SCANCODE_KP_0] = KitKeyNumpad0;
        codes[SDL_SCANCODE_KP_MULTIPLY] = 0x6A;
        codes[SDL_SCANCODE_KP_PLUS] = 0x6B;
        codes[SDL_SCANCODE_KP_MINUS] = 0x6D;
        codes[SDL_SCANCODE_KP_PERIOD] = 0x6E;
        codes[SDL_SCANCODE_KP_DIVIDE] = 0x6F;
        // Both Enter keys give the same code, so they can't be told apart afterwards.
        codes[SDL_SCANCODE_KP_ENTER] = KitKeyReturn;
        codes[SDL_SCANCODE_BACKSPACE] = KitKeyBack;
        codes[SDL_SCANCODE_TAB] = KitKeyTab;
        codes[SDL_SCANCODE_RETURN] = KitKeyReturn;
        codes[SDL_SCANCODE_PAUSE] = KitKeyPause;
        codes[SDL_SCANCODE_CAPSLOCK] = KitKeyCapital;
        codes[SDL_SCANCODE_ESCAPE] = KitKeyEscape;
        codes[SDL_SCANCODE_SPACE] = KitKeySpace;
        codes[SDL_SCANCODE_PAGEUP] = KitKeyPrior;
        codes[SDL_SCANCODE_PAGEDOWN] = KitKeyNext;
        codes[SDL_SCANCODE_END] = KitKeyEnd;
        codes[SDL_SCANCODE_HOME] = KitKeyHome;
        codes[SDL_SCANCODE_LEFT] = KitKeyLeft;
        codes[SDL_SCANCODE_UP] = KitKeyUp;
        codes[SDL_SCANCODE_RIGHT] = KitKeyRight;
        codes[SDL_SCANCODE_DOWN] = KitKeyDown;
        codes[SDL_SCANCODE_INSERT] = KitKeyInsert;
        codes[SDL_SCANCODE_DELETE] = KitKeyDelete;
        codes[SDL_SCANCODE_LGUI] = KitKeyLWin;
        codes[SDL_SCANCODE_RGUI] = KitKeyRWin;
        codes[SDL_SCANCODE_NUMLOCKCLEAR] = KitKeyNumLock;
        codes[SDL_SCANCODE_SCROLLLOCK] = KitKeyScroll;
        codes[SDL_SCANCODE_LSHIFT] = KitKeyLShift;
        codes[SDL_SCANCODE_RSHIFT] = KitKeyRShift;
        codes[SDL_SCANCODE_LCTRL] = KitKeyLControl;
        codes[SDL_SCANCODE_RCTRL] = KitKeyRControl;
        codes[SDL_SCANCODE_LALT] = KitKeyLMenu;
        codes[SDL_SCANCODE_RALT] = KitKeyRMenu;
        // Punctuation of a US layout, by position.
        codes[SDL_SCANCODE_SEMICOLON] = 0xBA;
        codes[SDL_SCANCODE_EQUALS] = 0xBB;
        codes[SDL_SCANCODE_COMMA] = 0xBC;
        codes[SDL_SCANCODE_MINUS] = 0xBD;
        codes[SDL_SCANCODE_PERIOD] = 0xBE;
        codes[SDL_SCANCODE_SLASH] = 0xBF;
        codes[SDL_SCANCODE_GRAVE] = 0xC0;
        codes[SDL_SCANCODE_LEFTBRACKET] = 0xDB;
        codes[SDL_SCANCODE_BACKSLASH] = 0xDC;
        codes[SDL_SCANCODE_RIGHTBRACKET] = 0xDD;
        codes[SDL_SCANCODE_APOSTROPHE] = 0xDE;
        codes[SDL_SCANCODE_NONUSBACKSLASH] = 0xE2;
    }
};

const ScancodeTable& Table() {
    // A function-local static is built once even if several threads make the first call together.
    static const ScancodeTable table;
    return table;
}

}  // namespace

int VirtualKeyFromSdl(SDL_Scancode scancode, SDL_Keycode keycode) {
    // On a French layout the key in the US Q position has keycode a, so it gives KitKeyA and not
    // the table's code for Q.
    if (keycode >= SDLK_a && keycode <= SDLK_z) return KitKeyA + (keycode - SDLK_a);
    if (keycode >= SDLK_0 && keycode <= SDLK_9 &&
        !(scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_0))
        return KitKey0 + (keycode - SDLK_0);
    // Guards the table index against scancodes outside the array.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
    return Table().codes[scancode];
}

int GenericVirtualKey(int virtualKey) {
    switch (virtualKey) {
        case KitKeyLShift:
        case KitKeyRShift:
            return KitKeyShift;
        case KitKeyLControl:
        case KitKeyRControl:
            return KitKeyControl;
        case KitKeyLMenu:
        case KitKeyRMenu:
            return KitKeyMenu;
        // Codes without a side give 0, and that includes the shared modifier codes themselves.
        default:
            return 0;
    }
}
