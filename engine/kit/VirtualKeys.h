#pragma once
// Windows virtual-key codes for SDL keys, the codes the game's key handling uses.

#include <SDL.h>

// The code of a key, 0 for keys the game has no code for. Letters and digits follow the
// keyboard layout (as they do on the original platform), other keys their position.
int VirtualKeyFromSdl(SDL_Scancode scancode, SDL_Keycode keycode);
// The side-neutral code of a sided key (Shift, Control, Alt), else 0.
int GenericVirtualKey(int virtualKey);
