#pragma once
// Characters typed lately, for the scenes that look for hidden words. The engine loop calls
// AdvanceTypedText once a frame, after it has sent the frame's Symbol event; scenes read
// TypedText and, after a match, empty it and zero TypedTextIdleFrames themselves.

#include <cstdint>

#include "engine/base/Text.h"

extern WString TypedText;
// Frames since the last typed character.
extern std::uint32_t TypedTextIdleFrames;

// Frames without typing after which TypedText is emptied.
inline constexpr std::uint32_t TypedTextIdleLimit = 300;

// `typed` is the frame's character, 0 for none: a character is appended and restarts the
// idle count; a frame without one counts, and the 300th such frame empties the text.
void AdvanceTypedText(char16_t typed);

// Empties TypedText and restarts its idle count.
void ClearTypedText();
// A copy of TypedText, for a scene to search.
WString CopyTypedText();
