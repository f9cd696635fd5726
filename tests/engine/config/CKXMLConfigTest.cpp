/*
 * Feeds small XML documents to CKXMLConfig, from text and from files, and checks which locale is
 * chosen, how strings and logos are looked up, and which input is refused. The parsed result lives
 * in static and global state (CurrentLocale, MainResourceFile, the logo list), so each Initialize
 * call has to replace what the one before it left. A fixture collects the log, because several
 * failures show there and not in a return value. Helpers build the repetitive markup.
 */
#include "engine/config/CKXMLConfig.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/data/ScratchFolder.h"

namespace {

class XMLConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sink holds this, so TearDown has to put the previous one back before the fixture is
        // destroyed.
        previous_ = SetLogSink([this](int, const WString& text) { log_.push_back(ToUtf8(text)); });
    }
    void TearDown() override { SetLogSink(previous_); }
    // Compares whole lines, so a test has to spell the message out in full, prefix included.
    bool Logged(const std::string& text) const {
        for (const std::string& line : log_)
            if (line == text) return true;
        return false;
    }

    std::vector<std::string> log_;
    LogSink previous_;
};

// The header text works as a marker: GetHeader later tells which of several locales was chosen,
// even when two have the same lang.
std::string Locale(const std::string& lang, const std::string& header) {
    return "<Locale lang=\"" + lang + "\" name=\"" + lang + "\"><Header>" + header +
           "</Header></Locale>";
}

TEST_F(XMLConfigTest, SelectsTheLocale) {
    struct Case {
        const char* name;
        std::string defaultLocale;  // the DefaultLocale element, or none when empty
        std::vector<std::pair<std::string, std::string>> locales;
        std::string system;
        std::string expected;
    };
    // Order of choice: the system language, then DefaultLocale, then en, then the first locale. In
    // the deu row the first two characters match de, so D wins; in the last row d matches neither
    // as system language nor as default, which leaves E.
    const Case cases[] = {
        {"system language", "en", {{"en", "E"}, {"de", "D"}, {"fr", "F"}}, "de", "D"},
        {"unknown system language falls back to the default",
         "en",
         {{"fr", "F"}, {"en", "E"}},
         "xx",
         "E"},
        {"no default and no en gives the first", "", {{"fr", "F"}, {"de", "D"}}, "xx", "F"},
        {"en is the default default", "", {{"fr", "F"}, {"en", "E"}}, "xx", "E"},
        {"the later of two equal langs",
         "en",
         {{"de", "D1"}, {"en", "E"}, {"de", "D2"}},
         "de",
         "D2"},
        {"no system language: the default one", "fr", {{"en", "E"}, {"fr", "F"}}, "", "F"},
        {"case-sensitive", "en", {{"de", "D"}, {"en", "E"}}, "DE", "E"},
        {"only two characters of lang count", "en", {{"deu", "D"}, {"en", "E"}}, "de", "D"},
        {"a one-letter lang never matches", "d", {{"en", "E"}, {"d", "D"}}, "d", "E"},
    };
    for (const Case& c : cases) {
        std::string xml = "<Game>";
        // An empty field leaves the element out altogether, which is how the rows without a
        // default reach the built-in en.
        if (!c.defaultLocale.empty())
            xml += "<DefaultLocale>" + c.defaultLocale + "</DefaultLocale>";
        for (const auto& [lang, header] : c.locales)
            xml += Locale(lang, header);
        xml += "</Game>";
        ASSERT_TRUE(CKXMLConfig::InitializeFromText(xml, c.system)) << c.name;
        EXPECT_EQ(ToUtf8(CKXMLConfig::GetHeader()), c.expected) << c.name;
    }
}

TEST_F(XMLConfigTest, LooksTextsUpBySectionAndNumber) {
    const std::string xml = R"(<?xml version="1.0" encoding="utf-8"?>
<Game>
  <Resource file="Data\Main.pak"/>
  <Unknown>ignored</Unknown>
  <Locale lang="en" name="English">
    <Header>Fondarel</Header>
    <Resource file="Data\En.pak"/>
    <Text id="MainMenu">Play</Text>
    <Text id="MainMenu" idx="1">Options</Text>
    <Text id="MainMenu" idx="1">Second copy</Text>
    <Text id="Shop" idx="7">Цена: ª5</Text>
    <Text id="Empty" idx="2"/>
    <Other/>
  </Locale>
</Game>)";
    ASSERT_TRUE(CKXMLConfig::InitializeFromText(xml, "en"));
    EXPECT_EQ(MainResourceFile, u"Data\\Main.pak");
    ASSERT_NE(CurrentLocale, nullptr);
    EXPECT_EQ(CurrentLocale->resourceFile, u"Data\\En.pak");
    EXPECT_EQ(CurrentLocale->name, u"English");
    EXPECT_EQ(CKXMLConfig::GetTranslation("MainMenu", 0), u"Play") << "no idx means 0";
    EXPECT_EQ(CKXMLConfig::GetTranslation("MainMenu", 1), u"Options") << "the first one wins";
    EXPECT_EQ(CKXMLConfig::GetTranslation("Shop", 7), u"Цена: \u00AA5");
    // An empty string that exists and one that does not exist read the same; the log tells them
    // apart, and up to here it has to be empty.
    EXPECT_TRUE(CKXMLConfig::GetTranslation("Empty", 2).empty());
    EXPECT_TRUE(log_.empty());

    // Section names are compared with case and in full: mainmenu and MainMen both miss, and so
    // does a number that the section lacks.
    EXPECT_TRUE(CKXMLConfig::GetTranslation("mainmenu", 0).empty());
    EXPECT_TRUE(
        Logged("CKXMLConfig::GetTranslation:: Can't find string 'mainmenu'/0 in localization"));
    EXPECT_TRUE(CKXMLConfig::GetTranslation("MainMenu", 2).empty());
    EXPECT_TRUE(CKXMLConfig::GetTranslation("MainMen", 0).empty());
}

