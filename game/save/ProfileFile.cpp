/*
 * Converts one player's progress between a ProfileRecord and the fixed byte image of a profile
 * file. Encoding fills a zeroed array block by block and writes most numbers as they are; decoding
 * reads the same offsets and does the range checks, so a record with odd values need not come back
 * equal. Both directions share the offset constants and the small integer and flag helpers, and a
 * layout change must keep the two in step. Decoding does not call the header test, so a caller
 * that wants it has to run it separately.
 */
#include "game/save/ProfileFile.h"

#include <algorithm>
#include <cstring>

#include "game/rules/ObjectKind.h"

namespace {

// Offsets count from the start of the file, header included. A block must have room for its array:
// 60 results of 4 bytes from 408 end at 648, inside the 664.
constexpr std::size_t SettingsBlock = 8;
constexpr std::size_t NameBlock = 40;
constexpr std::size_t FlagBlock = 104;
// The hint groups lie back to back, so one that outgrew its share would overwrite the next: 64
// flags from 104 end exactly at 168.
constexpr std::size_t NewSpellFlags = 168;
constexpr std::size_t TeachBeastyFlags = 184;
constexpr std::size_t LevelsMapFlags = 200;
constexpr std::size_t ShopFlags = 208;
constexpr std::size_t LevelBlock = 232;
constexpr std::size_t UpgradeBlock = 296;
constexpr std::size_t DragonBlock = 328;
constexpr std::size_t WalletBlock = 360;
constexpr std::size_t CupBlock = 392;
constexpr std::size_t BestBlock = 408;

constexpr std::uint8_t MaxDifficulty = 2;
constexpr std::uint8_t MaxUpgradeLevel = 3;

// Shifting an unsigned copy gives the same byte order on every machine, also for negative values:
// 1000 is stored as E8 03 00 00.
void PutInt32(std::uint8_t* at, std::int32_t value) {
    const std::uint32_t bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// Each byte is widened to unsigned before the shift, because a top byte of 128 or more would not
// fit a signed int. FF FF FF FF gives -1.
std::int32_t GetInt32(const std::uint8_t* at) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

// N comes from the array's type, so the caller must leave N bytes free at the target.
template <std::size_t N>
void PutFlags(std::uint8_t* at, const std::array<std::uint8_t, N>& flags) {
    for (std::size_t i = 0; i < N; ++i)
        at[i] = flags[i] ? 1 : 0;
}

template <std::size_t N>
void GetFlags(const std::uint8_t* at, std::array<std::uint8_t, N>& flags) {
    for (std::size_t i = 0; i < N; ++i)
        flags[i] = at[i] ? 1 : 0;
}

}  // namespace

std::array<std::uint8_t, kProfileFileSize> EncodeProfileFile(const ProfileRecord& profile) {
    // The zero fill supplies the name's terminator and padding and every gap that is not written
    // below, such as byte 12.
    std::array<std::uint8_t, kProfileFileSize> bytes{};
    std::uint8_t* b = bytes.data();
    std::copy(kProfileHeader.begin(), kProfileHeader.end(), b);

    b[SettingsBlock + 0] = profile.customCursor ? 1 : 0;
    b[SettingsBlock + 1] = profile.fullScreen ? 1 : 0;
    b[SettingsBlock + 2] = profile.musicVolume;
    b[SettingsBlock + 3] = profile.effectsVolume;
    b[SettingsBlock + 5] = profile.gameDifficulty;

    // At most 31 units are copied, so the last of the 32 stays 0 and ends the name.
    const std::size_t length = std::min(profile.playerName.size(), kProfileNameMaxLength);
    for (std::size_t i = 0; i < length; ++i) {
        b[NameBlock + 2 * i] = static_cast<std::uint8_t>(profile.playerName[i]);
        b[NameBlock + 2 * i + 1] = static_cast<std::uint8_t>(profile.playerName[i] >> 8);
    }

    PutFlags(b + FlagBlock, profile.hintShown);
    PutFlags(b + NewSpellFlags, profile.newSpellHintShown);
    PutFlags(b + TeachBeastyFlags, profile.teachBeastyHintShown);
    PutFlags(b + LevelsMapFlags, profile.levelsMapHintShown);
    PutFlags(b + ShopFlags, profile.shopHintShown);

    for (int i = 0; i < kLevelCount; ++i) {
        b[LevelBlock + i] = static_cast<std::uint8_t>(profile.levelState[i]);
    }
    std::copy(profile.upgradeLevels.begin(), profile.upgradeLevels.end(), b + UpgradeBlock);
    PutFlags(b + DragonBlock, profile.dragonAdditions);
    PutInt32(b + WalletBlock, profile.wallet);
    PutFlags(b + CupBlock, profile.cupWon);
    for (int i = 0; i < kLevelCount; ++i)
        PutInt32(b + BestBlock + 4 * i, profile.levelBest[i]);
    return bytes;
}

bool HasProfileHeader(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= kProfileHeader.size() &&
           std::equal(kProfileHeader.begin(), kProfileHeader.end(), bytes.begin());
}

WString DecodeProfileName(std::span<const std::uint8_t> bytes) {
    WString name;
    // The name block ends where the flags begin, so this one check covers all the reads below; the
    // last possible one is byte 101.
    if (bytes.size() < FlagBlock) return name;
    for (std::size_t i = 0; i < kProfileNameMaxLength; ++i) {
        const char16_t unit =
            static_cast<char16_t>(bytes[NameBlock + 2 * i] | (bytes[NameBlock + 2 * i + 1] << 8));
        if (unit == 0) break;
        name.push_back(unit);
    }
    return name;
}

std::optional<ProfileRecord> DecodeProfileFile(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kProfileFileSize) return std::nullopt;
    const std::uint8_t* b = bytes.data();
    ProfileRecord profile;

