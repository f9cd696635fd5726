// Linked into every test program: the generator re-seeds itself from the clock now and then,
// so each program starts with a clock that counts instead, and a test that seeds the
// generator gets the same draws on every run. A test may still set a clock of its own.

#include "engine/base/Random.h"

namespace {

[[maybe_unused]] const bool kCountingClock = [] {
    SetRandomClock([] { return 1000u; }, [t = 0u]() mutable { return ++t; });
    return true;
}();

}  // namespace