TEST_F(XMLConfigTest, LongValuesKeep1023Units) {
    // Pair is 1022 letters plus a character of two UTF-16 units, 1024 in all. A cut at 1023 would
    // leave half a surrogate pair, so the whole character goes and 1022 units stay.
    const std::string xml = "<Game><Locale lang=\"en\"><Text id=\"Long\">" +
                            std::string(1500, 'a') + "</Text><Text id=\"Pair\">" +
                            std::string(1022, 'b') + "\xF0\x9F\x8D\xB0</Text></Locale></Game>";
    ASSERT_TRUE(CKXMLConfig::InitializeFromText(xml));
    EXPECT_EQ(CKXMLConfig::GetTranslation("Long", 0), WString(1023, u'a'));
    EXPECT_EQ(CKXMLConfig::GetTranslation("Pair", 0), WString(1022, u'b')) << "no half of a pair";
}

TEST_F(XMLConfigTest, ReadsTheSplashLogos) {
    ScratchFolder folder;
    // The XML names this file as \logos\MAKER.png, so both the separators and the case differ from
    // what is on disk.
    folder.WriteText("Logos/Maker.png", "png");
    const std::string root = folder.Path().string();
    const std::string xml =
        "<Game><Splash>"
        "<Logo resource=\"internal\" id=\"/Splash/Logo\" when=\"start\"/>"
        "<Logo resource=\"external\" id=\"" +
        root +
        "\\logos\\MAKER.png\" when=\"start\"/>"
        "<Logo resource=\"external\" id=\"" +
        root +
        "\\Gone.png\" when=\"end\"/>"
        "<Logo resource=\"Internal\" id=\"/Splash/Odd\" when=\"later\"/>"
        "<NotALogo/>"
        "</Splash><Locale lang=\"en\"/></Game>";
    ASSERT_TRUE(CKXMLConfig::InitializeFromText(xml));
    EXPECT_TRUE(Logged("CKXMLConfig::Initialize: Unknown resource type - Internal"));
    EXPECT_TRUE(Logged("CKXMLConfig::Initialize: Unknown resource when - later"));
    ASSERT_EQ(CKXMLConfig::GetLogos().size(), 4u) << "the odd logo is still appended";

    // Three at the start are the internal logo, MAKER.png and the one with the unknown when, which
    // is counted as a start logo; Gone.png is the one at the end.
    EXPECT_EQ(CKXMLConfig::CountLogos(LogoAtStart), 3);
    EXPECT_EQ(CKXMLConfig::CountLogos(LogoAtEnd), 1);
    const LogoRecord first = CKXMLConfig::GetLogo(LogoAtStart, 0);
    EXPECT_EQ(first.kind, LogoInternal);
    EXPECT_EQ(first.id, u"/Splash/Logo");
    // Index 5 is past the three start logos: the answer is a record with an empty id that still
    // carries the when that was asked for.
    const LogoRecord past = CKXMLConfig::GetLogo(LogoAtStart, 5);
    EXPECT_EQ(past.kind, LogoExternal);
    EXPECT_TRUE(past.id.empty());
    EXPECT_EQ(past.when, LogoAtStart);

    CKXMLConfig::RemoveMissingLogos();
    ASSERT_EQ(CKXMLConfig::GetLogos().size(), 2u);
    EXPECT_EQ(CKXMLConfig::GetLogo(LogoAtStart, 0).id, u"/Splash/Logo");
    EXPECT_EQ(CKXMLConfig::GetLogo(LogoAtStart, 1).kind, LogoExternal) << "found despite case";
    EXPECT_EQ(CKXMLConfig::CountLogos(LogoAtEnd), 0);
}

TEST_F(XMLConfigTest, RefusesFilesWithoutGameOrLocale) {
    const char* broken[] = {
        "",
        "<Game><Locale lang=\"en\">",  // not well formed
        "<Other><Locale lang=\"en\"/></Other>",
        "<Game><Resource file=\"a\"/></Game>",
    };
    for (const char* xml : broken) {
        // A refusal must also clear the result: the lookups then find no locale and return empty
        // strings, and nothing of an earlier successful call shows through.
        EXPECT_FALSE(CKXMLConfig::InitializeFromText(xml)) << xml;
        EXPECT_EQ(CurrentLocale, nullptr);
        EXPECT_TRUE(CKXMLConfig::GetTranslation("Any", 0).empty());
        EXPECT_TRUE(CKXMLConfig::GetHeader().empty());
    }
}

