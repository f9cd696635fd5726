// The settings and profile files byte by byte, against images written by hand from the
// file layout, so that files written by either program load in the other.

#include <gtest/gtest.h>

#include <vector>

#include "game/save/ProfileFile.h"
#include "game/save/SettingsFile.h"

namespace {

// Stores the value lowest byte first whatever the byte order of the machine, so 120 at offset 408
// becomes 0x78, 0, 0, 0. There is no bounds check: the buffer must already reach at + 4.
void PutLE32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A profile of "Ann" laid out field by field from the table of the file format.
std::vector<std::uint8_t> HandMadeProfile() {
    // The zero fill is part of the expectation: a byte not set below must come out of the encoder
    // as 0, the gaps between the blocks included.
    std::vector<std::uint8_t> b(664, 0);
    const std::uint8_t header[] = {0x51, 0x52, 0x42, 0x01, 0x00, 0x63, 0x01, 0x00};
    std::copy(std::begin(header), std::end(header), b.begin());
    b[8] = 1;    // custom cursor
    b[9] = 0;    // window
    b[10] = 55;  // music
    b[11] = 66;  // effects
    b[13] = 2;   // difficulty
    // The name is stored in 16-bit units, low byte first, so the letters stand at even offsets and
    // the high bytes stay 0.
    b[40] = 'A';
    b[42] = 'n';
    b[44] = 'n';
    b[46] = 0xAA;  // U+00AA, the coin, as a name character
    b[104 + 0] = 1;
    b[104 + 33] = 1;
    b[104 + 63] = 1;
    b[168 + 4] = 1;
    b[184 + 2] = 1;
    b[200 + 5] = 1;
    b[208 + 7] = 1;
    b[232 + 0] = 2;
    b[232 + 1] = 1;
    // Level 2 is skipped on purpose and keeps its 0, so states 0 to 3 all occur in the image.
    for (int level = 3; level < 60; ++level)
        b[232 + level] = 3;
    b[296 + 2] = 3;
    b[296 + 24] = 1;
    b[296 + 27] = 2;
    b[328 + 5] = 1;
    // Four different bytes, so that a swapped byte order cannot pass unnoticed.
    PutLE32(b, 360, 0x01E2F3A4u);  // wallet 31650724
    b[392 + 11] = 1;
    PutLE32(b, 408 + 4 * 0, 120);
    // The last best score fills bytes 644 to 647; what follows up to 663 is unused.
    PutLE32(b, 408 + 4 * 59, 0x01020304);
    return b;
}

// The same profile as HandMadeProfile in memory. The two must be changed together, as the tests
// compare them in both directions; fields not set here rely on the defaults of ProfileRecord
// matching zero bytes.
ProfileRecord AnnRecord() {
    ProfileRecord p;
    p.customCursor = 1;
    p.fullScreen = 0;
    p.musicVolume = 55;
    p.effectsVolume = 66;
    p.gameDifficulty = 2;
    p.playerName = u"Ann\u00AA";
    p.hintShown[0] = p.hintShown[33] = p.hintShown[63] = 1;
    p.newSpellHintShown[4] = 1;
    p.teachBeastyHintShown[2] = 1;
    p.levelsMapHintShown[5] = 1;
    p.shopHintShown[7] = 1;
    // The fill has to come before the three single levels, or it would overwrite them.
    p.levelState.fill(3);
    p.levelState[0] = 2;
    p.levelState[1] = 1;
    p.levelState[2] = 0;
    p.upgradeLevels[2] = 3;
    p.upgradeLevels[24] = 1;
    p.upgradeLevels[27] = 2;
    p.dragonAdditions[5] = 1;
    p.wallet = 0x01E2F3A4;
    p.cupWon[11] = 1;
    p.levelBest[0] = 120;
    p.levelBest[59] = 0x01020304;
    return p;
}

TEST(ProfileFileTest, WritesExactlyTheHandMadeImage) {
    const auto bytes = EncodeProfileFile(AnnRecord());
    const std::vector<std::uint8_t> expected = HandMadeProfile();
    // A fatal check, because the loop below indexes expected by the length of bytes.
    ASSERT_EQ(bytes.size(), 664u);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        EXPECT_EQ(bytes[i], expected[i]) << "byte " << i;
}

TEST(ProfileFileTest, ReadsTheHandMadeImage) {
    const std::optional<ProfileRecord> read = DecodeProfileFile(HandMadeProfile());
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, AnnRecord());
    EXPECT_TRUE(HasProfileHeader(HandMadeProfile()));
    EXPECT_EQ(DecodeProfileName(HandMadeProfile()), u"Ann\u00AA");
}

TEST(ProfileFileTest, UnusedBytesAreNeverRead) {
    std::vector<std::uint8_t> b = HandMadeProfile();
    // What the other writer leaves in its work buffer between the blocks.
    for (std::size_t at :
         {12, 14, 39, 216, 231, 292, 295, 324, 327, 334, 359, 364, 391, 648, 663}) {
        // Mostly the first and last bytes of the gaps: the level states fill 232 to 291 and the
        // upgrades start at 296, so 292 and 295 are marked.
        b[at] = 0x5A;
    }
    const std::optional<ProfileRecord> read = DecodeProfileFile(b);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, AnnRecord());
}

