/*
 * Expands a printf-style format over a list of typed arguments into UTF-16 text. The formatter
 * walks the format once, rebuilds each numeric specification in ASCII and lets snprintf do the
 * digits, while characters and texts are padded here. The accessors of FormatArg convert the
 * stored value to whatever the conversion asks for, so a mismatch gives a converted value or the
 * marker "(?)". Arguments are consumed strictly from left to right, including those taken by '*'.
 */
#include "engine/base/FormatString.h"

#include <algorithm>
#include <cstdio>
#include <string>

// Converts by the stored kind, not by the conversion letter: a real 3.9 under %d gives 3. An
// unsigned 4294967295 stays positive, because the value is held in 64 bits.
long long FormatArg::AsSigned() const {
    switch (kind_) {
        case Kind::Signed:
            return i_;
        case Kind::Unsigned:
        case Kind::Pointer:
            return static_cast<long long>(u_);
        case Kind::Real:
            return static_cast<long long>(d_);
        default:
            return 0;
    }
}

// A negative signed value wraps to 64 bits, so -1 under %x prints sixteen f digits whatever the
// width of the caller's type.
unsigned long long FormatArg::AsUnsigned() const {
    switch (kind_) {
        case Kind::Signed:
            return static_cast<unsigned long long>(i_);
        case Kind::Unsigned:
        case Kind::Pointer:
            return u_;
        case Kind::Real:
            return static_cast<unsigned long long>(d_);
        default:
            return 0;
    }
}

// Integers beyond 2^53 may be rounded here, as a double cannot hold them all exactly.
double FormatArg::AsReal() const {
    switch (kind_) {
        case Kind::Signed:
            return static_cast<double>(i_);
        case Kind::Unsigned:
        case Kind::Pointer:
            return static_cast<double>(u_);
        case Kind::Real:
            return d_;
        default:
            return 0;
    }
}

// Numbers are not turned into text: %s with a number prints the marker. Narrow text is decoded as
// UTF-8.
WString FormatArg::AsText() const {
    switch (kind_) {
        case Kind::WideText:
            return WString(w_);
        case Kind::NarrowText:
            return WidenUtf8(n_);
        default:
            return u"(?)";
    }
}

namespace {

// Formats one numeric conversion with the C library, from an ASCII spec.
std::string FormatNumber(const std::string& spec, char conv, const FormatArg& arg) {
    // Enough for ordinary numbers; a large %f value or a precision of up to 4096 can exceed it and
    // takes the second pass below.
    char buffer[512];
    std::string s = spec;
    int n = 0;
    switch (conv) {
        case 'd':
        case 'i':
            // The accessors return 64-bit integers, so "ll" must be added to the specification for
            // snprintf to read the argument at its real size.
            s += "lld";
            n = std::snprintf(buffer, sizeof buffer, s.c_str(), arg.AsSigned());
            break;
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            s += "ll";
            s += conv;
            n = std::snprintf(buffer, sizeof buffer, s.c_str(), arg.AsUnsigned());
            break;
        case 'p':
            // Pointers print as plain uppercase hexadecimal: 0x1a2b becomes 1A2B.
            s += "llX";
            n = std::snprintf(buffer, sizeof buffer, s.c_str(), arg.AsUnsigned());
            break;
        default:
            s += conv;
            n = std::snprintf(buffer, sizeof buffer, s.c_str(), arg.AsReal());
            break;
    }
    if (n < 0) return {};
    // snprintf returns the full length without the terminator, even when it cut the output, so
    // only n below the buffer size means that everything fitted.
    if (static_cast<size_t>(n) < sizeof buffer) return std::string(buffer, static_cast<size_t>(n));
    // One extra place for the terminator, which the resize at the end drops again. The second pass
    // must use the same accessor as the first, or n would not match.
    std::string big(static_cast<size_t>(n) + 1, '\0');
    switch (conv) {
        case 'd':
        case 'i':
            std::snprintf(big.data(), big.size(), s.c_str(), arg.AsSigned());
            break;
        case 'u':
        case 'x':
        case 'X':
        case 'o':
        case 'p':
            std::snprintf(big.data(), big.size(), s.c_str(), arg.AsUnsigned());
            break;
        default:
            std::snprintf(big.data(), big.size(), s.c_str(), arg.AsReal());
            break;
    }
    big.resize(static_cast<size_t>(n));
    return big;
}

void Pad(WString& out, const WString& body, int width, bool left) {
    // Width is a minimum: "abc" at width 5 gets two spaces, while a body longer than the width
    // gives a negative fill and is kept whole.
    const int fill = width - static_cast<int>(body.size());
    if (fill > 0 && !left) out.append(static_cast<size_t>(fill), u' ');
    out += body;
    if (fill > 0 && left) out.append(static_cast<size_t>(fill), u' ');
}

}  // namespace