TEST_F(XMLConfigTest, LoadsTheFileWhateverItsCase) {
    ScratchFolder folder;
    folder.WriteText(
        "Config.xml",
        "<Game><DefaultLocale>de</DefaultLocale><Locale lang=\"en\"><Header>E</Header></Locale>"
        "<Locale lang=\"de\"><Header>D</Header></Locale></Game>");
    // No system language is passed here, so DefaultLocale picks de although en comes first.
    ASSERT_TRUE(CKXMLConfig::Initialize(WidenUtf8((folder / "CONFIG.XML").string())));
    EXPECT_EQ(CKXMLConfig::GetHeader(), u"D");
    EXPECT_EQ(CKXMLConfig::GetSystemLanguage(), "de") << "taken from DefaultLocale";
    EXPECT_FALSE(CKXMLConfig::Initialize(WidenUtf8((folder / "Missing.xml").string()), "en"));
}

TEST_F(XMLConfigTest, ReadsAFileWrittenOnWindows) {
    ScratchFolder folder;
    folder.WriteText(
        "Config.xml",
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Game>\r\n"
        "<Locale lang=\"en\"><Text id=\"Two\">one\r\ntwo</Text></Locale>\r\n</Game>\r\n");
    ASSERT_TRUE(CKXMLConfig::Initialize(WidenUtf8((folder / "Config.xml").string())));
    EXPECT_EQ(CKXMLConfig::GetTranslation("Two", 0), u"one two") << "white space condenses";
}

// Nested deeper than any real file (about 50,000 levels in 350 KB) once overflowed the
// reader's stack.
std::string Nested(std::size_t depth, const std::string& inner = {}) {
    std::string xml = "<Game><Locale lang=\"en\">";
    // Game and Locale are the first two levels, so the count starts at 2: Nested(4) adds two a
    // elements.
    for (std::size_t i = 2; i < depth; ++i)
        xml += "<a>";
    xml += inner;
    for (std::size_t i = 2; i < depth; ++i)
        xml += "</a>";
    return xml + "</Locale></Game>";
}

TEST_F(XMLConfigTest, RefusesFilesNestedDeeperOrLargerThanAnyRealOne) {
    EXPECT_FALSE(CKXMLConfig::InitializeFromText(Nested(200000)));
    EXPECT_EQ(CurrentLocale, nullptr);
    EXPECT_TRUE(Logged("CKXMLConfig::Initialize: Elements nested deeper than " +
                       std::to_string(CKXMLConfig::MaxDepth) + " levels"));

    // The limit itself is still accepted and one level more is refused.
    EXPECT_TRUE(CKXMLConfig::InitializeFromText(Nested(CKXMLConfig::MaxDepth)));
    EXPECT_FALSE(CKXMLConfig::InitializeFromText(Nested(CKXMLConfig::MaxDepth + 1)));

    // Markup that only looks like nesting is not counted: closed empty elements, '>' and
    // "/>" in attribute values, comments, character data and processing instructions.
    std::string lookalikes;
    // These stand inside the deepest allowed element, so one piece of lookalike markup counted as
    // a level would already exceed the limit.
    for (std::size_t i = 0; i < 4 * CKXMLConfig::MaxDepth; ++i)
        lookalikes += "<b x=\"/>\" y='a>b'/><!-- <c> --><![CDATA[<d>]]><?p <e>?>";
    EXPECT_TRUE(CKXMLConfig::InitializeFromText(Nested(CKXMLConfig::MaxDepth, lookalikes)));

    // A broken UTF-8 sequence once swallowed the quote after it, so the reader nested what
    // a count of the markup took for empty elements; it must not get deep either way.
    std::string swallowed = "<Game><Locale lang=\"en\">";
    for (int i = 0; i < 200000; ++i)
        swallowed += "<a x=\"\xC3\"/></a>\">";
    // The return value is left unchecked; what counts is that the call comes back and leaves no
    // locale.
    CKXMLConfig::InitializeFromText(swallowed);
    EXPECT_EQ(CurrentLocale, nullptr);

    std::string large = "<Game><Locale lang=\"en\"><Header>";
    // The text alone is MaxBytes long, so the markup around it takes the document over the limit.
    large.append(CKXMLConfig::MaxBytes, 'x');
    large += "</Header></Locale></Game>";
    EXPECT_FALSE(CKXMLConfig::InitializeFromText(large));
    EXPECT_TRUE(Logged("CKXMLConfig::Initialize: Larger than " +
                       std::to_string(CKXMLConfig::MaxBytes) + " bytes"));

    ScratchFolder folder;
    folder.WriteText("Config.xml", Nested(200000));
    EXPECT_FALSE(CKXMLConfig::Initialize(WidenUtf8((folder / "Config.xml").string())));
    folder.WriteText("Config.xml", large);
    EXPECT_FALSE(CKXMLConfig::Initialize(WidenUtf8((folder / "Config.xml").string())));
    EXPECT_EQ(CurrentLocale, nullptr);
}

}  // namespace
