#pragma once
// Wide text of the game: UTF-16 code units, as the game's files and fonts use them.
// wchar_t is 32 bits on Linux, so the game never uses it.

#include <string>
#include <string_view>

using WString = std::u16string;
using WStringView = std::u16string_view;

// UTF-8 to UTF-16; a malformed sequence becomes U+FFFD.
WString WidenUtf8(std::string_view utf8);
// Each byte becomes the character of the same code (0..255), as pack paths are stored.
WString WidenLatin1(std::string_view bytes);
// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(WStringView text);
// The low 8 bits of each character.
std::string NarrowString(WStringView text);
