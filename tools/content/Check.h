#pragma once
// Loads generated content back through the engine's own readers (Config.xml, the packs,
// the font) and decodes every picture and sound, reporting what is missing, cannot be
// decoded or has the wrong size.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/content/Generator.h"

struct CheckReport {
    std::vector<std::string> problems;
    int resourcesChecked = 0;
    int picturesDecoded = 0;
    int soundsDecoded = 0;
    int textsChecked = 0;
    bool Passed() const { return problems.empty(); }
};

CheckReport CheckContent(const ContentSources& sources, const std::filesystem::path& dir);
