// Linked into every test program: the generator re-seeds itself from the clock now and then,
// so each test starts with a clock that counts from the same point instead, and a test that
// seeds the generator gets the same draws on every run, whichever tests ran before it. A test
// may still set a clock of its own; the next test gets the counting one back.

#include <gtest/gtest.h>

#include "engine/base/Random.h"

namespace {

void StartCountingClock() {
    SetRandomClock([] { return 1000u; }, [t = 0u]() mutable { return ++t; });
}

class CountingClockPerTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { StartCountingClock(); }
};

[[maybe_unused]] const bool kCountingClock = [] {
    StartCountingClock();
    testing::UnitTest::GetInstance()->listeners().Append(new CountingClockPerTest);
    return true;
}();

}  // namespace
