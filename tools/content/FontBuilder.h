#pragma once
// The game font: glyphs rasterised from a TrueType font into page pictures and the glyph
// table of a font resource (type 3; layout in engine/media/CKFont.h). Glyphs are white with
// their coverage as alpha, so drawing tints them; U+00AA is drawn as a coin, U+0001 as the
// gold goal's cup and U+0002 as the first goal's star.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tools/pack/PackWriter.h"

struct BuiltFont {
    PackBytes table;               // the font resource
    std::vector<PackBytes> pages;  // PNG pictures, page 0 first
    int glyphCount = 0;
    int lineHeight = 0;  // every glyph is this high: from the cell's top to the line's bottom
    int lineTop = 0;     // where the line begins, below the cell's top; nothing draws above it
    int pointSize = 0;   // the size the TrueType font was rasterised at
};

constexpr char16_t kCoinGlyph = u'\u00AA';
constexpr char16_t kGoldGoalGlyph = u'\u0001';
constexpr char16_t kFirstGoalGlyph = u'\u0002';

// Rasterises every unit of `units` for cells `cellHeight` pixels high (the height the screens
// lay a line out for at scale 1), at the largest size whose lines fit a share of them, each
// line centred on the cell's middle; a glyph's picture ends with the line, below the middle.
// A unit the TrueType font lacks is left out and named in `missing`.
// False with a message when the font cannot be used.
bool BuildFont(const std::filesystem::path& fontFile, int cellHeight,
               const std::set<char16_t>& units, BuiltFont& out, std::vector<char16_t>& missing,
               std::string& error);
