#include "game/scenes/StoryText.h"

#include "engine/media/CKFont.h"

std::vector<WString> WrapText(WStringView text, const std::function<float(WStringView)>& measure,
                              float maxWidth) {
    std::vector<WString> lines;
    WString line;
    std::size_t breakAt = 0;  // length of the line just after its last space; 0 for none
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u'|') {
            lines.push_back(line);
            line.clear();
            // A break position belongs to the line it was found in.
            breakAt = 0;
            continue;
        }
        const char16_t c = text[i];
        if (c == u' ') {
            line.push_back(c);
            breakAt = line.size();
            continue;
        }
        if (!line.empty() && measure(line) > maxWidth) {
            std::size_t cut = breakAt;
            if (cut == 0 || cut > line.size()) {
                // One word wider than the line: keep as much of it as fits (at least one
                // character, so the walk always moves on).
                cut = 1;
                while (cut < line.size() &&
                       measure(WStringView(line).substr(0, cut + 1)) <= maxWidth)
                    ++cut;
            }
            lines.push_back(line.substr(0, cut));
            line = line.substr(cut);
            breakAt = 0;
            if (lines.size() >= kWrapMaxLines) return lines;
        }
        line.push_back(c);
    }
    return lines;
}

std::vector<WString> WrapText(WStringView text, CKFont& font, float scale, float maxWidth) {
    return WrapText(
        text, [&font, scale](WStringView part) { return font.GetStringWidth(part, scale); },
        maxWidth);
}
