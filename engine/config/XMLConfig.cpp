/*
 * Turns XML settings into records held in one process-wide state, and answers lookups of texts,
 * logos and languages from it. The text passes through PrepareForParsing and TinyXML to
 * ReadDocument, which copies what it needs, picks one locale and indexes that locale's texts.
 * Initialize only puts the reading of a file in front of InitializeFromText. Each load replaces
 * what the previous one left, so a load has to come before the lookups, and pointers to single
 * records must not be kept across the next one.
 */
#include "engine/config/XMLConfig.h"

#include <tinyxml.h>

#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/data/DataPath.h"

WString MainResourceFile;
// Points into the locales vector of the state and owns nothing. The vector must not grow or be
// reassigned while this is set.
const LocaleRecord* CurrentLocale = nullptr;

namespace {

// Every value passes a buffer of 1024 UTF-16 units on its way in, so it keeps at most 1023.
constexpr std::size_t kMaxValueUnits = 1023;

// Holds the result of one load. ForgetEverything assigns a fresh object over it, which also brings
// back the "en" default.
struct ConfigState {
    std::string systemLanguage;
    std::string defaultLanguage = "en";
    std::vector<LocaleRecord> locales;
    std::vector<LogoRecord> logos;
    // First text of the selected locale for each (idx, section).
    std::unordered_map<std::string, std::size_t> textIndex;
};

// Made on first use and never destroyed: texts may be asked for from static destructors.
ConfigState& State() {
    static ConfigState* state = new ConfigState;
    return *state;
}

// The number goes in as its raw four bytes, so the section always starts at the same offset and no
// separator is needed: two different pairs cannot give the same key. The byte order does not
// matter because keys stay in memory.
std::string TextKey(std::string_view section, std::int32_t idx) {
    std::string key(reinterpret_cast<const char*>(&idx), sizeof idx);
    key.append(section);
    return key;
}

// A missing attribute or an element without text arrives as null and becomes an empty string. The
// limit counts UTF-16 units, not characters: 1100 units are cut to 1023, or to 1022 if the cut
// would split a pair.
WString Widen(const char* utf8) {
    if (!utf8) return {};
    WString wide = WidenUtf8(utf8);
    if (wide.size() > kMaxValueUnits) {
        wide.resize(kMaxValueUnits);
        // Never end on half of a surrogate pair.
        if (wide.back() >= 0xD800 && wide.back() <= 0xDBFF) wide.pop_back();
    }
    return wide;
}

std::string Narrow(const char* text) {
    return text ? std::string(text) : std::string();
}

std::int32_t ParseIdx(const char* text) {
    if (!text) return 0;
    const char* end = text + std::strlen(text);
    while (text < end && (*text == ' ' || *text == '\t'))
        ++text;
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are stepped over by
    // hand.
    if (text < end && *text == '+') ++text;
    std::int32_t value = 0;
    const auto result = std::from_chars(text, end, value);
    // Digits before other characters still count, so "12abc" gives 12. Text without a leading
    // number and values outside 32 bits give 0, the same as a missing attribute.
    return result.ec == std::errc() ? value : 0;
}

// Attribute values are compared exactly, case included. A missing attribute reads as an empty
// string, so it takes the logged fallback branch too.
void ReadLogo(const TiXmlElement& logo, ConfigState& state) {
    LogoRecord record;
    const std::string resource = Narrow(logo.Attribute("resource"));
    if (resource == "internal") {
        record.kind = LogoInternal;
    } else if (resource == "external") {
        record.kind = LogoExternal;
    } else {
        // Treated as external: a file that does not exist is dropped before the splash.
        LogFormat(LogError, u"CKXMLConfig::Initialize: Unknown resource type - %s", resource);
        record.kind = LogoExternal;
    }
    record.id = Widen(logo.Attribute("id"));
    const std::string when = Narrow(logo.Attribute("when"));
    if (when == "start") {
        record.when = LogoAtStart;
    } else if (when == "end") {
        record.when = LogoAtEnd;
    } else {
        LogFormat(LogError, u"CKXMLConfig::Initialize: Unknown resource when - %s", when);
        record.when = LogoAtStart;
    }
    state.logos.push_back(std::move(record));
}

// Texts are all kept here, duplicates included; the index built in ReadDocument decides which one
// a lookup finds. If Header or Resource occurs more than once, the last one wins.
void ReadLocale(const TiXmlElement& element, ConfigState& state) {
    LocaleRecord locale;
    // At most the two characters that are there; a shorter code never matches a language.
    locale.lang = Narrow(element.Attribute("lang")).substr(0, 2);
    locale.name = Widen(element.Attribute("name"));
    for (const TiXmlElement* child = element.FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        const std::string_view tag = child->Value();
        if (tag == "Header") {
            locale.header = Widen(child->GetText());
        } else if (tag == "Resource") {
            locale.resourceFile = Widen(child->Attribute("file"));
        } else if (tag == "Text") {
            locale.texts.push_back(TextEntry{Narrow(child->Attribute("id")),
                                             ParseIdx(child->Attribute("idx")),
                                             Widen(child->GetText())});
        }
    }
    state.locales.push_back(std::move(locale));
}

// Needs at least one locale, because the final fallback takes the front of the vector;
// ReadDocument checks this first. Later matches overwrite earlier ones. The languages are compared
// whole, so "en_US" as system language does not match a locale stored as "en".
const LocaleRecord* SelectLocale(const ConfigState& state) {
    const LocaleRecord* bySystem = nullptr;
    const LocaleRecord* byDefault = nullptr;
    for (const LocaleRecord& locale : state.locales) {
        if (locale.lang.size() == 2 && locale.lang == state.systemLanguage) bySystem = &locale;
        if (locale.lang.size() == 2 && locale.lang == state.defaultLanguage) byDefault = &locale;
    }
    if (bySystem) return bySystem;
    if (byDefault) return byDefault;
    return &state.locales.front();
}

// CurrentLocale has to be cleared together with the state, since the assignment destroys the
// record it points to.
void ForgetEverything() {
    State() = ConfigState();
    MainResourceFile.clear();
    CurrentLocale = nullptr;
}

// The reader steps over a whole UTF-8 sequence by its first byte, so a sequence cut by the
// end of the text makes it step past the final 0 and read on. Zero bytes after the end
// stop it there. Line ends become '\n', as when the reader loads a file itself.
std::string PrepareForParsing(std::string_view xml) {
    constexpr std::size_t kPadding = 8;
    std::string text;
    text.reserve(xml.size() + kPadding);
    // Both "\r\n" and a lone '\r' become a single '\n': "a\r\nb\rc" turns into "a\nb\nc".
    for (std::size_t i = 0; i < xml.size(); ++i) {
        if (xml[i] == '\r') {
            text.push_back('\n');
            if (i + 1 < xml.size() && xml[i + 1] == '\n') ++i;
        } else {
            text.push_back(xml[i]);
        }
    }
    text.append(kPadding, '\0');
    return text;
}

bool ReadDocument(TiXmlDocument& document, std::string_view systemLanguage) {
    // Records are appended while reading, so without this a second load would add its logos and
    // locales to those of the first.
    ForgetEverything();
    ConfigState& state = State();
    state.systemLanguage = std::string(systemLanguage);

    const TiXmlElement* game = document.FirstChildElement("Game");
    if (!game) {
        Log(LogError, u"CKXMLConfig::Initialize: No Game element");
        return false;
    }
    // The children may come in any order, because the locale is chosen only after the loop, when
    // the default language and every Locale are known.
    for (const TiXmlElement* child = game->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        const std::string_view tag = child->Value();
        if (tag == "DefaultLocale") {
            state.defaultLanguage = Narrow(child->GetText());
            // With no language passed in, GetSystemLanguage reports the default one from here on.
            if (systemLanguage.empty()) state.systemLanguage = state.defaultLanguage;
        } else if (tag == "Resource") {
            MainResourceFile = Widen(child->Attribute("file"));
        } else if (tag == "Splash") {
            for (const TiXmlElement* logo = child->FirstChildElement("Logo"); logo;
                 logo = logo->NextSiblingElement("Logo"))
                ReadLogo(*logo, state);
        } else if (tag == "Locale") {
            ReadLocale(*child, state);
        }
    }
    if (state.locales.empty()) {
        Log(LogError, u"CKXMLConfig::Initialize: No Locale element");
        return false;
    }
    // Selection waits until the vector is complete: a later push_back could move the records and
    // leave the pointer dangling.
    CurrentLocale = SelectLocale(state);
    for (std::size_t i = 0; i < CurrentLocale->texts.size(); ++i) {
        const TextEntry& entry = CurrentLocale->texts[i];
        // emplace leaves an existing key alone, so if entries 4 and 9 share section and number,
        // the index keeps 4.
        state.textIndex.emplace(TextKey(entry.id, entry.idx), i);
    }
    return true;
}

}  // namespace

