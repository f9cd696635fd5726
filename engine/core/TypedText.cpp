/*
 * Grows one shared string a character at a time and drops it whole after a long enough pause,
 * counted in frames, not in seconds.
 */
#include "engine/core/TypedText.h"

WString TypedText;
std::uint32_t TypedTextIdleFrames = 0;

void AdvanceTypedText(char16_t typed) {
    if (typed != 0) {
        TypedText.push_back(typed);
        TypedTextIdleFrames = 0;
        return;
    }
    if (++TypedTextIdleFrames >= TypedTextIdleLimit) {
        TypedText.clear();
        TypedTextIdleFrames = 0;
    }
}

void ClearTypedText() {
    TypedText.clear();
    TypedTextIdleFrames = 0;
}

WString CopyTypedText() {
    return TypedText;
}
