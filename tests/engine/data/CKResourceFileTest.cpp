/*
 * Builds small packs with PackWriter, writes them to a scratch folder and reads them back,
 * checking lookups by path, index, neighbour and folder as well as nested parts. Some tests fill a
 * CKResourceFile of their own through Initialize, while others use OpenResourceFile, FindResource
 * and CloseResourceFile, which work on one shared list of open packs. That list and the log sink
 * outlive a single test, so the fixture empties the one and puts back the other after each test.
 * The last test uses the shared list from two threads at once.
 */
#include "engine/data/CKResourceFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/base/Log.h"
#include "engine/data/ScratchFolder.h"
#include "tools/pack/PackWriter.h"

namespace {

PackBytes Filled(std::size_t size, std::uint8_t value) {
    return PackBytes(size, value);
}

// The resource must not be null, since it is dereferenced at once. A failed read is reported
// without stopping the test, and the string then still has the full length.
std::string ReadAll(CKResource* resource) {
    std::string out(resource->GetSize(), '\0');
    // The source keeps a position, so it is rewound to make the result independent of earlier
    // reads.
    resource->GetSource()->Seek(0, SeekFromStart);
    EXPECT_TRUE(resource->GetSource()->Read(out.data(), 0, resource->GetSize()));
    return out;
}

// Takes the characters without a closing zero, so "click" gives an entry of exactly 5 bytes.
PackBytes Text(const std::string& s) {
    return PackBytes(s.begin(), s.end());
}

class ResourceFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sink captures this fixture, so it must be taken out again before the fixture is
        // destroyed.
        previous_ = SetLogSink([this](int, const WString& text) { log_.push_back(ToUtf8(text)); });
    }
    void TearDown() override {
        // Packs opened through the shared list would otherwise stay findable in the next test.
        // They are closed while the fixture's sink is still in place.
        CloseAllResourceFiles();
        SetLogSink(previous_);
    }
    // Returns the full path in the wide form the loader takes. Writing the same name again within
    // a test replaces the earlier pack.
    WString Write(const std::string& name, const PackWriter& pack) {
        return WidenUtf8(folder_.WriteFile(name, pack.Bytes()).string());
    }
    bool Logged(const std::string& part) const {
        for (const std::string& line : log_)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    ScratchFolder folder_;
    std::vector<std::string> log_;
    LogSink previous_;
};

TEST_F(ResourceFileTest, ReadsCompressedAndRawSubFiles) {
    for (bool compressed : {true, false}) {
        PackWriter pack;
        pack.AddSubFile(compressed)
            .AddEntry("/Sounds/Common/Click", 2, Text("click"))
            .AddEntry("/Menu/Back", 0, Text("back"))
            .AddEntry("/Sounds/Common/Bell", 1, Text("bell!"));
        CKResourceFile file;
        ASSERT_TRUE(file.Initialize(Write("a.pak", pack), 0));
        EXPECT_EQ(file.IsCompressed(), compressed);
        ASSERT_EQ(file.GetResourceCount(), 3u);

        CKResource* bell = file.GetResource(u"/Sounds/Common/Bell");
        ASSERT_NE(bell, nullptr);
        // Indices follow the order in which entries were added: Click is 0, Back is 1 and Bell is
        // 2. The neighbour at -1 is therefore Back, though it sits in another folder.
        EXPECT_EQ(bell->GetIndex(), 2);
        EXPECT_EQ(bell->GetType(), ResourceTypeAlphaImage);
        EXPECT_EQ(ReadAll(bell), "bell!");
        EXPECT_EQ(bell->GetSource()->GetPointer(0, 1), nullptr) << "the pack owns the bytes";
        EXPECT_EQ(file.GetResource(u"/sounds/common/bell"), nullptr) << "case-sensitive";
        EXPECT_EQ(file.GetResource(u"/Sounds/Common"), nullptr);

        EXPECT_EQ(file.GetResourceByIndex(1)->GetPath(), u"/Menu/Back");
        EXPECT_EQ(file.GetResourceByIndex(3), nullptr);
        EXPECT_EQ(file.GetResourceByIndex(-1), nullptr);
        EXPECT_EQ(bell->GetNeighbour(-1)->GetPath(), u"/Menu/Back");
        EXPECT_EQ(bell->GetNeighbour(1), nullptr) << "no entry after the last";

        // The argument need not be a whole folder path: "/Sounds/" finds the two entries that sit
        // in "/Sounds/Common".
        const auto sounds = file.GetResources(u"/Sounds/");
        ASSERT_EQ(sounds.size(), 2u);
        EXPECT_EQ(sounds[0]->GetPath(), u"/Sounds/Common/Click");
        // Click and Bell share one folder although Back stands between them in the table, and
        // folders come in the order of their first entry.
        ASSERT_EQ(file.GetFolders().size(), 2u);
        EXPECT_EQ(file.GetFolders()[0].path, u"/Sounds/Common");
        EXPECT_EQ(file.GetFolders()[0].resources.size(), 2u);

        file.Free();
        EXPECT_FALSE(file.IsLoaded());
        EXPECT_EQ(file.GetResource(u"/Menu/Back"), nullptr);
    }
}

