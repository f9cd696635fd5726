#pragma once
// The game's random numbers. The game relies on a generator of 15-bit values (0..32767)
// that it re-seeds from the clock now and then, so it keeps its own: the classic linear
// congruential one, state = state * 214013 + 2531011, value = (state >> 16) & 0x7FFF.
// The state is shared with the loading thread and updated atomically.

#include <cstdint>
#include <functional>

// One raw draw, 0..32767.
int RandomRaw();
void RandomSeed(std::uint32_t seed);
// Seeds with (time in seconds) XOR (clock ticks since start), from the clock sources.
void RandomSeedFromClock();
// Replaces the clock the re-seeding reads (tests make it fixed); empty functions restore
// the system clock.
void SetRandomClock(std::function<std::uint32_t()> secondsNow,
                    std::function<std::uint32_t()> ticksNow);

bool RandomBool();
std::int8_t RandomI8(std::int8_t min, std::int8_t max);
std::uint8_t RandomU8(std::uint8_t min, std::uint8_t max);
std::int16_t RandomI16(std::int16_t min, std::int16_t max);
std::uint16_t RandomU16(std::uint16_t min, std::uint16_t max);
std::int32_t RandomI32(std::int32_t min, std::int32_t max);
std::uint32_t RandomU32(std::uint32_t min, std::uint32_t max);
// True with about `percent` percent: percent >= RandomU16(0, 10000) / 100.
bool Chance(float percent);
