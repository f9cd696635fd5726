/*
 * Feeds tab-separated resource lists to the parser and checks the entries or the error that come
 * back. Most tests use short lists written in the code: good lines with their columns, refused
 * lines with the reason, and repeated paths. The last one loads the project's own resources.tsv
 * and looks up paths with their pack and sub-file. A refused list must name the line at fault.
 */
#include <gtest/gtest.h>

#include "tools/content/ResourceList.h"

namespace {

TEST(ResourceList, ReadsEveryColumn) {
    ResourceList list;
    std::string error;
    ASSERT_TRUE(
        ParseResourceList("# comment\n"
                          "/Objects/Water/03\talpha\t32\t75\t4/13\tmain\t1\tglass:water\n"
                          "/Menu/Castle\tlistopaque\t640\t400\t45\tmain\t2,19\tbox\r\n"
                          "/Sounds/Music/Main\tmusic\t0\t0\t1\tlocale\t0\ttune\n",
                          list, error))
        << error;
    ASSERT_EQ(list.entries.size(), 3u);
    const ResourceSpec& water = list.entries[0];
    EXPECT_EQ(water.kind, EntryKind::Alpha);
    EXPECT_EQ(water.width, 32);
    // The file counts a run from one and the entry from zero, so "4/13" becomes runIndex 3 with
    // runLength 13.
    EXPECT_EQ(water.runIndex, 3);
    EXPECT_EQ(water.runLength, 13);
    EXPECT_EQ(water.look, "glass:water");
    // Without a slash the same column is a frame count, here 45. This line also ends in \r\n,
    // which the parser has to accept.
    EXPECT_EQ(list.entries[1].frames, 45);
    EXPECT_EQ(list.entries[1].subFiles, (std::vector<int>{2, 19}));
    EXPECT_EQ(list.entries[2].pack, PackKind::Locale);
    // The highest sub-file number among the pack's entries: main uses 1, 2 and 19, locale uses 0.
    EXPECT_EQ(list.LastSubFile(PackKind::Main), 19);
    EXPECT_EQ(list.LastSubFile(PackKind::Locale), 0);
}

TEST(ResourceList, RefusesBadLinesAndKeepsTheOldList) {
    // Each line breaks one rule, and why is a piece of the message expected for it. Numbers must
    // fill their whole field, so "10x" and "1," fail; a run such as 5/4 may not start past its
    // length, and the list type takes a frame count but no run.
    const struct {
        const char* line;
        const char* why;
    } cases[] = {
        {"/A\talpha\t10\t10\t1\tmain", "8 tab-separated"},
        {"/A\talpha\t10\t10\t1\tmain\t1\tbox\tx", "8 tab-separated"},
        {"A\talpha\t10\t10\t1\tmain\t1\tbox", "bad path"},
        {"/A\tpicture\t10\t10\t1\tmain\t1\tbox", "unknown type"},
        {"/A\talpha\t0\t10\t1\tmain\t1\tbox", "bad size"},
        {"/A\talpha\t10\t10x\t1\tmain\t1\tbox", "bad size"},
        {"/A\talpha\t10\t10\t5/4\tmain\t1\tbox", "bad frame run"},
        {"/A\tlist\t10\t10\t1/4\tmain\t1\tbox", "bad frame run"},
        {"/A\tlist\t10\t10\t0\tmain\t1\tbox", "bad frame count"},
        {"/A\talpha\t10\t10\t1\tother\t1\tbox", "unknown pack"},
        {"/A\talpha\t10\t10\t1\tmain\t1,\tbox", "bad sub-file"},
    };
    for (const auto& c : cases) {
        ResourceList list;
        // One blank entry stands for an older list; finding it still there after the failure shows
        // that nothing was cleared or added.
        list.entries.resize(1);
        std::string error;
        EXPECT_FALSE(ParseResourceList(c.line, list, error)) << c.line;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.line << " -> " << error;
        EXPECT_EQ(list.entries.size(), 1u);
    }
}

TEST(ResourceList, RefusesAPathTwiceInOneSubFileButAllowsCopies) {
    ResourceList list;
    std::string error;
    // Sub-file 5 appears twice here, but once in main and once in locale, so the two entries do
    // not collide.
    EXPECT_TRUE(ParseResourceList(
        "/A\talpha\t1\t1\t1\tmain\t5,6\tbox\n/A\talpha\t1\t1\t1\tlocale\t5\tbox\n", list, error))
        << error;
    // Here both lines put /A into main's sub-file 5. The second also names 4, and the shared 5 is
    // enough to refuse it.
    EXPECT_FALSE(ParseResourceList(
        "/A\talpha\t1\t1\t1\tmain\t5\tbox\n/A\talpha\t1\t1\t1\tmain\t4,5\tbox\n", list, error));
    EXPECT_NE(error.find("line 2"), std::string::npos);
    // A list that yields no entry at all is an error, not an empty success.
    EXPECT_FALSE(ParseResourceList("# only a comment\n", list, error));
}

// Lines appended by hand: the look may be left out, and a line given twice counts once.
TEST(ResourceList, ToleratesAppendedLines) {
    ResourceList list;
    std::string error;
    ASSERT_TRUE(
        ParseResourceList("/A\talpha\t4\t4\t1\tmain\t1\tbox\n"
                          "/S\tsound\t0\t0\t1\tmain\t1\n"
                          "/M\tmusic\t0\t0\t1\tmain\t1\t \t\n"
                          "/P\talpha\t4\t4\t1\tmain\t2\n"
                          "/A\talpha\t4\t4\t1\tmain\t1\tbox\n",
                          list, error))
        << error;
    // Five lines give four entries because the last repeats the first exactly.
    ASSERT_EQ(list.entries.size(), 4u);
    // A missing look is filled in from the type: effect for sound, tune for music, box for alpha.
    // The music line has a blank look and a trailing tab, and counts as left out too.
    EXPECT_EQ(list.entries[1].look, "effect");
    EXPECT_EQ(list.entries[2].look, "tune");
    EXPECT_EQ(list.entries[3].look, "box");
    // The same path with another size in the same sub-file is a conflict, not a copy.
    EXPECT_FALSE(ParseResourceList(
        "/A\talpha\t4\t4\t1\tmain\t1\tbox\n/A\talpha\t8\t4\t1\tmain\t1\tbox\n", list, error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

// The project's own list: the places the game relies on.
TEST(ResourceList, ProjectListHoldsWhatTheGameOpensFirst) {
    ResourceList list;
    std::string error;
    ASSERT_TRUE(LoadResourceList(FONDAREL_CONTENT_DATA_DIR "/resources.tsv", list, error)) << error;
    // Returns the first entry with this path, or null. The pointer leads into list.entries, so the
    // list must not change while it is in use.
    auto find = [&](const std::string& path) -> const ResourceSpec* {
        for (const ResourceSpec& e : list.entries) {
            if (e.path == path) return &e;
        }
        return nullptr;
    };
    struct Place {
        const char* path;
        PackKind pack;
        int subFile;
    };
    const Place places[] = {
        {"/Fonts/ParmaPetit", PackKind::Locale, 0}, {"/Sounds/Common/Click", PackKind::Main, 0},
        {"/Sounds/Music/Main", PackKind::Main, 0},  {"/Logos/Korlune", PackKind::Main, 0},
        {"/Loading/Back", PackKind::Main, 0},       {"/Rune/0", PackKind::Main, 1},
        {"/NewSpell/Block/00", PackKind::Main, 3},  {"/Shop/Back", PackKind::Main, 5},
        {"/TeachBeasty/Back", PackKind::Main, 6},   {"/Trophies/11/Big", PackKind::Main, 18},
        {"/Story/Voice/09", PackKind::Locale, 1},   {"/Story/Voice/00", PackKind::Locale, 2},
    };
    for (const Place& p : places) {
        const ResourceSpec* e = find(p.path);
        ASSERT_NE(e, nullptr) << p.path;
        EXPECT_EQ(e->pack, p.pack) << p.path;
        // An entry may be copied into several sub-files, so the wanted one need only be among
        // them.
        EXPECT_NE(std::find(e->subFiles.begin(), e->subFiles.end(), p.subFile), e->subFiles.end())
            << p.path;
    }
    // Frames stepped through as neighbours follow each other in the list.
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        const ResourceSpec& e = list.entries[i];
        // For 4/13 the test is 3 + 1 < 13, so the next entry must have runIndex 4 and the same
        // sub-files. At 13/13 it is 12 + 1 < 13, which is false, and the run may end there.
        if (e.runIndex + 1 < e.runLength) {
            ASSERT_LT(i + 1, list.entries.size());
            EXPECT_EQ(list.entries[i + 1].runIndex, e.runIndex + 1) << e.path;
            EXPECT_EQ(list.entries[i + 1].subFiles, e.subFiles) << e.path;
        }
    }
}

}  // namespace
