#pragma once
// The look shared by every text of the menu: the game font, a pale blue, one black shadow
// copy (one pixel off for labels, two for button captions).

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/base/Text.h"
#include "engine/ui/CKCBlinkButton.h"
#include "engine/ui/CKCLabel.h"

inline constexpr KColor MenuTextColor{220, 240, 255};
inline constexpr KColor MenuOutlineColor{0, 0, 0};
inline constexpr float MenuButtonScale = 0.5f;

// Font, scale, colour, alignment and outline; alpha 255 and an empty text.
void SetMenuLabelLook(CKCLabel& label, float scale, std::int32_t align);
// The caption of a page button in the menu's look, at the buttons' scale.
void SetMenuButtonCaption(CKCBlinkButton& button, WStringView text,
                          std::int32_t align = AlignCenter);
