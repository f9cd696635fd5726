/*
 * Gives labels and button captions one common text style, so that callers pass only what differs:
 * the scale or the text, and the alignment.
 */
#include "game/scenes/MenuLook.h"

#include "game/shared/GameGlobals.h"

void SetMenuLabelLook(CKCLabel& label, float scale, std::int32_t align) {
    label.SetupEmpty(&GameFont, scale, 255, MenuTextColor, align);
    label.SetOutline(OutlineOneCopy, MenuOutlineColor, 1);
}

void SetMenuButtonCaption(CKCBlinkButton& button, WStringView text, std::int32_t align) {
    button.SetCaption(text, &GameFont, MenuButtonScale, align, MenuTextColor, OutlineOneCopy,
                      MenuOutlineColor, 2);
}
