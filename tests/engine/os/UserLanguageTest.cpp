/*
 * The first test maps locale names to language codes; the second checks which environment variable
 * supplies the name. TempHome does not cover these variables, so the second saves and restores
 * them itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/os/UserLanguage.h"

namespace {

TEST(UserLanguageTest, LocaleNamesMapToTheGamesLanguages) {
    // Encoding and modifier are ignored: "de_AT@euro" is judged as "de_AT". The region counts,
    // however: "de_BE" finds nothing although "de" alone does. "english" and "de_DEU" rule out
    // matching by prefix.
    const std::pair<const char*, const char*> cases[] = {
        {"ru_RU.UTF-8", "ru"},
        {"de_DE.UTF-8", "de"},
        {"de_AT@euro", "de"},
        {"de_LI", "de"},
        {"fr_CA.UTF-8", "fr"},
        {"fr_LU", "fr"},
        {"en_US.UTF-8", "en"},
        {"en_GB", "en"},
        {"en_TT", "en"},
        {"es_ES.UTF-8", "es"},
        {"es_PR", "es"},
        {"es_MX.utf8", "es"},
        {"de", "de"},
        {"en", "en"},
        // Not in the game's table: the configuration's default language is used.
        {"pt_PT.UTF-8", ""},
        {"pt_BR", ""},
        {"de_BE", ""},
        {"en_IN", ""},
        {"fr_MA", ""},
        {"es_US", ""},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"", ""},
        {"english", ""},
        {"de_DEU", ""},
    };
    for (const auto& [locale, code] : cases) {
        EXPECT_EQ(LanguageCodeForLocale(locale), code) << locale;
    }
}

TEST(UserLanguageTest, FirstSetVariableDecides) {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string saved[3];
    bool had[3];
    for (int i = 0; i < 3; ++i) {
        const char* value = std::getenv(names[i]);
        // Remembers unset apart from empty, so the restore can tell them apart.
        had[i] = value != nullptr;
        if (value) saved[i] = value;
        unsetenv(names[i]);
    }
    EXPECT_EQ(UserLanguageCode(), "");
    // Variables are added from weakest to strongest, each overriding the last.
    setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(UserLanguageCode(), "fr");
    setenv("LC_MESSAGES", "ru_RU.UTF-8", 1);
    EXPECT_EQ(UserLanguageCode(), "ru");
    setenv("LC_ALL", "", 1);  // empty counts as not set
    EXPECT_EQ(UserLanguageCode(), "ru");
    setenv("LC_ALL", "pt_PT.UTF-8", 1);
    // A set but unsupported locale still decides; the search does not go on to "ru".
    EXPECT_EQ(UserLanguageCode(), "");
    // Reached even after a failed check, because EXPECT does not leave the test.
    for (int i = 0; i < 3; ++i) {
        if (had[i])
            setenv(names[i], saved[i].c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

}  // namespace
