#include "engine/config/CKXMLConfig.h"

#include <tinyxml.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/data/DataPath.h"

WString MainResourceFile;
const LocaleRecord* CurrentLocale = nullptr;

namespace {

// Every value passes a buffer of 1024 UTF-16 units on its way in, so it keeps at most 1023.
constexpr std::size_t kMaxValueUnits = 1023;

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

std::string TextKey(std::string_view section, std::int32_t idx) {
    std::string key(reinterpret_cast<const char*>(&idx), sizeof idx);
    key.append(section);
    return key;
}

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
    if (text < end && *text == '+') ++text;
    std::int32_t value = 0;
    const auto result = std::from_chars(text, end, value);
    return result.ec == std::errc() ? value : 0;
}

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

void ForgetEverything() {
    State() = ConfigState();
    MainResourceFile.clear();
    CurrentLocale = nullptr;
}

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not a whole, valid one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    if (byte < 0x80) return 1;
    if (byte >= 0xC2 && byte <= 0xDF) length = 2;
    if (byte >= 0xE0 && byte <= 0xEF) length = 3;
    if (byte >= 0xF0 && byte <= 0xF4) length = 4;
    if (length == 0 || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

// The reader steps over a whole UTF-8 sequence by its first byte, so a broken sequence would
// swallow the markup after it (and one cut by the end would make it read past the final
// 0): each byte of a broken sequence becomes U+FFFD, and zero bytes after the end stop the
// reader there. Line ends become '\n', as when the reader loads a file itself.
std::string PrepareForParsing(std::string_view xml) {
    constexpr std::size_t kPadding = 8;
    std::string text;
    text.reserve(xml.size() + kPadding);
    for (std::size_t i = 0; i < xml.size();) {
        if (xml[i] == '\r') {
            text.push_back('\n');
            i += (i + 1 < xml.size() && xml[i + 1] == '\n') ? 2 : 1;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(xml, i);
        if (length == 0) {
            text.append("\xEF\xBF\xBD");
            ++i;
            continue;
        }
        text.append(xml.substr(i, length));
        i += length;
    }
    text.append(kPadding, '\0');
    return text;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// How deep the reader would nest elements in the (prepared) text, found without parsing:
// each non-empty start tag goes one level down, each end tag one up. Markup is recognised
// as the reader does it (comments, character data, "<!" and "<?" up to the first '>',
// quoted attribute values), so the depth is never less than the reader's. Declarations
// whose quoted values hold spaces or '>' are taken as too deep: there the reader and this
// count could part ways. Returns MaxDepth + 1 as soon as the depth passes MaxDepth.
std::size_t NestingDepth(std::string_view text) {
    constexpr std::size_t TooDeep = CKXMLConfig::MaxDepth + 1;
    std::size_t depth = 0;
    std::size_t i = 0;
    const auto startsWith = [&](std::string_view what) {
        return text.substr(i, what.size()) == what;
    };
    const auto skipPast = [&](std::string_view end) {
        const std::size_t found = text.find(end, i);
        i = found == std::string_view::npos ? text.size() : found + end.size();
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        if (startsWith("<!--")) {
            skipPast("-->");
        } else if (startsWith("<![CDATA[")) {
            skipPast("]]>");
        } else if (startsWith("</")) {
            if (depth > 0) --depth;
            skipPast(">");
        } else if (startsWith("<?")) {
            char quote = 0;
            for (i += 2; i < text.size() && (quote || text[i] != '>'); ++i) {
                if (quote) {
                    if (text[i] == '>' || IsSpace(text[i])) return TooDeep;
                    if (text[i] == quote) quote = 0;
                } else if (text[i] == '"' || text[i] == '\'') {
                    quote = text[i];
                }
            }
            ++i;
        } else if (startsWith("<!")) {
            skipPast(">");
        } else {
            // A start tag, or what the reader takes for one up to its '>'.
            char quote = 0;
            char last = 0;
            for (++i; i < text.size(); ++i) {
                const char c = text[i];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
                last = c;
            }
            ++i;
            if (last != '/' && ++depth > CKXMLConfig::MaxDepth) return TooDeep;
        }
    }
    return depth;
}

bool ReadDocument(TiXmlDocument& document, std::string_view systemLanguage) {
    ForgetEverything();
    ConfigState& state = State();
    state.systemLanguage = std::string(systemLanguage);

    const TiXmlElement* game = document.FirstChildElement("Game");
    if (!game) {
        Log(LogError, u"CKXMLConfig::Initialize: No Game element");
        return false;
    }
    for (const TiXmlElement* child = game->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        const std::string_view tag = child->Value();
        if (tag == "DefaultLocale") {
            state.defaultLanguage = Narrow(child->GetText());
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
    CurrentLocale = SelectLocale(state);
    for (std::size_t i = 0; i < CurrentLocale->texts.size(); ++i) {
        const TextEntry& entry = CurrentLocale->texts[i];
        state.textIndex.emplace(TextKey(entry.id, entry.idx), i);
    }
    return true;
}

}  // namespace

bool CKXMLConfig::Initialize(WStringView fileName, std::string_view systemLanguage) {
    std::ifstream in(ResolveDataPath(fileName), std::ios::binary);
    // One byte past the limit is enough to refuse it; the rest is never read.
    std::string text(MaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    if (!in.is_open() || in.bad()) {
        LogFormat(LogError, u"CKXMLConfig::Initialize: Can't load %s", fileName);
        ForgetEverything();
        return false;
    }
    return InitializeFromText(text, systemLanguage);
}

bool CKXMLConfig::InitializeFromText(std::string_view xml, std::string_view systemLanguage) {
    if (xml.size() > MaxBytes) {
        LogFormat(LogError, u"CKXMLConfig::Initialize: Larger than %d bytes",
                  static_cast<int>(MaxBytes));
        ForgetEverything();
        return false;
    }
    const std::string text = PrepareForParsing(xml);
    if (NestingDepth(text) > MaxDepth) {
        LogFormat(LogError, u"CKXMLConfig::Initialize: Elements nested deeper than %d levels",
                  static_cast<int>(MaxDepth));
        ForgetEverything();
        return false;
    }
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error()) {
        LogFormat(LogError, u"CKXMLConfig::Initialize: Can't parse: %s (line %d)",
                  document.ErrorDesc(), document.ErrorRow());
        ForgetEverything();
        return false;
    }
    return ReadDocument(document, systemLanguage);
}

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

LogoRecord CKXMLConfig::GetLogo(std::int32_t when, std::int32_t i) {
    std::int32_t seen = 0;
    for (const LogoRecord& logo : State().logos) {
        if (logo.when != when) continue;
        if (seen == i) return logo;
        ++seen;
    }
    return LogoRecord{LogoExternal, WString(), when};
}

void CKXMLConfig::RemoveMissingLogos() {
    std::vector<LogoRecord>& logos = State().logos;
    std::erase_if(logos, [](const LogoRecord& logo) {
        if (logo.kind != LogoExternal) return false;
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
const std::vector<LocaleRecord>& CKXMLConfig::GetLocales() {
    return State().locales;
}
const std::vector<LogoRecord>& CKXMLConfig::GetLogos() {
    return State().logos;
}
