#pragma once
// Winning a cup: the profile keeps the flag, and the cups panel announces it when no other
// panel is open at that moment. Every scene and object that awards a cup goes through here.

#include <cstdint>

// Sets cup `cup` (0..11) won once: returns true only for the award that set the flag. The
// panel opens only when no sub-scene is open, so an award never closes another panel.
bool AwardCup(std::int32_t cup);

// Whether cup `cup` has been won; false outside the cups.
bool IsCupWon(std::int32_t cup);
