/*
 * Turns the tab-separated text table into Config.xml and into the set of characters that the texts
 * need. ParseTexts comes first and checks each line, so MakeConfigXml and TextUnits take its list
 * as it is and report no errors. MakeConfigXml groups the list by locale and hands each text to
 * TextElement, which escapes it. No state is kept between calls.
 */
#include "tools/content/Texts.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <utility>

#include "engine/base/Text.h"

namespace {

// Works byte by byte, which suits UTF-8: the bytes of a multi-byte character all have their top
// bit set, so none can match a case here. Apostrophes stay as they are because the attributes in
// this code are written in double quotes.
std::string EscapeXml(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

const char* LocaleName(const std::string& lang) {
    if (lang == "en") return "English";
    if (lang == "de") return "Deutsch";
    return "Other";
}

}  // namespace

bool ParseTexts(std::string_view tsv, std::vector<TextSpec>& out, std::string& error) {
    std::vector<TextSpec> texts;
    // The key is locale, section and id, so the same section and id may appear once in each
    // locale.
    std::set<std::pair<std::string, std::pair<std::string, int>>> seen;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < tsv.size()) {
        std::size_t end = tsv.find('\n', start);
        if (end == std::string_view::npos) end = tsv.size();
        std::string_view line = tsv.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // what an editor shows.
        ++lineNumber;
        // Files with CRLF line ends would otherwise carry a '\r' at the end of every text.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        std::size_t t1 = line.find('\t');
        // A missing tab passes npos on to the next search result, so the single test of t3 catches
        // a line with fewer than three tabs.
        std::size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
        std::size_t t3 = t2 == std::string_view::npos ? t2 : line.find('\t', t2 + 1);
        if (t3 == std::string_view::npos) {
            error = where + "expected locale, section, id and text";
            return false;
        }
        TextSpec spec;
        spec.locale = std::string(line.substr(0, t1));
        spec.section = std::string(line.substr(t1 + 1, t2 - t1 - 1));
        std::string_view id = line.substr(t2 + 1, t3 - t2 - 1);
        spec.text = std::string(line.substr(t3 + 1));
        // from_chars stops at the first character it can't use: for "12x" it yields 12 with ptr at
        // the 'x'. Comparing ptr with the end below refuses such an id, and ec catches an empty or
        // overflowing one.
        auto [ptr, ec] = std::from_chars(id.data(), id.data() + id.size(), spec.id);
        if (spec.locale.size() != 2 || spec.section.empty() || ec != std::errc() ||
            ptr != id.data() + id.size() || spec.id < 0) {
            error = where + "bad locale, section or id";
            return false;
        }
        if (spec.text.find('\t') != std::string::npos || spec.text.size() > 1000) {
            error = where + "text with a tab or too long";
            return false;
        }
        // The XML reader condenses white space, so such a text would not read back as written.
        if (!spec.text.empty() && (spec.text.front() == ' ' || spec.text.back() == ' ' ||
                                   spec.text.find("  ") != std::string::npos)) {
            error = where + "text with leading, trailing or doubled spaces";
            return false;
        }
        if (!seen.insert({spec.locale, {spec.section, spec.id}}).second) {
            error = where + spec.section + " " + std::to_string(spec.id) + " given twice";
            return false;
        }
        texts.push_back(std::move(spec));
    }
    if (texts.empty()) {
        error = "no texts";
        return false;
    }
    // The caller's list is replaced only here, so after an error it still holds what it held
    // before.
    out = std::move(texts);
    return true;
}

std::string TextElement(const TextSpec& text) {
    std::string xml = "<Text id=\"" + EscapeXml(text.section) + "\"";
    // Id 0 is written without idx: section Shop gives <Text id="Shop">, and id 2 adds idx="2".
    if (text.id != 0) xml += " idx=\"" + std::to_string(text.id) + "\"";
    return xml + ">" + EscapeXml(text.text) + "</Text>";
}

std::string MakeConfigXml(const std::vector<TextSpec>& texts, const ConfigNames& names) {
    // English is put in before the scan, so it leads and gets its Locale element even if no text
    // is English.
    std::vector<std::string> locales{"en"};
    for (const TextSpec& t : texts) {
        if (std::find(locales.begin(), locales.end(), t.locale) == locales.end()) {
            locales.push_back(t.locale);
        }
    }
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Game>\n";
    xml += "  <DefaultLocale>en</DefaultLocale>\n";
    xml += "  <Resource file=\"" + EscapeXml(names.mainPack) + "\"/>\n";
    xml += "  <Splash>\n";
    xml += "    <Logo resource=\"internal\" id=\"Korlune\" when=\"start\"/>\n";
    xml += "    <Logo resource=\"internal\" id=\"Korlune\" when=\"end\"/>\n";
    xml += "  </Splash>\n";
    for (const std::string& lang : locales) {
        xml += "  <Locale lang=\"" + lang + "\" name=\"" + LocaleName(lang) + "\">\n";
        xml += "    <Header>" + EscapeXml(names.title) + "</Header>\n";
        xml += "    <Resource file=\"" + EscapeXml(names.localePack) + "\"/>\n";
        // The game looks texts up in the selected locale only: another locale carries
        // every English text it does not translate, so that nothing goes blank.
        auto writeText = [&xml](const TextSpec& t) { xml += "    " + TextElement(t) + "\n"; };
        // The keys this locale has itself; the fallback pass below skips them so that no key is
        // written twice.
        std::set<std::pair<std::string, std::int32_t>> own;
        for (const TextSpec& t : texts) {
            if (t.locale != lang) continue;
            writeText(t);
            own.insert({t.section, t.id});
        }
        if (lang != "en") {
            for (const TextSpec& t : texts) {
                if (t.locale == "en" && !own.count({t.section, t.id})) writeText(t);
            }
        }
        xml += "  </Locale>\n";
    }
    xml += "</Game>\n";
    return xml;
}

std::set<char16_t> TextUnits(const std::vector<TextSpec>& texts) {
    std::set<char16_t> units;
    for (const TextSpec& t : texts) {
        for (char16_t c : WidenUtf8(t.text))
            units.insert(c);
    }
    return units;
}
