/*
 * Checks the translated texts on their way from tab-separated lines to the XML config that the
 * engine reads. One test goes the whole way: parse, build the XML, start CKXMLConfig from it and
 * ask for the translations. The others check refused lines and the project's own texts, which
 * LoadSources reads together with the resource list. CKXMLConfig and CurrentLocale are shared
 * state, so what is read from them belongs to the latest InitializeFromText.
 */
#include <gtest/gtest.h>

#include "engine/config/CKXMLConfig.h"
#include "tools/content/Generator.h"
#include "tools/content/Texts.h"

namespace {

// The title holds characters that XML must escape, so it comes back whole only if writer and
// reader agree on them.
const ConfigNames kNames{"Main.pak", "Loc.pak", "Title & <More>"};

TEST(Texts, ConfigReadsBackThroughTheEngine) {
    std::vector<TextSpec> texts;
    std::string error;
    ASSERT_TRUE(
        ParseTexts("# locale\tsection\tid\ttext\n"
                   "en\tMainMenu\t0\tPlay\n"
                   "en\tTip\t12\tA & B < C \"q\"\n"
                   "de\tMainMenu\t0\tSpielen – jetzt\n"
                   "en\tEmpty\t1\t\n",
                   texts, error))
        << error;
    const std::string xml = MakeConfigXml(texts, kNames);
    // The texts have no "fr", so the engine settles on "en", as the CurrentLocale check below
    // shows.
    ASSERT_TRUE(CKXMLConfig::InitializeFromText(xml, "fr"));
    EXPECT_EQ(ToUtf8(CKXMLConfig::GetHeader()), "Title & <More>");
    EXPECT_EQ(ToUtf8(MainResourceFile), "Main.pak");
    ASSERT_NE(CurrentLocale, nullptr);
    EXPECT_EQ(CurrentLocale->lang, "en");
    EXPECT_EQ(ToUtf8(CurrentLocale->resourceFile), "Loc.pak");
    EXPECT_EQ(ToUtf8(CKXMLConfig::GetTranslation("MainMenu", 0)), "Play");
    EXPECT_EQ(ToUtf8(CKXMLConfig::GetTranslation("Tip", 12)), "A & B < C \"q\"");
    // The texts name no logos; MakeConfigXml supplies one for the start and one for the end.
    EXPECT_EQ(CKXMLConfig::CountLogos(LogoAtStart), 1);
    EXPECT_EQ(CKXMLConfig::CountLogos(LogoAtEnd), 1);
    EXPECT_EQ(ToUtf8(CKXMLConfig::GetLogo(LogoAtStart, 0).id), "Korlune");

    // Starts again from the same XML, and German must now replace the English chosen before.
    ASSERT_TRUE(CKXMLConfig::InitializeFromText(xml, "de"));
    EXPECT_EQ(CurrentLocale->lang, "de");
    EXPECT_EQ(ToUtf8(CKXMLConfig::GetTranslation("MainMenu", 0)), "Spielen – jetzt");
    // What the second locale does not translate it says in English.
    EXPECT_EQ(ToUtf8(CKXMLConfig::GetTranslation("Tip", 12)), "A & B < C \"q\"");
    EXPECT_EQ(ToUtf8(CurrentLocale->resourceFile), "Loc.pak");
}

// Blanks are refused at parsing where the XML reader would alter them, since such a text would not
// come back as written. The duplicate case needs two lines, as neither is wrong alone.
TEST(Texts, RefusesBadLines) {
    const char* cases[] = {
        "en\tMainMenu\t0",           // no text column
        "eng\tMainMenu\t0\tPlay",    // locale of three letters
        "en\t\t0\tPlay",             // no section
        "en\tMainMenu\tx\tPlay",     // id not a number
        "en\tMainMenu\t-1\tPlay",    // negative id
        "en\tMainMenu\t0\tA\tB",     // a tab inside the text
        "en\tMainMenu\t0\tPlay ",    // a space the XML reader would drop
        "en\tMainMenu\t0\tA  B",     // doubled spaces, condensed likewise
        "en\tA\t0\tx\nen\tA\t0\ty",  // the same id twice
    };
    for (const char* c : cases) {
        std::vector<TextSpec> texts;
        std::string error;
        EXPECT_FALSE(ParseTexts(c, texts, error)) << c;
        EXPECT_NE(error.find("line"), std::string::npos) << error;
    }
}

TEST(Texts, ProjectTextsCoverTheSectionsTheGameAsksFor) {
    ContentSources sources{FONDAREL_CONTENT_DATA_DIR, FONDAREL_CONTENT_FONT};
    ResourceList list;
    std::vector<TextSpec> texts;
    std::string error;
    ASSERT_TRUE(LoadSources(sources, list, texts, error)) << error;
    // Looks at English alone, the language that stands in for texts another locale lacks.
    auto has = [&](const char* section, int id) {
        for (const TextSpec& t : texts) {
            if (t.locale == "en" && t.section == section && t.id == id) return true;
        }
        return false;
    };
    const struct {
        const char* section;
        // The last id is included: {"Rating", 2} asks for 0, 1 and 2.
        int last;
    } ranges[] = {{"TutorialGame", 33},
                  {"Trophy", 11},
                  {"TrophyDescription", 11},
                  {"TrophyNeed", 11},
                  {"LevelComplete", 23},
                  {"Rating", 2},
                  {"Credit", 15},
                  {"UpgradeDescription", 22},
                  {"Tip", 62},
                  {"OptsMenu", 7},
                  {"Pause", 3},
                  {"NeedShop", 5},
                  {"StartTrain", 5},
                  {"ShopWindow", 5},
                  {"TutorialLevelsMap", 5},
                  {"TutorialNewSpell", 4}};
    for (const auto& r : ranges) {
        for (int id = 0; id <= r.last; ++id)
            EXPECT_TRUE(has(r.section, id)) << r.section << " " << id;
    }
    EXPECT_TRUE(has("GamePanel", 0));
    EXPECT_TRUE(has("Story", 18));
}

// A skipped spell puzzle still learns the spell and passes its level: its result's title
// says the puzzle was skipped, not that it failed beside "Spell learned".
TEST(Texts, TheSkippedPuzzlesTitleSaysItWasSkipped) {
    ContentSources sources{FONDAREL_CONTENT_DATA_DIR, FONDAREL_CONTENT_FONT};
    ResourceList list;
    std::vector<TextSpec> texts;
    std::string error;
    ASSERT_TRUE(LoadSources(sources, list, texts, error)) << error;
    int found = 0;
    for (const TextSpec& t : texts) {
        if (t.locale != "en" || t.section != "LevelComplete" || t.id != 23) continue;
        EXPECT_EQ(t.text, "Puzzle skipped");
        ++found;
    }
    // Without this count a missing text would pass unnoticed, as the loop would compare nothing. A
    // value of 1 also rules out duplicates.
    EXPECT_EQ(found, 1);
}

}  // namespace