WString& FormatStringArgs(WString& out, WStringView format, std::span<const FormatArg> args) {
    // Built apart from out, so the format and the arguments may be views into out's old text; it
    // is replaced only at the end.
    WString result;
    result.reserve(format.size() + 16);
    size_t next = 0;
    // Gives null once the arguments run out, which callers turn into a marker or a zero. Surplus
    // arguments are ignored.
    auto take = [&]() -> const FormatArg* { return next < args.size() ? &args[next++] : nullptr; };

    for (size_t i = 0; i < format.size(); ++i) {
        const char16_t c = format[i];
        if (c != u'%') {
            result.push_back(c);
            continue;
        }
        // A lone '%' at the very end is kept as text.
        if (i + 1 >= format.size()) {
            result.push_back(u'%');
            break;
        }
        const size_t start = i;
        size_t j = i + 1;
        if (format[j] == u'%') {
            result.push_back(u'%');
            i = j;
            continue;
        }
        std::string spec = "%";
        bool left = false;
        // '0' counts as a flag here, so "%08d" reads as flag 0 and width 8.
        while (j < format.size() && (format[j] == u'-' || format[j] == u'+' || format[j] == u' ' ||
                                     format[j] == u'#' || format[j] == u'0')) {
            if (format[j] == u'-') left = true;
            spec.push_back(static_cast<char>(format[j++]));
        }
        int width = 0;
        if (j < format.size() && format[j] == u'*') {
            const FormatArg* a = take();
            // Clamped before narrowing: a huge or most-negative width must not overflow.
            const long long given = std::clamp<long long>(a ? a->AsSigned() : 0, -4096, 4096);
            width = static_cast<int>(given < 0 ? -given : given);
            // As in printf, a negative '*' width means left alignment: -6 gives the specification
            // "%-6".
            if (given < 0) {
                left = true;
                spec.push_back('-');
            }
            spec += std::to_string(width);
            ++j;
        } else {
            while (j < format.size() && format[j] >= u'0' && format[j] <= u'9') {
                width = width * 10 + (format[j] - u'0');
                // Capping at every digit keeps the next multiplication by ten from overflowing,
                // however long the digit run.
                if (width > 4096) width = 4096;
                ++j;
            }
            if (width > 0) spec += std::to_string(width);
        }
        int precision = -1;
        if (j < format.size() && format[j] == u'.') {
            ++j;
            // A dot without digits means precision 0, distinct from -1, which means none was
            // given.
            precision = 0;
            if (j < format.size() && format[j] == u'*') {
                const FormatArg* a = take();
                const long long given = a ? a->AsSigned() : 0;
                // Negative means none, as in printf; a huge one is capped like a written one.
                precision = given < 0 ? -1 : static_cast<int>(std::min<long long>(given, 4096));
                ++j;
            } else {
                while (j < format.size() && format[j] >= u'0' && format[j] <= u'9') {
                    precision = precision * 10 + (format[j] - u'0');
                    if (precision > 4096) precision = 4096;
                    ++j;
                }
            }
            if (precision >= 0) spec += "." + std::to_string(precision);
        }
        // Length modifiers carry no meaning here: the argument's own type decides.
        while (j < format.size()) {
            const char16_t m = format[j];
            if (m == u'h' || m == u'l' || m == u'L' || m == u'z' || m == u'j' || m == u't' ||
                m == u'w') {
                ++j;
            } else if (m == u'I' && j + 2 < format.size() && format[j + 1] == u'6' &&
                       format[j + 2] == u'4') {
                j += 3;
            } else {
                break;
            }
        }
        // The format ended inside a specification: the rest is copied from its '%', so "50%-"
        // comes out unchanged.
        if (j >= format.size()) {
            result.append(format.substr(i));
            break;
        }
        const char16_t conv = format[j];
        // Moves the loop to the conversion letter, so its increment resumes just after it. The '%'
        // position stays in start.
        i = j;
        switch (conv) {
            case u'd':
            case u'i':
            case u'u':
            case u'x':
            case u'X':
            case u'o':
            case u'p':
            case u'f':
            case u'F':
            case u'e':
            case u'E':
            case u'g':
            case u'G': {
                const FormatArg* a = take();
                // The text argument is still consumed, so later conversions keep their own
                // arguments.
                if (!a || a->kind() == FormatArg::Kind::WideText ||
                    a->kind() == FormatArg::Kind::NarrowText) {
                    result += u"(?)";
                    break;
                }
                result += WidenLatin1(FormatNumber(spec, static_cast<char>(conv), *a));
                break;
            }
            case u'c':
            case u'C': {
                const FormatArg* a = take();
                WString body;
                // Any number is accepted as a character code and cut to its low 16 bits.
                if (a && a->kind() != FormatArg::Kind::WideText &&
                    a->kind() != FormatArg::Kind::NarrowText)
                    body.push_back(static_cast<char16_t>(a->AsUnsigned()));
                else
                    body = u"(?)";
                Pad(result, body, width, left);
                break;
            }
            case u's':
            case u'S': {
                const FormatArg* a = take();
                WString body = a ? a->AsText() : WString(u"(?)");
                // Precision limits the UTF-16 units taken before padding: "%5.2s" with "abc" gives
                // three spaces and "ab". The marker is cut in the same way.
                if (precision >= 0 && body.size() > static_cast<size_t>(precision))
                    body.resize(static_cast<size_t>(precision));
                Pad(result, body, width, left);
                break;
            }
            // No argument is taken for the letter itself, though a '*' before it has already used
            // one.
            default:
                // Unknown conversion: keep the text as written.
                result.append(format.substr(start, j - start + 1));
                break;
        }
    }
    out = std::move(result);
    return out;
}