TEST(ProfileFileTest, ValuesTheGameCannotUseAreBroughtIntoRange) {
    std::vector<std::uint8_t> b = HandMadeProfile();
    b[8] = 7;     // flag bytes other than 1
    b[10] = 200;  // volume
    // An unknown difficulty falls back to 1 instead of being cut to the nearest valid value,
    // unlike the volume, where 200 becomes 100.
    b[13] = 9;    // difficulty
    b[104 + 1] = 0x80;
    b[232 + 4] = 200;  // level state
    b[296 + 5] = 250;  // upgrade level
    // The upper limit depends on the index: 3 is cut to 1 here, while entry 5 may reach 3 and
    // entry 27 keeps its 2 in the hand-made image.
    b[296 + 25] = 3;   // a spell
    b[328 + 0] = 2;
    // All 32 units are filled, yet 31 characters are expected back: the last unit is reserved for
    // the terminator even when it holds something else.
    for (int i = 0; i < 32; ++i)
        b[40 + 2 * i] = 'x';  // no terminating 0 unit
    const std::optional<ProfileRecord> read = DecodeProfileFile(b);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->customCursor, 1);
    EXPECT_EQ(read->musicVolume, 100);
    EXPECT_EQ(read->gameDifficulty, 1);
    EXPECT_EQ(read->hintShown[1], 1);
    EXPECT_EQ(read->levelState[4], 3);
    EXPECT_EQ(read->upgradeLevels[5], 3);
    EXPECT_EQ(read->upgradeLevels[25], 1);
    EXPECT_EQ(read->dragonAdditions[0], 1);
    EXPECT_EQ(read->playerName, WString(31, u'x'));

    // A wallet the game could not have written is no debt; the largest stays as it is.
    for (const std::uint32_t debt : {0x80000000u, 0xFFFFFF9Cu}) {
        PutLE32(b, 360, debt);
        EXPECT_EQ(DecodeProfileFile(b)->wallet, 0) << debt;
    }
    PutLE32(b, 360, 0x7FFFFFFFu);
    EXPECT_EQ(DecodeProfileFile(b)->wallet, 0x7FFFFFFF);
}

TEST(ProfileFileTest, LongNameIsCutToWhatTheFileHolds) {
    ProfileRecord p;
    // Of 40 characters, units 0 to 30 are kept at bytes 40 to 101. The terminator takes 102 and
    // 103, right before the hint flags at 104.
    p.playerName = WString(40, u'y');
    const auto bytes = EncodeProfileFile(p);
    EXPECT_EQ(bytes[40 + 2 * 30], 'y');
    EXPECT_EQ(bytes[40 + 2 * 31], 0);  // the terminator always fits
    EXPECT_EQ(DecodeProfileName(bytes), WString(31, u'y'));
}

TEST(ProfileFileTest, OnlyAWholeImageIsRead) {
    std::vector<std::uint8_t> b = HandMadeProfile();
    b.resize(663);
    EXPECT_FALSE(DecodeProfileFile(b));
    // The name block ends at byte 104, so one byte less gives an empty name, not a shortened one.
    b.resize(103);
    EXPECT_EQ(DecodeProfileName(b), u"");
    // Seven bytes that match as far as they go are still no header; the next case has the full
    // length but a wrong seventh byte.
    EXPECT_FALSE(HasProfileHeader(std::vector<std::uint8_t>{'Q', 'R', 'B', 1, 0, 'c', 1}));
    EXPECT_FALSE(HasProfileHeader(std::vector<std::uint8_t>{'Q', 'R', 'B', 1, 0, 'c', 2, 0}));
}

TEST(SettingsFileTest, HandMadeImageBothWays) {
    std::vector<std::uint8_t> b(32, 0);
    b[0] = 0;
    b[1] = 1;
    b[2] = 40;
    b[3] = 70;
    b[4] = 9;
    SettingsRecord s;
    s.customCursor = 0;
    s.fullScreen = 1;
    s.musicVolume = 40;
    s.effectsVolume = 70;
    s.currentProfile = 9;
    const auto written = EncodeSettingsFile(s);
    // The form of std::equal with four iterators compares the lengths too, so this also requires
    // exactly 32 bytes.
    EXPECT_TRUE(std::equal(written.begin(), written.end(), b.begin(), b.end()));
    const std::optional<SettingsRecord> read = DecodeSettingsFile(b);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->customCursor, 0);
    EXPECT_EQ(read->fullScreen, 1);
    EXPECT_EQ(read->musicVolume, 40);
    EXPECT_EQ(read->effectsVolume, 70);
    EXPECT_EQ(read->currentProfile, 9);
}

TEST(SettingsFileTest, OutOfRangeBytesAndShortFiles) {
    struct Case {
        std::uint8_t byte2, byte3, byte4;
        std::uint8_t music, effects, profile;
    };
    // Volumes above 100 are cut to 100, but a profile number above 9 becomes 0, not 9.
    const Case cases[] = {
        {200, 200, 0, 100, 100, 0},
        {100, 0, 10, 100, 0, 0},  // ':' would follow '9' in the file name
        {0, 101, 44, 0, 100, 0},  // 44 would put a path separator into it
        {0, 0, 255, 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> b(32, 0);
        // As in the profile, a nonzero flag byte is read as 1.
        b[0] = 5;
        b[2] = c.byte2;
        b[3] = c.byte3;
        b[4] = c.byte4;
        const std::optional<SettingsRecord> read = DecodeSettingsFile(b);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->customCursor, 1);
        EXPECT_EQ(read->musicVolume, c.music);
        EXPECT_EQ(read->effectsVolume, c.effects);
        EXPECT_EQ(read->currentProfile, c.profile);
    }
    // 32 bytes is the minimum: one less is refused, while a longer file is accepted.
    EXPECT_FALSE(DecodeSettingsFile(std::vector<std::uint8_t>(31, 0)));
    EXPECT_TRUE(DecodeSettingsFile(std::vector<std::uint8_t>(40, 0)));
}

}  // namespace
