#pragma once
// Placeholder sounds as 8-bit mono WAV at 11025 Hz, which SDL_mixer decodes. Each path
// gets its own pitch from its hash, so two sounds never sound alike by accident.
// Looks: effect (a short falling tone), voice (three syllables with a gliding pitch),
// loop (a soft chord that repeats without a click), tune (a looped eight-note melody).

#include <string>

#include "tools/pack/PackWriter.h"

// The WAV bytes for the entry; false for an unknown look.
bool MakeSound(const std::string& path, const std::string& look, PackBytes& wav,
               std::string& error);
