/*
 * Maps a locale name to a language code through a fixed table of language and country pairs. The
 * environment lookup picks one variable and passes its value on, so an unsupported locale there
 * gives an empty code even if a later variable would match.
 */
#include "engine/os/UserLanguage.h"

#include <array>
#include <cstdlib>

namespace {

struct LanguageCountries {
    std::string_view language;
    std::string_view countries;  // two-letter codes, space-separated
};

// The countries each language is offered for, the same set the game always knew.
// en_AG stands for the Caribbean English of that set.
constexpr std::array<LanguageCountries, 5> KnownLocales = {{
    {"ru", "RU"},
    {"de", "DE CH AT LU LI"},
    {"fr", "FR BE CA CH LU"},
    {"en", "US GB AU CA NZ IE ZA JM AG BZ TT"},
    {"es", "ES MX GT CR PA DO VE CO PE AR EC CL UY PY BO SV HN NI PR"},
}};

bool ListHas(std::string_view list, std::string_view country) {
    // Each entry takes three characters with its space: "DE CH AT" is compared at 0, 3 and 6.
    for (std::size_t at = 0; at + 2 <= list.size(); at += 3) {
        if (list.substr(at, 2) == country) return true;
    }
    return false;
}

}  // namespace

std::string LanguageCodeForLocale(std::string_view locale) {
    // Cuts the encoding and modifier: "de_AT.UTF-8@euro" becomes "de_AT".
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::size_t underscore = locale.find('_');
    const std::string_view language = locale.substr(0, underscore);
    const std::string_view country =
        underscore == std::string_view::npos ? std::string_view() : locale.substr(underscore + 1);
    for (const LanguageCountries& known : KnownLocales) {
        if (known.language != language) continue;
        if (country.empty() || (country.size() == 2 && ListHas(known.countries, country))) {
            return std::string(known.language);
        }
        // A known language with an unlisted country ends the search: "de_US" gives an empty code,
        // not "de".
        return {};
    }
    return {};
}

std::string UserLanguageCode() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && value[0] != '\0') return LanguageCodeForLocale(value);
    }
    return {};
}
