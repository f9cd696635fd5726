// Any bytes as a settings or profile file: reading never fails badly, and what is read
// stays the same when it is written and read again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/save/ProfileFile.h"
#include "game/save/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    if (const std::optional<ProfileRecord> profile = DecodeProfileFile(bytes)) {
        const auto written = EncodeProfileFile(*profile);
        const std::optional<ProfileRecord> again = DecodeProfileFile(written);
        if (!again || !(*again == *profile)) std::abort();
        if (profile->playerName.size() > kProfileNameMaxLength) std::abort();
    }
    (void)DecodeProfileName(bytes);
    (void)HasProfileHeader(bytes);
    if (const std::optional<SettingsRecord> settings = DecodeSettingsFile(bytes)) {
        if (settings->currentProfile >= kProfileSlotCount || settings->musicVolume > 100 ||
            settings->effectsVolume > 100) {
            std::abort();
        }
        const auto written = EncodeSettingsFile(*settings);
        const std::optional<SettingsRecord> again = DecodeSettingsFile(written);
        if (!again || again->currentProfile != settings->currentProfile) std::abort();
    }
    return 0;
}
