/*
 * A table of argument lists is run through ReadStartOptions and both resulting flags are compared.
 */
#include <gtest/gtest.h>

#include "engine/os/StartOptions.h"

namespace {

TEST(StartOptionsTest, CommandLineStandsForTheKeysHeldAtStart) {
    struct Case {
        // Holds no closing null pointer, so the reader has to stop at the count.
        std::vector<const char*> argv;
        bool windowed, noWide;
    };
    // Options match by exact spelling and in any order; the unknown "x" does not end the scan.
    const Case cases[] = {
        {{"fondarel"}, false, false},
        {{"fondarel", "--windowed"}, true, false},
        {{"fondarel", "--no-wide"}, false, true},
        {{"fondarel", "--no-wide", "x", "--windowed"}, true, true},
        {{"fondarel", "--Windowed", "-windowed", "--windowed=1"}, false, false},
        {{"--windowed"}, false, false},  // the program's own name is not an option
    };
    for (const Case& c : cases) {
        const StartOptions options =
            ReadStartOptions(static_cast<int>(c.argv.size()), c.argv.data());
        EXPECT_EQ(options.windowed, c.windowed);
        EXPECT_EQ(options.noWideMode, c.noWide);
    }
    // A null list yields the default even with a count of 3.
    EXPECT_FALSE(ReadStartOptions(3, nullptr).windowed);
}

}  // namespace
