#pragma once
// The word-wrapper of every panel that wraps text into a fixed number of labels. '|' forces
// a break. A line breaks at its last space once the next character would make it wider
// than the labels; a word wider than a whole label is cut before the character that would
// overflow, so no line but a single too-wide character ever exceeds the width. Nothing is
// written past the last label: the rest of the text is dropped.

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/base/Text.h"

// The width of a piece of text as the label would draw it.
using TextMeasure = std::function<float(WStringView)>;

// At least one line (empty for an empty text), at most `maxLines` (0 counts as 1).
std::vector<WString> WrapWords(WStringView text, float maxWidth, const TextMeasure& measure,
                               std::size_t maxLines);