TEST_F(ResourceFileTest, PathsKeepTheirSingleByteCharacters) {
    PackWriter pack;
    // The byte E9 alone is not valid UTF-8. The entry is found only if each byte of the path
    // becomes the character of the same value, here U+00E9.
    pack.AddSubFile(true).AddEntry(std::string("/Caf\xE9"), 2, Text("x"));
    CKResourceFile file;
    ASSERT_TRUE(file.Initialize(Write("a.pak", pack), 0));
    EXPECT_NE(file.GetResource(u"/Caf\u00E9"), nullptr);
}

TEST_F(ResourceFileTest, DoubleAndMultiResourcesNest) {
    PackWriter pack;
    std::vector<PackPart> frames;
    frames.push_back(PackPart::Leaf(1, Text("frame0")));
    frames.push_back(
        PackPart::Double(PackPart::Leaf(0, Text("colour")), PackPart::Leaf(0, Text("mask"))));
    // The three frames cover each kind of part inside a multi resource: a plain one, a double and
    // another multi, so parts must be parsed recursively.
    frames.push_back(PackPart::Multi({PackPart::Leaf(1, Text("deep"))}));
    pack.AddSubFile(true)
        .AddEntry("/Pad", 2, Text("pad"))
        .AddDouble("/Menu/Logo", Filled(100, 'c'), 0, Filled(20, 'm'), 1)
        .AddMulti("/Anim/Walk", frames);
    CKResourceFile file;
    ASSERT_TRUE(file.Initialize(Write("a.pak", pack), 0));

    CKResource* logo = file.GetResource(u"/Menu/Logo");
    ASSERT_EQ(logo->GetSubResourceCount(), 2u);
    CKResource* mask = logo->GetSubResource(1);
    EXPECT_EQ(mask->GetOffset(), logo->GetOffset() + 108) << "8 header bytes and the 100 of part 0";
    EXPECT_EQ(mask->GetType(), ResourceTypeAlphaImage);
    EXPECT_EQ(mask->GetIndex(), 1);
    // Parts have an index within their parent but no path, so they are reached through the parent
    // and not by a lookup.
    EXPECT_TRUE(mask->GetPath().empty());
    EXPECT_EQ(ReadAll(mask), std::string(20, 'm'));
    EXPECT_EQ(ReadAll(logo->GetSubResource(0)), std::string(100, 'c'));

    CKResource* walk = file.GetResource(u"/Anim/Walk");
    ASSERT_EQ(walk->GetSubResourceCount(), 3u);
    EXPECT_EQ(ReadAll(walk->GetSubResource(0)), "frame0");
    CKResource* pair = walk->GetSubResource(1);
    ASSERT_EQ(pair->GetSubResourceCount(), 2u);
    EXPECT_EQ(ReadAll(pair->GetSubResource(1)), "mask");
    ASSERT_EQ(walk->GetSubResource(2)->GetSubResourceCount(), 1u);
    EXPECT_EQ(ReadAll(walk->GetSubResource(2)->GetSubResource(0)), "deep");
    EXPECT_EQ(walk->GetSubResource(3), nullptr);
}