    profile.customCursor = b[SettingsBlock + 0] ? 1 : 0;
    profile.fullScreen = b[SettingsBlock + 1] ? 1 : 0;
    profile.musicVolume = std::min<std::uint8_t>(b[SettingsBlock + 2], 100);
    profile.effectsVolume = std::min<std::uint8_t>(b[SettingsBlock + 3], 100);
    const std::uint8_t difficulty = b[SettingsBlock + 5];
    // A bad difficulty is replaced, not clamped: 7 gives 1, not 2.
    profile.gameDifficulty = difficulty <= MaxDifficulty ? difficulty : 1;

    profile.playerName = DecodeProfileName(bytes);

    GetFlags(b + FlagBlock, profile.hintShown);
    GetFlags(b + NewSpellFlags, profile.newSpellHintShown);
    GetFlags(b + TeachBeastyFlags, profile.teachBeastyHintShown);
    GetFlags(b + LevelsMapFlags, profile.levelsMapHintShown);
    GetFlags(b + ShopFlags, profile.shopHintShown);

    for (int i = 0; i < kLevelCount; ++i) {
        const std::uint8_t state = b[LevelBlock + i];
        // The byte is unsigned, so only the upper bound needs a check.
        profile.levelState[i] = std::min<std::int32_t>(state, LevelLocked);
    }
    for (int i = 0; i < kObjectKindCount; ++i) {
        profile.upgradeLevels[i] = std::min(b[UpgradeBlock + i], MaxUpgradeLevel);
    }
    // A spell is learned or not.
    for (int spell : {ObjectLightingSpell, ObjectTremblingSpell, ObjectSparklingSpell}) {
        // This must follow the loop above, whose result it overwrites from the raw byte: a stored
        // 3 is first kept as 3, then becomes 1.
        profile.upgradeLevels[spell] = b[UpgradeBlock + spell] ? 1 : 0;
    }
    GetFlags(b + DragonBlock, profile.dragonAdditions);
    // The game never owes money: a negative wallet can only come from a damaged file.
    profile.wallet = std::max(GetInt32(b + WalletBlock), 0);
    GetFlags(b + CupBlock, profile.cupWon);
    // Unlike the wallet, these are taken as stored, negative values included.
    for (int i = 0; i < kLevelCount; ++i)
        profile.levelBest[i] = GetInt32(b + BestBlock + 4 * i);
    return profile;
}
