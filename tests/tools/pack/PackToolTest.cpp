/*
 * Runs the pack tool inside the test process and checks its exit code, output and error text.
 * Descriptions and packs live in a scratch folder: a description is built into a pack, and the
 * pack is then listed to see what was stored. Other tests use PackWriter directly, to make a
 * damaged pack or to check its bytes and limits. Exit code 0 means success, 1 a failed build or
 * listing, and 2 a call with missing arguments.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/data/ScratchFolder.h"
#include "tools/pack/PackDescription.h"
#include "tools/pack/PackTool.h"
#include "tools/pack/PackWriter.h"

namespace {

struct ToolRun {
    int code;
    std::string out, err;
};

ToolRun Tool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = RunPackTool(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(PackToolTest, BuildsADescriptionAndListsIt) {
    // The file: path is relative and is looked up from the description's folder.
    ScratchFolder folder;
    folder.WriteText("art/click.wav", "RIFF....");
    folder.WriteText("pack.txt", R"(# the main pack
subfile zlib
entry /Sounds/Click 2 file:art/click.wav
entry "/Menu/With Blank" 1 text:abc   # a comment
double /Menu/Logo 0 hex:00010203 1 text:mask
subfile raw
multi /Anim/Walk
  part 1 text:frame0
  double 0 text:c 0 text:mm
  multi
    part 1 empty
  end
end
entry /Last 3 empty
)");
    const std::string pak = (folder / "Main.pak").string();
    ToolRun built = Tool({"build", (folder / "pack.txt").string(), pak});
    ASSERT_EQ(built.code, 0) << built.err;

    ToolRun listed = Tool({"list", pak});
    EXPECT_EQ(listed.code, 0) << listed.err;
    // Columns are sub-file, index, type, size and path, indented by two blanks per level of
    // nesting; parts have no path. A double is listed as type 4 and adds 8 bytes to its halves: 4
    // + 4 + 8 = 16 for /Menu/Logo. A multi is type 5 and adds 4 bytes plus 9 per part: /Anim/Walk
    // holds 6 + 11 + 13 = 30, and 30 + 4 + 3 * 9 = 61.
    EXPECT_EQ(listed.out,
              "0\t0\t2\t8\t/Sounds/Click\n"
              "0\t1\t1\t3\t/Menu/With Blank\n"
              "0\t2\t4\t16\t/Menu/Logo\n"
              "  0\t0\t0\t4\t\n"
              "  0\t1\t1\t4\t\n"
              "1\t0\t5\t61\t/Anim/Walk\n"
              "  1\t0\t1\t6\t\n"
              "  1\t1\t4\t11\t\n"
              "    1\t0\t0\t1\t\n"
              "    1\t1\t0\t2\t\n"
              "  1\t2\t5\t13\t\n"
              "    1\t0\t1\t0\t\n"
              "1\t1\t3\t0\t/Last\n");
}

TEST(PackToolTest, ReportsTheLineOfABadDescription) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"entry /A 0 empty\n", 1, "subfile line"},
        {"subfile zlib\nbake /A\n", 2, "unknown command"},
        {"subfile lzma\n", 1, "zlib or raw"},
        {"subfile zlib\nentry /A 256 empty\n", 2, "not a number"},
        {"subfile zlib\nentry /A 1 file:missing.png\n", 2, "cannot read"},
        {"subfile zlib\nentry /A 1 hex:0G\n", 2, "hex digits"},
        {"subfile zlib\nentry \"/A 1 empty\n", 2, "quote"},
        {"subfile zlib\nmulti /A\npart 1 empty\n", 3, "not closed"},
        {"subfile zlib\nmulti /A\nentry /B 1 empty\nend\n", 3, "inside a multi"},
        {"# nothing\n", 1, "no subfile"},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        PackWriter pack;
        PackDescriptionError error;
        EXPECT_FALSE(ReadPackDescription(c.text, folder.Path(), pack, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.message.find(c.message), std::string::npos) << c.text << error.message;
    }
    folder.WriteText("bad.txt", "subfile zlib\nentry\n");
    ToolRun run = Tool({"build", (folder / "bad.txt").string(), (folder / "x.pak").string()});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("bad.txt:2: entry needs a path"), std::string::npos) << run.err;
    // A failed build must leave no pack behind that could be taken for a finished one.
    EXPECT_FALSE(std::filesystem::exists(folder / "x.pak"));
}

TEST(PackToolTest, ListingADamagedPackReportsItAndListsTheRest) {
    ScratchFolder folder;
    PackWriter pack;
    pack.AddSubFile(true).AddEntry("/Good", 2, {1, 2});
    // Three bytes that form no valid sub-file. The one after it must still be listed under its own
    // number, 2, while the exit code turns to 1.
    pack.AddSubFileBytes({1, 2, 3});
    pack.AddSubFile(false).AddEntry("/AlsoGood", 0, {});
    const std::string pak = folder.WriteFile("a.pak", pack.Bytes()).string();
    ToolRun run = Tool({"list", pak});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "0\t0\t2\t2\t/Good\n2\t0\t0\t0\t/AlsoGood\n");
    EXPECT_NE(run.err.find("sub-file 1 is damaged"), std::string::npos) << run.err;

    EXPECT_EQ(Tool({"list", (folder / "missing.pak").string()}).code, 1);
    EXPECT_EQ(Tool({"list"}).code, 2);
    ToolRun help = Tool({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("fondarel-pack build DESCRIPTION OUT"), std::string::npos);
}

TEST(PackWriterTest, IsDeterministicAndWritesWholeFilesOnly) {
    auto make = [] {
        PackWriter pack;
        pack.AddSubFile(true, 9)
            .AddEntry("/A", 1, PackBytes(5000, 7))
            .AddMulti("/M", {PackPart::Leaf(0, {1})});
        pack.AddSubFile(false).AddDouble("/D", {1}, 0, {2}, 1);
        return pack;
    };
    // Each call builds a new writer, so equal bytes show that nothing from a single run, such as a
    // time or an address, gets into the pack.
    EXPECT_EQ(make().Bytes(), make().Bytes());

    ScratchFolder folder;
    std::string error;
    // Write does not create missing folders; it fails and fills in the error.
    EXPECT_FALSE(make().Write(folder / "no/such/folder/a.pak", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << "no half-written file is left";
    ASSERT_TRUE(make().Write(folder / "a.pak", &error)) << error;
    EXPECT_EQ(std::filesystem::file_size(folder / "a.pak"), make().Bytes().size());

    // 1 << 24 is 16777216, the first length that does not fit in 24 bits. Building the part must
    // succeed; the refusal comes from Encode.
    const PackPart tooBig =
        PackPart::Double(PackPart::Leaf(0, PackBytes(1 << 24)), PackPart::Leaf(0, {}));
    EXPECT_THROW(tooBig.Encode(), std::length_error);
    // The explicit length 4 keeps the zero byte inside the path; without it the string would end
    // at "/A" and be a valid path.
    EXPECT_THROW(SubFileBuilder(true).AddEntry(std::string("/A\0B", 4), 0, {}),
                 std::invalid_argument);
}

}  // namespace
