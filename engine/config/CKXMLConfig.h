#pragma once
// "Config.xml": the main pack path, the splash logos, and per locale the window title, the
// locale pack path and every text of the game by section and number. Read once at start;
// one locale is selected from the system language the caller passes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Text.h"

struct TextEntry {
    std::string id;  // the section, compared byte for byte
    std::int32_t idx = 0;
    WString text;
};

struct LocaleRecord {
    std::string lang;  // the first two characters of the lang attribute, or fewer
    WString name;
    WString header;  // the window title
    WString resourceFile;
    std::vector<TextEntry> texts;  // in document order
};

enum LogoKind : std::int32_t { LogoInternal = 0, LogoExternal = 1 };
enum LogoWhen : std::int32_t { LogoAtStart = 0, LogoAtEnd = 1 };

struct LogoRecord {
    std::int32_t kind = LogoExternal;
    WString id;  // a resource path for internal logos, a file path for external ones
    std::int32_t when = LogoAtStart;
};

// The main pack's path, from the Resource element of Game.
extern WString MainResourceFile;
// The selected locale, or none before a successful Initialize.
extern const LocaleRecord* CurrentLocale;

class CKXMLConfig {
  public:
    // A real file is a few tens of kilobytes, five elements deep. Anything past these is
    // refused before it is parsed: the reader descends one call per nested element.
    static constexpr std::size_t MaxDepth = 64;
    static constexpr std::size_t MaxBytes = 8 * 1024 * 1024;

    // Reads the file and selects the locale: the last whose lang equals the system
    // language, else the last whose lang equals the default one ("en" unless DefaultLocale
    // says otherwise), else the first. An empty system language means none was passed.
    // False when the file cannot be loaded, is nested deeper than MaxDepth or larger than
    // MaxBytes, or has no Game or no Locale element.
    static bool Initialize(WStringView fileName, std::string_view systemLanguage = {});
    // The same from the text of the file.
    static bool InitializeFromText(std::string_view xml, std::string_view systemLanguage = {});

    // The selected locale's text of that section and number; empty (and logged) when none.
    static WString GetTranslation(std::string_view sectionId, std::int32_t idx = 0);
    static WString GetHeader();

    static std::int32_t CountLogos(std::int32_t when);
    // The i-th logo of that moment; past the end an external record with an empty id.
    static LogoRecord GetLogo(std::int32_t when, std::int32_t i);
    // Drops every external logo whose file does not exist, keeping the order of the rest.
    static void RemoveMissingLogos();

    static const std::string& GetSystemLanguage();
    static const std::string& GetDefaultLanguage();
    static const std::vector<LocaleRecord>& GetLocales();
    static const std::vector<LogoRecord>& GetLogos();
};
