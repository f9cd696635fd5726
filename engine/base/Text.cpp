/*
 * Converts between byte strings and UTF-16 with functions that share no state. The UTF-8 pair
 * gathers units into one code point, checks it and writes it out in the other encoding, so damaged
 * input costs a replacement character and the conversion goes on. The byte-wise pair maps one unit
 * to one unit without decoding, so NarrowString exactly undoes WidenLatin1.
 */
#include "engine/base/Text.h"

WString WidenUtf8(std::string_view utf8) {
    WString out;
    out.reserve(utf8.size());
    size_t i = 0;
    const size_t n = utf8.size();
    auto byte = [&](size_t k) { return static_cast<unsigned char>(utf8[k]); };
    while (i < n) {
        const unsigned c = byte(i);
        unsigned cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if (c >= 0xC2 && c <= 0xF4) {
            // The lead byte fixes the length and leaves its low bits as the first part of the
            // value: E2 82 AC starts with 0x02 and ends as 0x20AC.
            const size_t need = c < 0xE0 ? 2 : (c < 0xF0 ? 3 : 4);
            unsigned value = c & (need == 2 ? 0x1F : (need == 3 ? 0x0F : 0x07));
            size_t k = 1;
            for (; k < need && i + k < n; ++k) {
                const unsigned cc = byte(i + k);
                if ((cc & 0xC0) != 0x80) break;
                value = (value << 6) | (cc & 0x3F);
            }
            // Only the bytes that fitted are skipped, so E2 82 41 gives one U+FFFD and then 'A'.
            len = k;
            if (k == need) {
                const bool overlong =
                    (need == 3 && value < 0x800) || (need == 4 && value < 0x10000);
                const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
                if (!overlong && !surrogate && value <= 0x10FFFF) cp = value;
            }
        }
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here, which splits into D83D and DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

WString WidenLatin1(std::string_view bytes) {
    WString out;
    out.reserve(bytes.size());
    // Without the step through unsigned char, byte 0xE9 would become 0xFFE9 where char is signed.
    for (char c : bytes)
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return out;
}

std::string ToUtf8(WStringView text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned cp = text[i];
        // The length test comes first, so a high surrogate at the very end is not paired with a
        // unit beyond the text.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::string NarrowString(WStringView text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text)
        out.push_back(static_cast<char>(c & 0xFF));
    return out;
}
