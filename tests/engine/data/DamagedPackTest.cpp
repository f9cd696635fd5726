// Packs are outside input: every kind of damage must end in a logged, empty (or partly
// listed) pack, never in a read outside a buffer, a huge allocation or an endless loop.

#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Log.h"
#include "engine/data/CKResourceFile.h"
#include "engine/data/PackDamage.h"
#include "engine/data/ScratchFolder.h"
#include "tools/pack/PackWriter.h"

namespace {

// Overwrites four bytes in place, lowest byte first, so 0x20 becomes 20 00 00 00. There is no
// range check: at + 3 must lie inside the vector.
void PutU32At(PackBytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Appends in the same byte order as PutU32At, so a field written here can be replaced there later.
void PutU32(PackBytes& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

PackBytes Text(const std::string& s) {
    return PackBytes(s.begin(), s.end());
}

// A pack of one raw sub-file around a payload given byte by byte.
PackBytes PackOfPayload(const PackBytes& payload, bool compressed = false) {
    // The payload is wrapped as it stands, so damage inside it survives behind a sound sub-file
    // header. With compressed set, the same damage is met only after inflating.
    PackWriter pack;
    pack.AddSubFileBytes(WrapSubFile(payload, compressed));
    return pack.Bytes();
}

// Payload header, the table bytes as given, then the data area.
PackBytes Payload(const PackBytes& table, const PackBytes& data) {
    PackBytes out;
    // The four words are table start, table length, data start and data length. A 12-byte table
    // with one data byte gives 16, 12, 28 and 1. Tests overwrite them at payload offsets 0, 4, 8
    // and 12.
    PutU32(out, 16);
    PutU32(out, static_cast<std::uint32_t>(table.size()));
    PutU32(out, static_cast<std::uint32_t>(16 + table.size()));
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), table.begin(), table.end());
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// One entry takes 9 bytes of fixed fields, then the path and its zero byte, so "/A" makes 12
// bytes. Offset and size are written unchecked, which lets a case point outside the data area.
void PutEntry(PackBytes& table, std::uint32_t offset, std::uint32_t size, std::uint8_t type,
              const std::string& path, bool terminated = true) {
    PutU32(table, offset);
    PutU32(table, size);
    table.push_back(type);
    table.insert(table.end(), path.begin(), path.end());
    if (terminated) table.push_back(0);
}

// A sound pack that cases then damage at one place, so that what the loader reports comes from
// that change.
PackBytes GoodPack(bool compressed) {
    PackWriter pack;
    pack.AddSubFile(compressed).AddEntry("/A", 2, Text("alpha")).AddEntry("/B", 2, Text("beta"));
    return pack.Bytes();
}

// Offsets inside a one-sub-file pack: the table is 12 bytes, the sub-file header at 12.
constexpr std::size_t kSubFile = 12;
// The sub-file header is 17 bytes, so the payload or its zlib stream starts at byte 29 of the
// file. Cases reach the header fields as kSubFile + 4 for the payload's end, + 8 for its size and
// + 12 for the stored length.
constexpr std::size_t kPayload = kSubFile + 17;

// Becomes one test each. The name turns into part of the test's name, so it must be unique and
// hold only letters and digits.
struct DamageCase {
    const char* name;
    // Called when the test runs, so no pack is built while the cases are being registered.
    std::function<PackBytes()> make;
    std::size_t expectedResources;  // what stays listed
    // What Initialize must return. It stays true when the table could be read and only some
    // entries were dropped.
    bool loaded;
};

class DamagedPackTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedPackTest, IsLoggedAndKeepsOnlyWhatIsSound) {
    std::vector<std::string> log;
    const LogSink previous =
        SetLogSink([&](int, const WString& text) { log.push_back(ToUtf8(text)); });
    ScratchFolder folder;
    const DamageCase& c = GetParam();
    const auto path = folder.WriteFile("Damaged.pak", c.make());
    std::vector<std::pair<WString, std::int32_t>> heard;
    // The hook and the sink write to locals of this test by reference, so neither may stay
    // installed after it ends.
    const PackDamageHook previousHook =
        SetPackDamageHook([&](const WString& pack, std::int32_t subFile, const WString&) {
            heard.emplace_back(pack, subFile);
        });
    CKResourceFile file;
    EXPECT_EQ(file.Initialize(WidenUtf8(path.string()), 0), c.loaded);
    // Put back before the first ASSERT, which may leave the test early.
    SetPackDamageHook(previousHook);
    ASSERT_FALSE(heard.empty()) << "the damage is told to its watcher";
    // Each report has to name the path exactly as it was given to Initialize, and the sub-file
    // asked for, even when the pack's own table could not be read.
    for (const auto& [pack, subFile] : heard) {
        EXPECT_EQ(pack, WidenUtf8(path.string()));
        EXPECT_EQ(subFile, 0);
    }
    EXPECT_EQ(file.GetResourceCount(), c.expectedResources);
    for (const auto& resource : file.GetAllResources()) {
        // Whatever stays listed must be readable over its full size, so an entry kept with a range
        // outside the data would show here.
        std::vector<std::uint8_t> sink(resource->GetSize());
        EXPECT_TRUE(resource->GetSource()->Read(sink.data(), 0, resource->GetSize()));
    }
    EXPECT_FALSE(log.empty()) << "the damage is logged";
    SetLogSink(previous);
}

// Without this, the tests would be numbered instead of carrying the names of their cases.
std::string CaseName(const ::testing::TestParamInfo<DamageCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Packs, DamagedPackTest,
    ::testing::Values(DamageCase{"FileShorterThanItsCount",
                                 [] {
                                     // Two bytes, where the sub-file count alone needs four.
                                     return PackBytes{1, 0};
                                 },
                                 0, false},
                      DamageCase{"CountPastTheFile",
                                 [] {
                                     PackBytes p;
                                     // A count of 1000 needs 4 + 8 * 1000 = 8004 bytes of table,
                                     // and the file ends after the first 4.
                                     PutU32(p, 1000);
                                     return p;
                                 },
                                 0, false},
                      DamageCase{"TruncatedSubFile",
                                 [] {
                                     PackBytes p = GoodPack(true);
                                     // The table still gives the old length, so the sub-file now
                                     // ends five bytes past the file.
                                     p.erase(p.end() - 5, p.end());
                                     return p;
                                 },
                                 0, false},
                      DamageCase{"SubFileOffsetWraps",
                                 [] {
                                     PackBytes p = GoodPack(true);
                                     // In 32 bits, 0xFFFFFFF0 + 0x20 wraps to 0x10, which looks
                                     // like an end inside the file. The check must hold without
                                     // that wrap.
                                     PutU32At(p, 4, 0xFFFFFFF0u);
                                     PutU32At(p, 8, 0x20);
                                     return p;
                                 },
                                 0, false},
                      DamageCase{"SubFileShorterThanItsHeader",
                                 [] {
                                     PackBytes p = GoodPack(true);
                                     // One byte less than the 17 of the sub-file header.
                                     PutU32At(p, 8, 16);
                                     return p;
                                 },
                                 0, false},
                      DamageCase{"PayloadSizeAbovePayloadEnd",
                                 [] {
                                     PackBytes p = GoodPack(false);
                                     // The payload starts at its end minus its size. With a size
                                     // above the end, that subtraction would go below zero.
                                     PutU32At(p, kSubFile + 8, 0xFFFFFFF0u);
                                     return p;
                                 },
                                 0, false},
                      DamageCase{"PayloadOverTheHeader",
                                 [] {
                                     PackBytes p = GoodPack(false);
                                     // End 20 and size 16 put the start at 4, inside the 17-byte
                                     // header.
                                     PutU32At(p, kSubFile + 4, 20);
                                     PutU32At(p, kSubFile + 8, 16);
                                     return p;
                                 },
                                 0, false},
                      DamageCase{"RawPayloadPastTheSubFile",
                                 [] {
                                     PackBytes p = GoodPack(false);
                                     // End and size agree with each other and give the right start
                                     // of 17, so only a comparison with the real length of the
                                     // sub-file finds this.
                                     PutU32At(p, kSubFile + 4, 17 + 100000);
                                     PutU32At(p, kSubFile + 8, 100000);
                                     return p;
                                 },
                                 0, false},
                      DamageCase{"StoredStreamPastTheSubFile",
                                 [] {
                                     PackBytes p = GoodPack(true);
                                     // The stored length of the zlib stream is now far beyond the
                                     // few bytes that the sub-file has.
                                     PutU32At(p, kSubFile + 12, 0x7FFFFFFF);
                                     return p;
                                 },
                                 0, false},
                      DamageCase{"HugePayloadSizeIsNotAllocated",
                                 [] {
                                     PackBytes p = GoodPack(true);
                                     // The start is still 17, but the size is 0xFFFFFFEE, close to
                                     // 4 GiB. It has to be refused before a buffer of that size is
                                     // made for it.
                                     PutU32At(p, kSubFile + 4, 0xFFFFFFFFu);
                                     PutU32At(p, kSubFile + 8, 0xFFFFFFFFu - 17);
                                     return p;
                                 },
                                 0, false},
                      DamageCase{"BadZlibStream",
                                 [] {
                                     PackBytes p = GoodPack(true);
                                     // Flips bits in the first four bytes of the stream. The low
                                     // half of the first byte is zlib's method, 8 for deflate, and
                                     // 8 xor 0xA gives 2, which zlib does not accept.
                                     for (std::size_t i = kPayload; i < kPayload + 4; ++i)
                                         p[i] ^= 0x5A;
                                     return p;
                                 },
                                 0, false},
                      DamageCase{
                          "ShortInflate",
                          [] {
                              // A complete stream that gives fewer bytes than the header says.
                              PackBytes sub = WrapSubFile(
                                  SubFileBuilder(true).AddEntry("/A", 2, Text("a")).BuildPayload(),
                                  true);
                              // Reads the two low bytes of the size, which is enough for a payload
                              // this small.
                              const std::uint32_t payloadSize = sub[8] | sub[9] << 8;
                              // End and size both grow by 10, so the start stays at 17 and the
                              // header still agrees with itself. The mismatch appears only when
                              // inflating ends 10 bytes early.
                              PutU32At(sub, 4, 17 + payloadSize + 10);
                              PutU32At(sub, 8, payloadSize + 10);
                              PackWriter pack;
                              pack.AddSubFileBytes(sub);
                              return pack.Bytes();
                          },
                          0, false},
                      DamageCase{"PayloadShorterThanItsHeader",
                                 [] { return PackOfPayload(PackBytes(8, 0)); }, 0, false},
                      DamageCase{"TableLengthBelowFour",
                                 [] {
                                     PackBytes table;
                                     PutEntry(table, 0, 1, 2, "/A");
                                     PackBytes payload = Payload(table, Text("a"));
                                     // The table really has 12 bytes, but its length field now
                                     // says 3, too few for even one 32-bit word.
                                     PutU32At(payload, 4, 3);
                                     return PackOfPayload(payload, true);
                                 },
                                 0, false},
                      DamageCase{"TableLengthZero",
                                 [] {
                                     // The header becomes 16, 0, 16 and 1: sound ranges with no
                                     // table between them.
                                     PackBytes payload = Payload({}, Text("a"));
                                     return PackOfPayload(payload);
                                 },
                                 0, false},
                      DamageCase{"TablePastThePayload",
                                 [] {
                                     PackBytes table;
                                     PutEntry(table, 0, 1, 2, "/A");
                                     PutU32(table, 0);
                                     PackBytes payload = Payload(table, Text("a"));
                                     // The table is 12 + 4 = 16 bytes long, so start plus length
                                     // wraps to exactly 0 in 32 bits and would pass a plain
                                     // comparison with the payload size.
                                     PutU32At(payload, 0, 0xFFFFFFF0u);
                                     return PackOfPayload(payload);
                                 },
                                 0, false},
                      DamageCase{"DataAreaPastThePayload",
                                 [] {
                                     PackBytes table;
                                     PutEntry(table, 0, 1, 2, "/A");
                                     PutU32(table, 0);
                                     PackBytes payload = Payload(table, Text("a"));
                                     // The data area claims 5000 bytes and the payload holds one.
                                     // The table is sound, yet nothing is listed, because the
                                     // entries' ranges are measured against this area.
                                     PutU32At(payload, 12, 5000);
                                     return PackOfPayload(payload);
                                 },
                                 0, false},
                      DamageCase{"PathWithoutItsZeroByte",
                                 [] {
                                     PackBytes table;
                                     PutEntry(table, 0, 1, 2, "/A");
                                     // Its range, byte 1 of "ab", is fine. Only the path is
                                     // damaged: it runs to the end of the table, and a search for
                                     // its zero byte must stop there. The entry before it stays.
                                     PutEntry(table, 1, 1, 2, "/Unterminated", false);
                                     return PackOfPayload(Payload(table, Text("ab")));
                                 },
                                 1, true},
                      DamageCase{"EntryCutByTheTableEnd",
                                 [] {
                                     PackBytes table;
                                     PutEntry(table, 0, 1, 2, "/A");
                                     // These five bytes are an offset of 1 and the first byte of a
                                     // size. With the four zero bytes added next, nine bytes are
                                     // left, which has no room for a path. Reading stops there and
                                     // keeps "/A".
                                     table.insert(table.end(), {1, 0, 0, 0, 1});
                                     PutU32(table, 0);
                                     return PackOfPayload(Payload(table, Text("ab")));
                                 },
                                 1, true},
                      DamageCase{"EntryPastTheDataAreaIsLeftOut",
                                 [] {
                                     PackBytes table;
                                     PutEntry(table, 0, 1, 2, "/A");
                                     // Offset plus size wraps to 1 in 32 bits, which would seem to
                                     // lie within the two data bytes.
                                     PutEntry(table, 0xFFFFFFFFu, 2, 2, "/Wraps");
                                     // Ends at 1 + 5 = 6, past the two data bytes.
                                     PutEntry(table, 1, 5, 2, "/TooLong");
                                     // Ends at 1 + 1 = 2, exactly the end of the data, so it is
                                     // kept. It also shows that reading goes on after a dropped
                                     // entry, giving two in all.
                                     PutEntry(table, 1, 1, 2, "/B");
                                     PutU32(table, 0);
                                     return PackOfPayload(Payload(table, Text("ab")));
                                 },
                                 2, true}),
    CaseName);

// Damaged type-4 and type-5 headers: the entry stays, without sub-resources.
struct ListCase {
    const char* name;
    std::uint8_t type;
    // The full content of the damaged entry, starting with the list header. The entry's own range
    // in the table is sound.
    std::function<PackBytes()> bytes;
};

class DamagedListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(DamagedListTest, GivesNoSubResources) {
    std::vector<std::string> log;
    const LogSink previous =
        SetLogSink([&](int, const WString& text) { log.push_back(ToUtf8(text)); });
    ScratchFolder folder;
    PackWriter pack;
    // The damaged entry comes first, so finding "/After" proves that a bad list does not stop the
    // rest of the table from being read.
    pack.AddSubFile(true)
        .AddEntry("/Damaged", PackPart::Leaf(GetParam().type, GetParam().bytes()))
        .AddEntry("/After", 2, Text("fine"));
    const auto path = folder.WriteFile("a.pak", pack.Bytes());
    CKResourceFile file;
    ASSERT_TRUE(file.Initialize(WidenUtf8(path.string()), 0));
    CKResource* damaged = file.GetResource(u"/Damaged");
    ASSERT_NE(damaged, nullptr);
    EXPECT_EQ(damaged->GetSubResourceCount(), 0u);
    EXPECT_NE(file.GetResource(u"/After"), nullptr);
    // Initialize succeeds here, so the log is what tells that the list was dropped.
    EXPECT_FALSE(log.empty());
    SetLogSink(previous);
}

// Writes the words in the pack's byte order and then extra filler bytes, which stand for the data
// behind a header. Two words and 10 extra bytes give an 18-byte entry.
PackBytes Words(std::initializer_list<std::uint32_t> words, std::size_t extra = 0) {
    PackBytes out;
    for (std::uint32_t w : words)
        PutU32(out, w);
    out.resize(out.size() + extra, 0xAB);
    return out;
}

std::string ListCaseName(const ::testing::TestParamInfo<ListCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Headers, DamagedListTest,
                         ::testing::Values(ListCase{"DoubleShorterThanItsHeader", 4,
                                                    [] {
                                                        // Three bytes, where the header of a double takes
                                                        // eight.
                                                        return PackBytes{1, 2, 3};
                                                    }},
                                           ListCase{"DoubleFirstPartPastTheEntry", 4,
                                                    [] {
                                                        // The first part asks for 256 bytes and only ten
                                                        // follow the header.
                                                        return Words({0x00000100, 0x00000001}, 10);
                                                    }},
                                           ListCase{"DoubleSecondPartPastTheEntry", 4,
                                                    [] {
                                                        // The first part takes 4 of the ten bytes, so it is
                                                        // sound. The second asks for far more than the six
                                                        // that are left.
                                                        return Words({0x00000004, 0x01FFFFFF}, 10);
                                                    }},
                                           ListCase{"MultiShorterThanItsCount", 5,
                                                    [] {
                                                        // Two bytes, where the count of a multi takes four.
                                                        return PackBytes{1, 0};
                                                    }},
                                           ListCase{"MultiCountPastTheEntry", 5,
                                                    [] { return Words({0xFFFFFFFFu}, 40); }},
                                           ListCase{"MultiRecordPastTheEntry", 5,
                                                    [] {
                                                        // One record with offset 0xFFFFFFF0 and size 0x20.
                                                        // Their 32-bit sum wraps to 16, less than the 21
                                                        // bytes of the whole entry.
                                                        PackBytes b = Words({1, 0xFFFFFFF0u, 0x20});
                                                        b.push_back(1);
                                                        b.resize(b.size() + 8);
                                                        return b;
                                                    }}),
                         ListCaseName);

TEST(DamagedNestingTest, DeepAndOverlappingListsStayBounded) {
    // Messages are dropped, since this test judges only how many parts get listed.
    const LogSink previous = SetLogSink([](int, const WString&) {});
    // Twenty parts that all cover the same rest of the entry, which holds the same kind of
    // list again: without a bound every level would multiply the count by twenty.
    const std::uint32_t n = 20, header = 4 + 9 * n, levels = 15;
    // Each list header is 4 + 9 * 20 = 184 bytes, and the 16 of them make 2944 bytes.
    const std::uint32_t total = (levels + 1) * header;
    PackBytes overlapping;
    for (std::uint32_t level = 0; level <= levels; ++level) {
        // The last list has a count of 0 and ends the nesting. Its 20 zero records are still
        // written, so that every level has the same length and total stays right.
        PutU32(overlapping, level == levels ? 0 : n);
        for (std::uint32_t k = 0; k < n; ++k) {
            PutU32(overlapping, 0);
            // Offset 0 is the first byte after this list's header, and the size is all that
            // remains: 2944 - 184 = 2760 at level 0. All 20 parts thus cover the next list, which
            // would give 20 to the power of 15 parts at the bottom.
            PutU32(overlapping, level == levels ? 0 : total - (level + 1) * header);
            overlapping.push_back(5);
        }
    }

    // A chain of single-part lists thousands deep.
    PackBytes deep;
    for (int level = 0; level < 5000; ++level) {
        PutU32(deep, 1);
        PutU32(deep, 0);
        // Each list is 13 bytes, a count and one record, and its part covers all the lists after
        // it: 4999 * 13 = 64987 bytes at the top and 0 at the bottom.
        PutU32(deep, static_cast<std::uint32_t>((5000 - level - 1) * 13));
        deep.push_back(5);
    }

    ScratchFolder folder;
    PackWriter pack;
    pack.AddSubFile(true)
        .AddEntry("/Overlapping", PackPart::Leaf(5, overlapping))
        .AddEntry("/Deep", PackPart::Leaf(5, deep));
    const auto path = folder.WriteFile("a.pak", pack.Bytes());
    CKResourceFile file;
    ASSERT_TRUE(file.Initialize(WidenUtf8(path.string()), 0));
    // Counts the resource itself and everything below it. A std::function is used because the
    // lambda has to call itself by name.
    std::function<std::size_t(const CKResource&)> count = [&](const CKResource& r) {
        std::size_t listed = 1;
        for (const auto& sub : r.GetSubResources())
            listed += count(*sub);
        return listed;
    };
    // 2944 / 4 + 2 = 738, a limit that grows with the entry's bytes and not with the number of
    // ways through its lists.
    EXPECT_LE(count(*file.GetResource(u"/Overlapping")), total / 4 + 2);
    // The entry counts as one, so at most 19 of the 5000 levels may be listed. This also keeps
    // recursion over the parts shallow.
    EXPECT_LE(count(*file.GetResource(u"/Deep")), 20u);
    SetLogSink(previous);
}

TEST(DamagedNestingTest, EntriesSharingOneListShareOneBound) {
    std::vector<std::string> log;
    const LogSink previous =
        SetLogSink([&](int, const WString& text) { log.push_back(ToUtf8(text)); });
    // One list of 200 empty parts, and 500 entries that all point at it: honest entries do
    // not overlap, so the whole sub-file may list no more parts than one list could.
    const std::uint32_t parts = 200, entries = 500;
    // The list takes 4 + 9 * 200 = 1804 bytes, and its parts have no data of their own.
    PackBytes list;
    PutU32(list, parts);
    for (std::uint32_t k = 0; k < parts; ++k) {
        PutU32(list, 0);
        PutU32(list, 0);
        list.push_back(2);
    }
    PackBytes table;
    // All entries have offset 0 and the full size of the list. If each had a bound of its own, 500
    // * 200 = 100000 parts would be listed.
    for (std::uint32_t e = 0; e < entries; ++e)
        PutEntry(table, 0, static_cast<std::uint32_t>(list.size()), 5, "/L" + std::to_string(e));
    PutU32(table, 0);
    ScratchFolder folder;
    const auto path = folder.WriteFile("a.pak", PackOfPayload(Payload(table, list), true));
    CKResourceFile file;
    ASSERT_TRUE(file.Initialize(WidenUtf8(path.string()), 0));
    ASSERT_EQ(file.GetResourceCount(), entries) << "the entries themselves stay listed";
    std::size_t listed = 0;
    for (const auto& resource : file.GetAllResources())
        listed += resource->GetSubResourceCount();
    // The shared bound is used up in table order, so a sound list met first must not lose parts to
    // the entries after it.
    EXPECT_EQ(file.GetResource(u"/L0")->GetSubResourceCount(), parts) << "the first is whole";
    // 1804 / 4 + 1 = 452 parts for the whole sub-file, enough for the 200 of the first entry but
    // far from the 100000 asked for.
    EXPECT_LE(listed, list.size() / 4 + 1);
    // Lists cut by the bound must be logged, even though the pack itself loads.
    EXPECT_FALSE(log.empty());
    SetLogSink(previous);
}

}  // namespace
