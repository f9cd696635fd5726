#pragma once
// Writes the whole placeholder content into a folder: "Config.xml", the main pack, the
// locale pack and "play.url". The same sources give the same bytes.

#include <filesystem>
#include <set>
#include <string>

#include "tools/content/ResourceList.h"
#include "tools/content/Texts.h"

inline constexpr const char* kMainPackName = "Fondarel.pak";
inline constexpr const char* kLocalePackName = "Locale.pak";
inline constexpr const char* kFontPath = "/Fonts/ParmaPetit";
// The screens place a label by the top of its glyph cells, scale * 45 above the line its
// text centres on, and size captions by cells scale * 90 high: the cells are 90 pixels.
inline constexpr int kFontCellHeight = 90;

struct ContentSources {
    std::filesystem::path dataDir;   // resources.tsv and texts.tsv
    std::filesystem::path fontFile;  // the TrueType font for pictures and the game font
    bool labels = false;             // names written on the plain shapes, for debugging
};

// Every unit the game font must hold: the texts, printable ASCII and Latin-1 (typed
// names), the coin and the two goal marks.
std::set<char16_t> FontUnits(const std::vector<TextSpec>& texts);

bool LoadSources(const ContentSources& sources, ResourceList& list, std::vector<TextSpec>& texts,
                 std::string& error);

// False with a message; files already in the folder are replaced only by complete ones.
bool GenerateContent(const ContentSources& sources, const std::filesystem::path& outDir,
                     std::string& error);
