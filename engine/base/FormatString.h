#pragma once
// printf-style formatting into wide text. The arguments are typed (no C varargs), so a
// wrong conversion prints a marker instead of reading garbage. Conversions: d i u x X o
// c s S f F e E g G p %, with flags, width, precision and '*'; length modifiers
// (h hh l ll I64 z) are accepted and ignored. %s and %S take wide or narrow texts alike.

#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

#include "engine/base/Text.h"

class FormatArg {
  public:
    enum class Kind { Signed, Unsigned, Real, WideText, NarrowText, Pointer };

    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char16_t> &&
             !std::is_same_v<T, char>) FormatArg(T v) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Signed;
            i_ = v;
        } else {
            kind_ = Kind::Unsigned;
            u_ = v;
        }
    }
    FormatArg(bool v) : kind_(Kind::Signed), i_(v ? 1 : 0) {}
    FormatArg(char v) : kind_(Kind::Signed), i_(static_cast<unsigned char>(v)) {}
    FormatArg(char16_t v) : kind_(Kind::Unsigned), u_(v) {}
    template <class T>
    requires std::is_enum_v<T> FormatArg(T v)
        : FormatArg(static_cast<std::underlying_type_t<T>>(v)) {}
    FormatArg(double v) : kind_(Kind::Real), d_(v) {}
    FormatArg(float v) : kind_(Kind::Real), d_(v) {}
    FormatArg(const char16_t* s)
        : kind_(Kind::WideText), w_(s ? WStringView(s) : WStringView(u"(null)")) {}
    FormatArg(const WString& s) : kind_(Kind::WideText), w_(s) {}
    FormatArg(WStringView s) : kind_(Kind::WideText), w_(s) {}
    FormatArg(const char* s) : kind_(Kind::NarrowText), n_(s ? std::string_view(s) : "(null)") {}
    FormatArg(const std::string& s) : kind_(Kind::NarrowText), n_(s) {}
    FormatArg(std::string_view s) : kind_(Kind::NarrowText), n_(s) {}
    FormatArg(const void* p) : kind_(Kind::Pointer), u_(reinterpret_cast<std::uintptr_t>(p)) {}

    Kind kind() const { return kind_; }
    long long AsSigned() const;
    unsigned long long AsUnsigned() const;
    double AsReal() const;
    WString AsText() const;

  private:
    Kind kind_;
    long long i_ = 0;
    unsigned long long u_ = 0;
    double d_ = 0;
    WStringView w_;
    std::string_view n_;
};

WString& FormatStringArgs(WString& out, WStringView format, std::span<const FormatArg> args);

template <class... Args>
WString& FormatString(WString& out, WStringView format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatStringArgs(out, format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatStringArgs(out, format, list);
    }
}

template <class... Args>
WString FormatText(WStringView format, const Args&... args) {
    WString out;
    FormatString(out, format, args...);
    return out;
}
