#pragma once
// The language the game speaks to the user, as one of the codes that "Config.xml" uses
// ("ru", "de", "fr", "en", "es"), from the user's locale.

#include <string>
#include <string_view>

// A POSIX locale name such as "de_AT.UTF-8@euro" to its code: the language and country
// pairs the game knows (a bare language counts as its main country); anything else,
// "C" and "POSIX" included, gives the empty code, so the configuration's default is used.
std::string LanguageCodeForLocale(std::string_view locale);
// The code for the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty.
std::string UserLanguageCode();
