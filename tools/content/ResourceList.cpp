/*
 * Turns the text of the resource table into checked entries. LoadResourceList reads the file and
 * passes its text to ParseResourceList, which walks the lines, has ParseLine convert each one and
 * then checks it against the entries already taken. Parsing stops at the first bad line: ParseLine
 * gives the reason, ParseResourceList adds the line number and LoadResourceList the file name. The
 * result is built aside and moved to the caller after everything has passed.
 */
#include "tools/content/ResourceList.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

namespace {

// Empty fields are kept, so "a,,b" gives three and an empty text gives one empty field. The views
// point into `line`, whose text must outlive them.
std::vector<std::string_view> SplitFields(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        std::size_t end = line.find(separator, start);
        if (end == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
}

// The whole text must be a number in range: from_chars takes no leading blank or plus sign, the
// end check refuses trailing characters and an overflow sets ec. `value` is written on success
// alone.
bool ParseInt(std::string_view text, int& value, int minimum, int maximum) {
    if (text.empty()) return false;
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if (v < minimum || v > maximum) return false;
    value = v;
    return true;
}

bool ParseKind(std::string_view text, EntryKind& kind) {
    static const std::pair<std::string_view, EntryKind> kNames[] = {
        {"opaque", EntryKind::Opaque}, {"alpha", EntryKind::Alpha},
        {"list", EntryKind::List},     {"listopaque", EntryKind::ListOpaque},
        {"font", EntryKind::Font},     {"sound", EntryKind::Sound},
        {"music", EntryKind::Music},
    };
    for (const auto& [name, value] : kNames) {
        if (text == name) {
            kind = value;
            return true;
        }
    }
    return false;
}

// Pack paths are stored one byte a character and end with a 0 byte.
bool IsValidPath(std::string_view path) {
    if (path.size() < 2 || path.front() != '/') return false;
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and be
    // refused as control characters.
    return std::none_of(path.begin(), path.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// The sound names must be ones MakeSound accepts. Its other looks, "voice" and "loop", have to be
// asked for in the list.
std::string DefaultLook(EntryKind kind) {
    switch (kind) {
        case EntryKind::Sound:
            return "effect";
        case EntryKind::Music:
            return "tune";
        case EntryKind::Font:
            return "font";
        default:
            return "box";
    }
}

// Compares everything but the line number, which differs between repeats. The order of sub-files
// counts: "0,1" and "1,0" are not the same entry.
bool SameEntry(const ResourceSpec& a, const ResourceSpec& b) {
    return a.path == b.path && a.kind == b.kind && a.width == b.width && a.height == b.height &&
           a.frames == b.frames && a.runIndex == b.runIndex && a.runLength == b.runLength &&
           a.pack == b.pack && a.subFiles == b.subFiles && a.look == b.look;
}

// Expects a freshly made spec, because the run fields are left at their defaults when the line
// names no run. On failure the spec may be half filled, and the caller has to drop it.
bool ParseLine(std::string_view line, ResourceSpec& spec, std::string& why) {
    std::vector<std::string_view> f = SplitFields(line, '\t');
    // Trailing blanks and tabs of a hand-edited line mean nothing.
    while (f.size() > 7 && f.back().find_first_not_of(" ") == std::string_view::npos)
        f.pop_back();
    // Popping stops at seven fields, so a blank look counts as left out while a blank among the
    // required fields still reaches its own check.
    if (f.size() != 7 && f.size() != 8) {
        why = "expected 8 tab-separated fields (the look may be left out), found " +
              std::to_string(f.size());
        return false;
    }
    spec.path = std::string(f[0]);
    if (!IsValidPath(spec.path)) {
        why = "bad path '" + spec.path + "'";
        return false;
    }
    if (!ParseKind(f[1], spec.kind)) {
        why = "unknown type '" + std::string(f[1]) + "'";
        return false;
    }
    // The kind has to be known before the sizes: pictures need at least 1 by 1, while fonts and
    // sounds may give 0.
    const bool picture = spec.IsPicture();
    if (!ParseInt(f[2], spec.width, picture ? 1 : 0, 4096) ||
        !ParseInt(f[3], spec.height, picture ? 1 : 0, 4096)) {
        why = "bad size";
        return false;
    }
    std::string_view frames = f[4];
    // A slash marks a frame of a run: "3/8" becomes runIndex 2, runLength 8 and frames 1. Lists
    // are refused here, as their frames field is a plain picture count.
    std::size_t slash = frames.find('/');
    if (slash != std::string_view::npos) {
        int index = 0, length = 0;
        if (!ParseInt(frames.substr(0, slash), index, 1, 1000) ||
            !ParseInt(frames.substr(slash + 1), length, 1, 1000) || index > length ||
            spec.kind == EntryKind::List || spec.kind == EntryKind::ListOpaque) {
            why = "bad frame run '" + std::string(frames) + "'";
            return false;
        }
        spec.runIndex = index - 1;
        spec.runLength = length;
        spec.frames = 1;
    } else if (!ParseInt(frames, spec.frames, 1, 1000)) {
        why = "bad frame count '" + std::string(frames) + "'";
        return false;
    }
    if (f[5] == "main") {
        spec.pack = PackKind::Main;
    } else if (f[5] == "locale") {
        spec.pack = PackKind::Locale;
    } else {
        why = "unknown pack '" + std::string(f[5]) + "'";
        return false;
    }
    spec.subFiles.clear();
    // An empty field splits into one empty piece, which ParseInt refuses, so an accepted entry has
    // at least one sub-file. A repeat such as "2,2" passes here and is caught by the duplicate
    // check in ParseResourceList.
    for (std::string_view s : SplitFields(f[6], ',')) {
        int index = 0;
        if (!ParseInt(s, index, 0, 63)) {
            why = "bad sub-file list '" + std::string(f[6]) + "'";
            return false;
        }
        spec.subFiles.push_back(index);
    }
    // The look is taken as written and not checked; for sounds, MakeSound reports an unknown one.
    spec.look = f.size() == 8 ? std::string(f[7]) : DefaultLook(spec.kind);
    return true;
}

}  // namespace

int ResourceList::LastSubFile(PackKind pack) const {
    // Starting at -1 makes the result plus one the number of sub-files needed, 0 for an unused
    // pack.
    int last = -1;
    for (const ResourceSpec& e : entries) {
        if (e.pack != pack) continue;
        for (int s : e.subFiles)
            last = std::max(last, s);
    }
    return last;
}

bool ParseResourceList(std::string_view text, ResourceList& out, std::string& error) {
    ResourceList list;
    // The pack is part of the key, so one path may stand in sub-file 0 of both main and locale.
    std::set<std::pair<std::string, std::pair<int, int>>> seen;  // path in pack and sub-file
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a newline is still read; `start` then passes the end of the text and
        // the loop stops.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before comments and empty lines are skipped, so messages match the numbering of
        // an editor.
        ++lineNumber;
        // Files are read in binary mode, so a Windows line ending leaves its '\r' here, where it
        // would stick to the last field.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        ResourceSpec spec;
        std::string why;
        if (!ParseLine(line, spec, why)) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return false;
        }
        spec.line = lineNumber;
        // The same line given again (appended twice, say) adds nothing.
        if (std::any_of(list.entries.begin(), list.entries.end(),
                        [&](const ResourceSpec& e) { return SameEntry(e, spec); })) {
            continue;
        }
        // Runs after the test for exact repeats, which would otherwise be reported as errors. Each
        // sub-file is keyed separately, so two lines clash as soon as they share a path, a pack
        // and one sub-file.
        for (int s : spec.subFiles) {
            auto key = std::make_pair(spec.path, std::make_pair(static_cast<int>(spec.pack), s));
            if (!seen.insert(key).second) {
                error = "line " + std::to_string(lineNumber) + ": '" + spec.path +
                        "' listed twice in one sub-file";
                return false;
            }
        }
        list.entries.push_back(std::move(spec));
    }
    // Text with nothing but comments and empty lines counts as a failure too.
    if (list.entries.empty()) {
        error = "the list is empty";
        return false;
    }
    out = std::move(list);
    return true;
}

// An empty file is read successfully as an empty text; it is ParseResourceList that then refuses
// it. `out` changes on success alone.
bool ReadTextFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    out = buffer.str();
    return true;
}

bool LoadResourceList(const std::filesystem::path& file, ResourceList& out, std::string& error) {
    std::string text;
    if (!ReadTextFile(file, text)) {
        error = "cannot read " + file.string();
        return false;
    }
    if (!ParseResourceList(text, out, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}
