/*
 * Limits, stores and applies each volume in one step. ApplyVolumes passes the stored values
 * through the same setters, so a loaded 130 becomes 100 in the variable too.
 */
#include "game/shared/VolumeSetters.h"

#include <algorithm>

#include "engine/media/CKSound.h"
#include "game/rules/ProfileVariables.h"

void SetMusicVolume(std::uint8_t volume) {
    MusicVolume = std::min<std::uint8_t>(volume, 100);
    CKSound::SetGroupVolume(SoundGroupMusic, MusicVolume);
}

void SetEffectsVolume(std::uint8_t volume) {
    EffectsVolume = std::min<std::uint8_t>(volume, 100);
    CKSound::SetGroupVolume(SoundGroupEffects, EffectsVolume);
}

void ApplyVolumes() {
    SetMusicVolume(MusicVolume);
    SetEffectsVolume(EffectsVolume);
}
