#pragma once
// "Fondarel.datc": the settings that all profiles share, 32 bytes.
//
//   offset  size  content
//   0       1     custom cursor (0 or 1)
//   1       1     full screen (0 or 1)
//   2       1     music volume 0..100
//   3       1     effects volume 0..100
//   4       1     current profile 0..9
//   5       27    zero

#include <array>
#include <cstdint>
#include <optional>
#include <span>

constexpr std::size_t kSettingsFileSize = 32;

struct SettingsRecord {
    std::uint8_t customCursor = 1;
    std::uint8_t fullScreen = 1;
    std::uint8_t musicVolume = 90;
    std::uint8_t effectsVolume = 100;
    std::uint8_t currentProfile = 0;
};

std::array<std::uint8_t, kSettingsFileSize> EncodeSettingsFile(const SettingsRecord& settings);
// Empty when fewer than 32 bytes are given. The flags become 0 or 1, the volumes at most
// 100, and a profile number outside 0..9 becomes 0, so it always names one of the ten files.
std::optional<SettingsRecord> DecodeSettingsFile(std::span<const std::uint8_t> bytes);
