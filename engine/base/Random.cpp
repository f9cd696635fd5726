/*
 * Produces the game's random numbers from one shared 32-bit state. The ranged draws first run the
 * reseeding rule, which may restart the state from the clock, then map a 15-bit draw into the
 * range. A fixed seed therefore repeats a sequence only if the clock functions are fixed too.
 */
#include "engine/base/Random.h"

#include <atomic>
#include <ctime>
#include <mutex>

namespace {

std::atomic<std::uint32_t>& State() {
    static std::atomic<std::uint32_t> state{1};
    return state;
}

struct Clock {
    std::mutex mutex;
    // An empty function stands for the C library's time or clock.
    std::function<std::uint32_t()> seconds;
    std::function<std::uint32_t()> ticks;
};

Clock& TheClock() {
    static Clock clock;
    return clock;
}

// Draws before each value and re-seeds one time in four, as the game always has.
void ReseedRule() {
    if (RandomRaw() % 4 == 0) {
        RandomSeedFromClock();
    } else {
        RandomRaw();
    }
}

// min + r mod (max - min + 1), in 64 bits so that no span can wrap to zero.
std::int64_t InRange(std::int64_t min, std::int64_t max) {
    // From seed 1 the draws are 41, 18467 and 6334. For 1 to 6, 41 mod 4 is 1, so there is no
    // reseed and 18467 is discarded; 6334 mod 6 is 4, giving 5.
    ReseedRule();
    const std::int64_t r = RandomRaw();
    return min + r % (max - min + 1);
}

}  // namespace

int RandomRaw() {
    std::atomic<std::uint32_t>& state = State();
    std::uint32_t old = state.load(std::memory_order_relaxed);
    std::uint32_t next;
    // A failed exchange reloads old, so next is recomputed and concurrent callers each advance the
    // state by one step.
    do {
        next = old * 214013u + 2531011u;
    } while (!state.compare_exchange_weak(old, next, std::memory_order_relaxed));
    return static_cast<int>((next >> 16) & 0x7FFF);
}

void RandomSeed(std::uint32_t seed) {
    State().store(seed, std::memory_order_relaxed);
}

void RandomSeedFromClock() {
    Clock& c = TheClock();
    std::uint32_t seconds, ticks;
    {
        // The clock functions run under this non-recursive lock, so they must not call back into
        // anything that reseeds or replaces the clock.
        std::lock_guard<std::mutex> lock(c.mutex);
        seconds = c.seconds ? c.seconds() : static_cast<std::uint32_t>(std::time(nullptr));
        ticks = c.ticks ? c.ticks() : static_cast<std::uint32_t>(std::clock());
    }
    RandomSeed(seconds ^ ticks);
}

void SetRandomClock(std::function<std::uint32_t()> secondsNow,
                    std::function<std::uint32_t()> ticksNow) {
    Clock& c = TheClock();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.seconds = std::move(secondsNow);
    c.ticks = std::move(ticksNow);
}

bool RandomBool() {
    ReseedRule();
    return RandomRaw() % 2 == 0;
}

std::int8_t RandomI8(std::int8_t min, std::int8_t max) {
    // Reversed bounds give 0, even outside the range; equal bounds return without advancing the
    // state.
    if (max < min) return 0;
    if (max == min) return min;
    return static_cast<std::int8_t>(InRange(min, max));
}

std::uint8_t RandomU8(std::uint8_t min, std::uint8_t max) {
    if (max < min) return 0;
    if (max == min) return min;
    return static_cast<std::uint8_t>(InRange(min, max));
}

std::int16_t RandomI16(std::int16_t min, std::int16_t max) {
    if (max < min) return 0;
    if (max == min) return min;
    return static_cast<std::int16_t>(InRange(min, max));
}

std::uint16_t RandomU16(std::uint16_t min, std::uint16_t max) {
    if (max < min) return 0;
    if (max == min) return min;
    return static_cast<std::uint16_t>(InRange(min, max));
}

namespace {
constexpr std::int64_t kWideSpan = 1 << 30;

// Spans of 2^30 and more cannot be reached by a 15-bit draw: the game takes the draw
// itself (shifted by `offset`) and folds it into the range by the span.
std::int64_t Fold(std::int64_t value, std::int64_t min, std::int64_t max) {
    // For 1000000 to 1000000 + 2^30, a draw of 41 is below min and one added span gives
    // 1073741865. Spans this wide keep the loops to a few steps.
    const std::int64_t span = max - min;
    while (value < min)
        value += span;
    while (value > max)
        value -= span;
    return value;
}
}  // namespace

std::int32_t RandomI32(std::int32_t min, std::int32_t max) {
    if (max < min) return 0;
    if (max == min) return min;
    // Subtracted in 64 bits, since the full 32-bit range would overflow an int.
    if (static_cast<std::int64_t>(max) - min < kWideSpan)
        return static_cast<std::int32_t>(InRange(min, max));
    ReseedRule();
    return static_cast<std::int32_t>(Fold(RandomRaw(), min, max));
}

std::uint32_t RandomU32(std::uint32_t min, std::uint32_t max) {
    if (max < min) return 0;
    if (max == min) return min;
    if (static_cast<std::int64_t>(max) - min < kWideSpan)
        return static_cast<std::uint32_t>(InRange(min, max));
    ReseedRule();
    // With bounds 0 and 2^30, a draw of 41 starts at 2147483689 and comes back to 41 after two
    // subtractions.
    return static_cast<std::uint32_t>(
        Fold(static_cast<std::int64_t>(RandomRaw()) + 2147483648LL, min, max));
}

bool Chance(float percent) {
    // The draw has steps of 0.01 from 0 to 100, so 100 percent always succeeds, and 0 succeeds
    // only when the draw is 0.
    return percent >= static_cast<float>(RandomU16(0, 10000)) / 100.0f;
}
