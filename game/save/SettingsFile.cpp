/*
 * Packs the shared settings into a small fixed block, one byte each at offsets 0 to 4, and limits
 * volumes and profile number only when reading them back.
 */
#include "game/save/SettingsFile.h"

#include <algorithm>

#include "game/save/ProfileFile.h"

std::array<std::uint8_t, kSettingsFileSize> EncodeSettingsFile(const SettingsRecord& settings) {
    // The zero fill supplies bytes 5 to 31, which nothing below writes.
    std::array<std::uint8_t, kSettingsFileSize> bytes{};
    bytes[0] = settings.customCursor ? 1 : 0;
    bytes[1] = settings.fullScreen ? 1 : 0;
    // Volumes are written unchanged: 120 would be stored as 120 and read back as 100.
    bytes[2] = settings.musicVolume;
    bytes[3] = settings.effectsVolume;
    bytes[4] = settings.currentProfile;
    return bytes;
}

std::optional<SettingsRecord> DecodeSettingsFile(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kSettingsFileSize) return std::nullopt;
    SettingsRecord settings;
    settings.customCursor = bytes[0] != 0;
    settings.fullScreen = bytes[1] != 0;
    settings.musicVolume = std::min<std::uint8_t>(bytes[2], 100);
    settings.effectsVolume = std::min<std::uint8_t>(bytes[3], 100);
    settings.currentProfile = bytes[4] < kProfileSlotCount ? bytes[4] : 0;
    return settings;
}
