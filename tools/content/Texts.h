#pragma once
// The game's texts, read from texts.tsv (locale, section, id, text; UTF-8, tab-separated,
// '#' starts a comment line), and the "Config.xml" made from them.

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct TextSpec {
    std::string locale;  // two letters
    std::string section;
    std::int32_t id = 0;
    std::string text;  // UTF-8
};

struct ConfigNames {
    std::string mainPack;    // file name of the main pack, beside Config.xml
    std::string localePack;  // file name of the locale pack, shared by every locale
    std::string title;       // the window title
};

bool ParseTexts(std::string_view tsv, std::vector<TextSpec>& out, std::string& error);

// One text as the locale's <Text> element, escaped.
std::string TextElement(const TextSpec& text);

// The whole "Config.xml": the default locale "en", the main pack, the splash logos (the
// built-in maker logo at start and at the end) and one Locale element per locale in the
// order they first appear, English first. Every other locale holds its own texts and, for
// the rest, the English ones.
std::string MakeConfigXml(const std::vector<TextSpec>& texts, const ConfigNames& names);

// Every UTF-16 unit the texts use.
std::set<char16_t> TextUnits(const std::vector<TextSpec>& texts);