TEST_F(ResourceFileTest, LinearAndFolderLookupsGiveTheSameAnswers) {
    // The same questions are put to packs of different sizes, so an answer must not depend on how
    // many entries a pack has.
    for (int count : {99, 100, 250}) {
        PackWriter pack;
        SubFileBuilder& sub = pack.AddSubFile(true);
        sub.AddEntry("NoSlash", 2, Text("root"));
        // Starts at 1 because "NoSlash" is already entry 0, which makes the total equal to count.
        // The folder is the remainder by 7: 94 goes to Folder3 and 50 to Folder1, and both exist
        // even in the smallest pack, where i ends at 98.
        for (int i = 1; i < count; ++i)
            sub.AddEntry("/Folder" + std::to_string(i % 7) + "/Item" + std::to_string(i), 2,
                         Text(std::to_string(i)));
        CKResourceFile file;
        ASSERT_TRUE(file.Initialize(Write("a.pak", pack), 0));
        ASSERT_EQ(file.GetResourceCount(), static_cast<std::size_t>(count));
        SCOPED_TRACE(count);
        EXPECT_EQ(ReadAll(file.GetResource(u"NoSlash")), "root") << "a folder of its own name";
        EXPECT_EQ(ReadAll(file.GetResource(u"/Folder3/Item94")), "94");
        EXPECT_EQ(ReadAll(file.GetResource(u"/Folder1/Item50")), "50");
        EXPECT_EQ(file.GetResource(u"/Folder3/Item95"), nullptr) << "95 sits in Folder4";
        EXPECT_EQ(file.GetResource(u"/Folder9/Item1"), nullptr);
        EXPECT_EQ(file.GetResource(u""), nullptr);
        EXPECT_EQ(file.GetResource(u"/"), nullptr);
    }
}

TEST_F(ResourceFileTest, TheFirstOfTwoEqualPathsWinsInOnePack) {
    PackWriter pack;
    SubFileBuilder& sub = pack.AddSubFile(false);
    // Each entry holds its own number as text, so the bytes read back tell which of the 120 was
    // chosen.
    for (int i = 0; i < 120; ++i)
        sub.AddEntry("/Same", 2, Text(std::to_string(i)));
    CKResourceFile file;
    ASSERT_TRUE(file.Initialize(Write("a.pak", pack), 0));
    EXPECT_EQ(ReadAll(file.GetResource(u"/Same")), "0");
}

TEST_F(ResourceFileTest, TheLaterOpenedPackWins) {
    PackWriter pack;
    pack.AddSubFile(true).AddEntry("/Text", 2, Text("main")).AddEntry("/OnlyMain", 2, Text("m"));
    pack.AddSubFile(true).AddEntry("/Text", 2, Text("locale"));
    const WString path = Write("a.pak", pack);
    CKResourceFile* first = OpenResourceFile(path, 0);
    CKResourceFile* second = OpenResourceFile(path, 1);
    ASSERT_NE(first, second);
    EXPECT_EQ(OpenResourceFile(path, 0), first) << "the same sub-file gives the same pack";
    // Both packs hold "/Text" and the one opened last answers. "/OnlyMain" is missing there, so
    // the search goes on to the earlier pack.
    EXPECT_EQ(ReadAll(FindResource(u"/Text")), "locale");
    EXPECT_EQ(ReadAll(FindResource(u"/OnlyMain")), "m");
    CloseResourceFile(second);
    EXPECT_EQ(ReadAll(FindResource(u"/Text")), "main");
    CKResourceFile stranger;
    CloseResourceFile(&stranger);  // not listed: left alone
    CloseResourceFile(first);
    EXPECT_EQ(FindResource(u"/Text"), nullptr);
}