bool CKXMLConfig::Initialize(WStringView fileName, std::string_view systemLanguage) {
    // Binary mode hands over the line ends unchanged; PrepareForParsing is what unifies them.
    std::ifstream in(ResolveDataPath(fileName), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        LogFormat(LogError, u"CKXMLConfig::Initialize: Can't load %s", fileName);
        ForgetEverything();
        return false;
    }
    return InitializeFromText(text, systemLanguage);
}

bool CKXMLConfig::InitializeFromText(std::string_view xml, std::string_view systemLanguage) {
    const std::string text = PrepareForParsing(xml);
    // The document can be local because ReadDocument copies every string it keeps.
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error()) {
        LogFormat(LogError, u"CKXMLConfig::Initialize: Can't parse: %s (line %d)",
                  document.ErrorDesc(), document.ErrorRow());
        // A failed parse also drops the configuration loaded before, so lookups afterwards find no
        // locale rather than the old one.
        ForgetEverything();
        return false;
    }
    return ReadDocument(document, systemLanguage);
}

// The index stores positions within the texts of the locale chosen at load time. Code that points
// CurrentLocale at another record must rebuild the index as well, or the positions would refer to
// the wrong list.
WString CKXMLConfig::GetTranslation(std::string_view sectionId, std::int32_t idx) {
    const ConfigState& state = State();
    if (CurrentLocale) {
        const auto it = state.textIndex.find(TextKey(sectionId, idx));
        if (it != state.textIndex.end()) return CurrentLocale->texts[it->second].text;
    }
    LogFormat(LogError, u"CKXMLConfig::GetTranslation:: Can't find string '%s'/%d in localization",
              sectionId, idx);
    return {};
}

