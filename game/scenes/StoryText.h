#pragma once
// Splitting the story's texts into the lines of its labels.

#include <functional>
#include <vector>

#include "engine/base/Text.h"

class CKFont;

// A wrap that reaches this many lines stops there.
constexpr std::size_t kWrapMaxLines = 8;

// Splits a text into lines no wider than maxWidth: at '|' always, else after the last
// space that keeps the line in width; a word wider than a line on its own is split after
// its last character that fits, so no text is lost. A line is measured before each
// character is added. An empty text gives one empty line, a text ending in '|' an empty
// last line. '|' breaks do not count towards the limit.
std::vector<WString> WrapText(WStringView text, const std::function<float(WStringView)>& measure,
                              float maxWidth);
std::vector<WString> WrapText(WStringView text, CKFont& font, float scale, float maxWidth);
