#include "game/panels/WordWrap.h"

std::vector<WString> WrapWords(WStringView text, float maxWidth, const TextMeasure& measure,
                               std::size_t maxLines) {
    if (maxLines == 0) maxLines = 1;
    std::vector<WString> out;
    WString line;
    // Where the current line may break: the index of its last space, npos when none. It
    // belongs to the current line only and starts afresh with every line.
    std::size_t breakAt = WString::npos;
    auto emit = [&](WString piece) {
        out.push_back(std::move(piece));
        return out.size() < maxLines;
    };
    for (char16_t c : text) {
        if (c == u'|') {
            if (!emit(std::move(line))) return out;
            line.clear();
            breakAt = WString::npos;
            continue;
        }
        WString candidate = line + c;
        if (line.empty() || measure(candidate) <= maxWidth) {
            line = std::move(candidate);
            if (c == u' ') breakAt = line.size() - 1;
            continue;
        }
        if (c == u' ') {
            // The space itself is the break.
            if (!emit(std::move(line))) return out;
            line.clear();
            breakAt = WString::npos;
            continue;
        }
        WString rest;
        if (breakAt != WString::npos && breakAt < line.size()) {
            rest = line.substr(breakAt + 1);
            line.resize(breakAt);
        }
        if (!emit(std::move(line))) return out;
        line = rest + c;
        breakAt = line.find_last_of(u' ');
        // The moved remainder may itself be too wide now: cut it before the new character.
        if (line.size() > 1 && measure(line) > maxWidth) {
            WString head = line.substr(0, line.size() - 1);
            if (!emit(std::move(head))) return out;
            line = WString(1, c);
            breakAt = WString::npos;
        }
    }
    out.push_back(std::move(line));
    return out;
}