WString CKXMLConfig::GetHeader() {
    return CurrentLocale ? CurrentLocale->header : WString();
}

std::int32_t CKXMLConfig::CountLogos(std::int32_t when) {
    std::int32_t count = 0;
    for (const LogoRecord& logo : State().logos)
        if (logo.when == when) ++count;
    return count;
}

// The position counts only logos of the given moment: with start, end, start in the list, position
// 1 of LogoAtStart is the third record. A negative position matches nothing and gets the fallback
// record.
LogoRecord CKXMLConfig::GetLogo(std::int32_t when, std::int32_t i) {
    std::int32_t seen = 0;
    for (const LogoRecord& logo : State().logos) {
        if (logo.when != when) continue;
        if (seen == i) return logo;
        ++seen;
    }
    return LogoRecord{LogoExternal, WString(), when};
}

// Internal logos stay without a check. Removal shifts the positions GetLogo uses, so counts taken
// earlier no longer hold.
void CKXMLConfig::RemoveMissingLogos() {
    std::vector<LogoRecord>& logos = State().logos;
    std::erase_if(logos, [](const LogoRecord& logo) {
        if (logo.kind != LogoExternal) return false;
        // With an error code passed in, a path that cannot be examined does not raise a filesystem
        // exception.
        std::error_code ec;
        return logo.id.empty() || !std::filesystem::exists(ResolveDataPath(logo.id), ec);
    });
}

const std::string& CKXMLConfig::GetSystemLanguage() {
    return State().systemLanguage;
}
const std::string& CKXMLConfig::GetDefaultLanguage() {
    return State().defaultLanguage;
}
// The reference itself stays valid across loads, as the state is assigned in place, but its
// elements are replaced.
const std::vector<LocaleRecord>& CKXMLConfig::GetLocales() {
    return State().locales;
}
const std::vector<LogoRecord>& CKXMLConfig::GetLogos() {
    return State().logos;
}
