/*
 * Moves the image even on frames when it stays hidden, so it is already at the mouse when it next
 * shows.
 */
#include "game/shared/DrawnPointer.h"

#include "engine/core/CKEngine.h"
#include "engine/input/MouseState.h"
#include "game/rules/ProfileVariables.h"

void UpdateDrawnPointer(CKCImage& pointer, bool active) {
    pointer.SetPosition(MouseX, MouseY);
    if (active && CKEngine::IsMouseInScreen() && CustomCursor) {
        pointer.Show();
    } else {
        pointer.Hide();
        if (active && !CustomCursor) CKEngine::ShowCursor(true);
    }
}
