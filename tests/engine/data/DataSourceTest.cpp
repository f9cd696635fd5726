/*
 * Checks how a data source over memory and one over a file behave at their edges: short reads,
 * ranges that wrap, clamped seeks and refused writes. The sequential calls (ReadNext, WriteNext
 * and the typed ones) move a cursor, while Read and Write take an absolute offset and a length.
 * The two sources differ on a short ReadNext: the memory one copies what is left and moves to the
 * end, the file one reads nothing and stays put. Tests on files build them in a ScratchFolder, as
 * does the path lookup test at the end.
 */
#include "engine/data/DataSource.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>

#include "engine/data/DataPath.h"
#include "engine/data/ScratchFolder.h"

namespace {

struct MemorySource {
    // Each byte equals its own offset, so a value read back tells where it came from. The array
    // must stay declared before the source, which takes its address during initialisation.
    std::array<std::uint8_t, 10> bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    KDataPointer source{bytes.data(), 10};
};

TEST(KDataPointerTest, ReadNextPastTheEndCopiesTheRestAndReturnsZero) {
    MemorySource m;
    m.source.Seek(8, SeekFromStart);
    std::uint8_t out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    // Two of the four bytes exist. The 0 means "not the whole request", not "nothing copied", and
    // the 0xEE left in out[2] shows that copying stopped there.
    EXPECT_EQ(m.source.ReadNext(out, 4), 0u);
    EXPECT_EQ(out[0], 8);
    EXPECT_EQ(out[1], 9);
    EXPECT_EQ(out[2], 0xEE);
    EXPECT_EQ(m.source.GetPosition(), 10u);
    m.source.Seek(8, SeekFromStart);
    // A typed read cut short gives 0 rather than a number made of the bytes 8 and 9, yet still
    // uses them up.
    EXPECT_EQ(m.source.ReadUInt32(), 0u);
    EXPECT_EQ(m.source.GetPosition(), 10u);
}

TEST(KDataPointerTest, SeekKeepsTheCursorInsideTheSource) {
    struct Case {
        std::uint32_t from;
        std::int32_t offset;
        int origin;
        std::uint32_t expected;
    };
    // From the end, a positive offset counts backwards: 10 - 3 = 7, while -4 would land on 14 and
    // is held at 10. The size itself is a valid position.
    const Case cases[] = {
        {0, 20, SeekFromStart, 10},
        {0, -5, SeekFromStart, 0},
        {0, 3, SeekFromEnd, 7},
        {0, 20, SeekFromEnd, 0},  // would wrap below the start
        {0, -4, SeekFromEnd, 10},
        {5, -3, SeekFromCursor, 2},
        {5, 100, SeekFromCursor, 10},
        {5, -100, SeekFromCursor, 0},
        {4, 1, 7, 4},  // unknown origin leaves the cursor
    };
    for (const Case& c : cases) {
        MemorySource m;
        m.source.Seek(static_cast<std::int32_t>(c.from), SeekFromStart);
        EXPECT_EQ(m.source.Seek(c.offset, c.origin), c.expected)
            << "from " << c.from << " offset " << c.offset << " origin " << c.origin;
        std::uint8_t sink[16];
        m.source.ReadNext(sink, 16);  // must stay inside the 10 bytes under ASan
    }
}

TEST(KDataPointerTest, RangesThatWrapAroundAreRefused) {
    MemorySource m;
    std::uint8_t out[32];
    // In 32 bits 0xFFFFFFF8 + 0x10 wraps to 8, which a plain test of offset + length against 10
    // would let through. The write below wraps the same way, to 2.
    EXPECT_FALSE(m.source.Read(out, 0xFFFFFFF8u, 0x10));
    EXPECT_FALSE(m.source.Write(out, 4, 0xFFFFFFFEu));
    EXPECT_FALSE(m.source.Read(out, 6, 5));
    EXPECT_TRUE(m.source.Read(out, 6, 4));
    // An empty range that starts exactly at the end is still valid.
    EXPECT_TRUE(m.source.Read(out, 10, 0));
    EXPECT_EQ(m.source.GetPosition(), 0u) << "Read never moves the cursor";
    m.source.Seek(9, SeekFromStart);
    // Here 9 + 0xFFFFFFFF wraps to 8. One byte is left, so the 32-byte buffer is not overrun
    // despite the huge length.
    EXPECT_EQ(m.source.ReadNext(out, 0xFFFFFFFFu), 0u);
    EXPECT_EQ(m.source.GetPosition(), 10u);
}

TEST(KDataPointerTest, TypedValuesAreLittleEndianAndShortWritesFail) {
    std::array<std::uint8_t, 8> bytes{};
    KDataPointer source(bytes.data(), 8);
    // The three writes take 2 + 4 + 1 = 7 of the 8 bytes, leaving one for the short write further
    // down.
    EXPECT_TRUE(source.WriteUInt16(0xBEEF));
    EXPECT_TRUE(source.WriteInt32(-2));
    EXPECT_TRUE(source.WriteBool(true));
    EXPECT_EQ(bytes[0], 0xEF);
    EXPECT_EQ(bytes[1], 0xBE);
    EXPECT_EQ(bytes[2], 0xFE);
    EXPECT_EQ(bytes[5], 0xFF);
    EXPECT_FALSE(source.WriteUInt16(0x1234)) << "only one byte fits";
    // A failed write is not undone: the low byte of 0x1234 went into the last place and the cursor
    // moved on. ReadInt8 picks it up below.
    EXPECT_EQ(bytes[7], 0x34);
    EXPECT_EQ(source.GetPosition(), 8u);

    source.Seek(0, SeekFromStart);
    EXPECT_EQ(source.ReadUInt16(), 0xBEEF);
    EXPECT_EQ(source.ReadInt32(), -2);
    EXPECT_TRUE(source.ReadBool());
    EXPECT_EQ(source.ReadInt8(), 0x34);
    EXPECT_FALSE(source.ReadBool()) << "nothing left to read";
}

TEST(KDataPointerTest, OnlyOwnedMemoryGivesAPointer) {
    MemorySource m;
    EXPECT_EQ(m.source.GetPointer(0, 4), nullptr);

    auto owned = std::make_unique<std::uint8_t[]>(6);
    owned[2] = 42;
    KDataPointer adopted;
    adopted.Adopt(std::move(owned), 6);
    // The range 2 + 4 ends exactly at the size of 6; with 5 it would pass it, and the whole
    // request gets null.
    ASSERT_NE(adopted.GetPointer(2, 4), nullptr);
    EXPECT_EQ(*adopted.GetPointer(2, 4), 42);
    EXPECT_EQ(adopted.GetPointer(2, 5), nullptr);
    adopted.Close();
    EXPECT_FALSE(adopted.IsOpened());
    EXPECT_EQ(adopted.GetSize(), 0u);
}

TEST(KNonCachedFileTest, ReadsInPlaceAndNeverReadsPastTheEnd) {
    ScratchFolder folder;
    folder.WriteFile("Data/Logo.bin", {1, 2, 3, 4, 5, 6});
    KNonCachedFile file;
    // Written for another system: backslashes and another letter case.
    const std::string winPath = (folder.Path() / "data").string() + "\\LOGO.BIN";
    ASSERT_TRUE(file.Open(WidenUtf8(winPath), DataSourceRead));
    EXPECT_EQ(file.GetSize(), 6u);

    std::uint8_t out[8] = {};
    EXPECT_EQ(file.ReadNext(out, 2), 2u);
    // Offset 4 holds 5 and 6. The sequential position stays at 2, so the next byte read is 3.
    EXPECT_TRUE(file.Read(out, 4, 2));
    EXPECT_EQ(out[0], 5);
    EXPECT_EQ(file.ReadUInt8(), 3) << "Read puts the file position back";
    EXPECT_EQ(file.ReadNext(out, 4), 0u) << "past the end nothing is read";
    EXPECT_EQ(file.GetPosition(), 3u);
    EXPECT_FALSE(file.Read(out, 0xFFFFFFFFu, 2));
    // The file source adds the offset to the end, 6 - 2 = 4, so it takes the opposite sign from
    // the memory source.
    EXPECT_EQ(file.Seek(-2, SeekFromEnd), 4u);
    EXPECT_EQ(file.Seek(100, SeekFromCursor), 6u);
    EXPECT_EQ(file.GetPointer(0, 1), nullptr);
    EXPECT_FALSE(file.Write(out, 0, 1)) << "opened for reading only";
}

TEST(KNonCachedFileTest, WritesNeverGrowTheFile) {
    ScratchFolder folder;
    KNonCachedFile file;
    const WString missing = WidenUtf8((folder / "missing.bin").string());
    EXPECT_FALSE(file.Open(missing, DataSourceRead));
    // Reading alone does not open a missing file; with writing added it opens as an empty one,
    // which then has no room for even one byte.
    ASSERT_TRUE(file.Open(missing, DataSourceRead | DataSourceWrite));
    EXPECT_EQ(file.GetSize(), 0u);
    EXPECT_FALSE(file.WriteUInt8(1));
    EXPECT_FALSE(file.Write("x", 0, 1));
    file.Close();

    folder.WriteFile("four.bin", {0, 0, 0, 0});
    // Opening for writing must keep the old content: with the file emptied, the writes below would
    // have no room.
    ASSERT_TRUE(file.Open(WidenUtf8((folder / "four.bin").string()), DataSourceWrite));
    EXPECT_TRUE(file.WriteUInt16(0x0201));
    EXPECT_TRUE(file.Write("\x09", 3, 1));
    // Two bytes remain after the cursor. Nothing may be written, not even "ab": the zero third
    // byte in the value read at the end depends on it.
    EXPECT_EQ(file.WriteNext("abc", 3), 0u);
    EXPECT_FALSE(file.Write("ab", 3, 2));
    file.Close();
    EXPECT_EQ(std::filesystem::file_size(folder / "four.bin"), 4u);
    ASSERT_TRUE(file.Open(WidenUtf8((folder / "four.bin").string()), DataSourceRead));
    // The bytes on disk are 01 02 00 09, lowest first.
    EXPECT_EQ(file.ReadUInt32(), 0x09000201u);
}

TEST(DataPathTest, FindsFilesWrittenWithBackslashesAndAnotherCase) {
    ScratchFolder folder;
    folder.WriteFile("Packs/Main.pak", {1});
    const std::string root = folder.Path().string();
    EXPECT_EQ(ResolveDataPath(root + "\\packs\\MAIN.pak"), folder.Path() / "Packs" / "Main.pak");
    EXPECT_EQ(ResolveDataPath(root + "/Packs/Main.pak"), folder.Path() / "Packs" / "Main.pak");
    // Only "packs" has a match on disk, so it takes the real spelling; the parts after it are
    // appended unchanged.
    EXPECT_EQ(ResolveDataPath(root + "\\packs\\New\\Other.pak"),
              folder.Path() / "Packs" / "New" / "Other.pak")
        << "what is missing stays as given, in the folder found";
    EXPECT_TRUE(ResolveDataPath(std::string_view()).empty());
}

}  // namespace
