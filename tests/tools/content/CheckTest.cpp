/*
 * Generates a small set of content into a scratch folder, then runs the content checker over it
 * and examines the report. The fixture makes the content afresh before each test; a test may then
 * alter the list, the texts or the made files without generating again, so the report shows just
 * that difference. Problems are matched as pieces of the joined report text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/ScratchFolder.h"
#include "tools/content/Check.h"
#include "tools/content/Generator.h"

namespace {

// The frames column holds a plain count, or a place in a run such as 1/2 and 2/2 for the two water
// pictures. The subfiles column may name several, so /Menu/Flag with 1,2 is packed twice. The
// cases below replace pieces of these rows, so a change here must be made there too.
constexpr const char* kList =
    "# path\ttype\twidth\theight\tframes\tpack\tsubfiles\tlook\n"
    "/Fonts/ParmaPetit\tfont\t0\t0\t1\tlocale\t0\tfont\n"
    "/Sounds/Common/Click\tsound\t0\t0\t1\tmain\t0\teffect\n"
    "/Back\topaque\t64\t40\t1\tmain\t0\tbox\n"
    "/Objects/Water/00\talpha\t32\t75\t1/2\tmain\t1\tglass:water\n"
    "/Objects/Water/01\talpha\t32\t75\t2/2\tmain\t1\tglass:water\n"
    "/Menu/Flag\tlist\t20\t16\t3\tmain\t1,2\tbox\n"
    "/Sounds/Music/Main\tmusic\t0\t0\t1\tlocale\t1\ttune\n";

constexpr const char* kTexts =
    "en\tMainMenu\t0\tMenu\nen\tMainMenu\t1\tGäste: ª5\nde\tMainMenu\t0\tMenü\n";

// Content made from a small list, checked against a list that may differ from it.
class ContentCheck : public testing::Test {
  protected:
    void SetUp() override {
        sources_.dataDir = folder_ / "sources";
        sources_.fontFile = FONDAREL_CONTENT_FONT;
        folder_.WriteText("sources/resources.tsv", kList);
        folder_.WriteText("sources/texts.tsv", kTexts);
        std::string error;
        // A fatal failure in SetUp keeps the test body from running on half-made content.
        ASSERT_TRUE(GenerateContent(sources_, Out(), error)) << error;
    }

    std::filesystem::path Out() const { return folder_ / "out"; }

    // Rewrites only the list; Out() still holds what SetUp made from kList.
    CheckReport CheckWithList(const std::string& list) {
        folder_.WriteText("sources/resources.tsv", list);
        return CheckContent(sources_, Out());
    }

    // One problem to a line, so a search finds its text wherever it stands in the report; empty
    // when there are none.
    static std::string Problems(const CheckReport& report) {
        std::string all;
        for (const std::string& p : report.problems)
            all += p + "\n";
        return all;
    }

    ScratchFolder folder_;
    ContentSources sources_;
};

TEST_F(ContentCheck, FindsEverythingItMade) {
    const CheckReport report = CheckContent(sources_, Out());
    EXPECT_TRUE(report.Passed()) << Problems(report);
    EXPECT_EQ(report.resourcesChecked, 8);  // the list twice: one copy in each sub-file
    // One for /Back, two for the water run, and three frames of /Menu/Flag in each of its two
    // sub-files: 9.
    EXPECT_EQ(report.picturesDecoded, 1 + 2 + 3 * 2);
    EXPECT_EQ(report.soundsDecoded, 2);
    // kTexts has three rows, but the German one shares MainMenu/0 with an English one.
    EXPECT_EQ(report.textsChecked, 2);
}

TEST_F(ContentCheck, ReportsWhatIsMissingMisplacedOrOfTheWrongSize) {
    // `from` is a piece of kList, `to` replaces it, and `problem` must appear in the report.
    // Listing the music in locale sub-file 3 instead of 1, for example, is reported at sub-file 2,
    // the first one past those the content was made with.
    const struct {
        const char* from;
        const char* to;
        const char* problem;
    } cases[] = {
        {"/Back\topaque\t64\t40", "/Back\topaque\t64\t41", "/Back (main 0): 64x40, expected 64x41"},
        {"/Menu/Flag\tlist\t20\t16\t3", "/Menu/Flag\tlist\t20\t16\t4", "3 pictures, expected 4"},
        {"/Back\topaque\t64\t40\t1\tmain\t0", "/Back\talpha\t64\t40\t1\tmain\t0", "wrong type"},
        {"/Objects/Water/01\talpha\t32\t75\t2/2\tmain\t1",
         "/Objects/Water/01\talpha\t32\t75\t2/2\tmain\t2", "/Objects/Water/01 (main 2): missing"},
        // A frame added to the run after the content was made: it does not follow the others.
        {"/Objects/Water/01\talpha\t32\t75\t2/2\tmain\t1\tglass:water\n",
         "/Objects/Water/01\talpha\t32\t75\t2/3\tmain\t1\tglass:water\n"
         "/Objects/Water/02\talpha\t32\t75\t3/3\tmain\t1\tglass:water\n",
         "/Objects/Water/01 (main 1): the next frame of its run does not follow it"},
        {"/Sounds/Music/Main\tmusic\t0\t0\t1\tlocale\t1",
         "/Sounds/Music/Main\tmusic\t0\t0\t1\tlocale\t3", "Locale.pak: sub-file 2 is unreadable"},
    };
    // Each case edits a new copy of kList, so the changes do not add up.
    for (const auto& c : cases) {
        std::string list = kList;
        const std::size_t at = list.find(c.from);
        // Catches a case whose text no longer matches kList, which would otherwise replace
        // nothing.
        ASSERT_NE(at, std::string::npos) << c.from;
        list.replace(at, std::string(c.from).size(), c.to);
        const CheckReport report = CheckWithList(list);
        EXPECT_FALSE(report.Passed()) << c.to;
        EXPECT_NE(Problems(report).find(c.problem), std::string::npos) << c.to << " gave:\n"
                                                                       << Problems(report);
    }
    // A text the generated Config.xml does not hold.
    folder_.WriteText("sources/resources.tsv", kList);
    // The last case left its own list in the file, so kList goes back first and the added Shop row
    // is the only difference.
    folder_.WriteText("sources/texts.tsv", std::string(kTexts) + "en\tShop\t0\tShop\n");
    EXPECT_NE(Problems(CheckContent(sources_, Out())).find("text Shop/0 differs"),
              std::string::npos);
}

TEST_F(ContentCheck, ReportsDamagedOrMissingFiles) {
    std::filesystem::remove(Out() / "play.url");
    EXPECT_NE(Problems(CheckContent(sources_, Out())).find("play.url is missing"),
              std::string::npos);

    // A pack cut short: its sub-files cannot be read whole.
    const auto pack = Out() / "Fondarel.pak";
    std::filesystem::resize_file(pack, std::filesystem::file_size(pack) / 2);
    EXPECT_FALSE(CheckContent(sources_, Out()).Passed());

    std::filesystem::remove(pack);
    const CheckReport gone = CheckContent(sources_, Out());
    EXPECT_NE(Problems(gone).find("cannot be read"), std::string::npos) << Problems(gone);

    // The pack is still gone here, so the checker has to report this file as well and not stop at
    // the first loss.
    std::filesystem::remove(Out() / "Config.xml");
    EXPECT_NE(Problems(CheckContent(sources_, Out())).find("Config.xml: cannot be read"),
              std::string::npos);
}

}  // namespace