TEST_F(ResourceFileTest, AnIndexPastTheTableGivesAnEmptyListedPack) {
    PackWriter pack;
    pack.AddSubFile(true).AddEntry("/A", 2, Text("a"));
    pack.AddSubFile(true).AddEntry("/B", 2, Text("b"));
    const WString path = Write("Two.pak", pack);
    // Sub-files count from 0, so 2 is one past the last of the two. The log message counts from 1,
    // which gives "3/2".
    CKResourceFile* empty = OpenResourceFile(path, 2);
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->IsLoaded());
    EXPECT_EQ(empty->GetResourceCount(), 0u);
    EXPECT_TRUE(Logged("CKResourceFile::Initialize: Can't read 3/2 file in "));
    EXPECT_EQ(OpenResourceFile(path, 2), empty);
    EXPECT_EQ(FindResource(u"/A"), nullptr);
}

TEST_F(ResourceFileTest, AMissingPackFileRaisesTheStartUpError) {
    const WString path = WidenUtf8((folder_ / "Missing.pak").string());
    try {
        OpenResourceFile(path, 0);
        // FAIL returns from the test, so the checks after the try block run only when the error
        // was raised.
        FAIL() << "no error raised";
    } catch (const ResourceFileError& error) {
        EXPECT_STREQ(error.what(), "Can't read resource file");
        EXPECT_EQ(error.GetFileName(), path);
    }
    EXPECT_TRUE(Logged("CKResourceFile::Initialize: Can't read resource file - "));
    PackWriter pack;
    pack.AddSubFile(true).AddEntry("/A", 2, Text("a"));
    folder_.WriteFile("Missing.pak", pack.Bytes());
    // Same path and same index as the failed open. Had an unloaded pack stayed in the list, this
    // call would return that one and IsLoaded would be false.
    CKResourceFile* opened = OpenResourceFile(path, 0);
    EXPECT_TRUE(opened->IsLoaded()) << "the failed open left nothing behind in the list";
}

TEST_F(ResourceFileTest, ThePackPathMayUseBackslashesAndAnotherCase) {
    PackWriter pack;
    pack.AddSubFile(true).AddEntry("/A", 2, Text("a"));
    folder_.WriteFile("Data/Main.pak", pack.Bytes());
    CKResourceFile file;
    // The file was written as "Data/Main.pak", so the loader has to match both the separators and
    // the case itself where the file system does not.
    EXPECT_TRUE(file.Initialize(WidenUtf8(folder_.Path().string() + "\\data\\MAIN.PAK"), 0));
}

TEST_F(ResourceFileTest, LoadingOnAnotherThreadWhileLookingUp) {
    PackWriter pack;
    for (int k = 0; k < 4; ++k) {
        SubFileBuilder& sub = pack.AddSubFile(true);
        for (int i = 0; i < 150; ++i)
            sub.AddEntry("/S" + std::to_string(k) + "/" + std::to_string(i), 2, Text("x"));
    }
    pack.AddSubFile(true).AddEntry("/Always", 2, Text("here"));
    const WString path = Write("a.pak", pack);
    // The pack with "/Always" is opened before the thread starts and the thread never closes it,
    // so every lookup must find it while other packs come and go.
    OpenResourceFile(path, 4);

    std::atomic<bool> done{false};
    std::thread loader([&] {
        for (int round = 0; round < 20; ++round) {
            for (int k = 0; k < 4; ++k)
                OpenResourceFile(path, k);
            // Opening a listed sub-file again returns the pack already there, so this closes the
            // four packs opened just above.
            for (int k = 0; k < 4; ++k)
                CloseResourceFile(OpenResourceFile(path, k));
        }
        done = true;
    });
    int lookups = 0;
    while (!done) {
        EXPECT_NE(FindResource(u"/Always"), nullptr);
        ++lookups;
    }
    // The thread uses path and done by reference, so it must end before they go out of scope.
    // Destroying a thread that was not joined would end the program.
    loader.join();
    EXPECT_GT(lookups, 0);
}

}  // namespace
