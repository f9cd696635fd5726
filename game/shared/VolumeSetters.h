#pragma once
// The volume setters through which the menu, the pause panel and the profile loader change
// a volume: each stores at most 100 and applies it to its sound group at once.

#include <cstdint>

// Music: MusicVolume and sound group 2.
void SetMusicVolume(std::uint8_t volume);
// Effects: EffectsVolume and sound group 1.
void SetEffectsVolume(std::uint8_t volume);
// Both sound groups from MusicVolume and EffectsVolume as they stand (after a load).
void ApplyVolumes();
