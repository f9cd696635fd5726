/*
 * Two RunningInstance objects in one process stand for two copies of the program. The first to
 * acquire the lock holds it; a refused attempt by the second leaves a raise request, which the
 * holder collects once. Each test locks inside its own temporary folder, away from copies really
 * running.
 */
#include <gtest/gtest.h>

#include "engine/os/Files.h"
#include "engine/os/RunningInstance.h"
#include "engine/os/TempHome.h"

namespace {

TEST(RunningInstanceTest, SecondCopyFindsTheFirstAndAsksItToComeForward) {
    TempHome home;
    RunningInstance first;
    ASSERT_EQ(first.Acquire(home.Path(), "Fondarel"), RunningInstance::Result::Acquired);
    EXPECT_TRUE(first.IsHeld());
    EXPECT_FALSE(first.TakeRaiseRequest());

    RunningInstance second;
    // The lock must conflict between two objects of the same process, which a classic fcntl record
    // lock would not do.
    EXPECT_EQ(second.Acquire(home.Path(), "Fondarel"), RunningInstance::Result::OtherRunning);
    EXPECT_FALSE(second.IsHeld());
    EXPECT_TRUE(first.TakeRaiseRequest());
    EXPECT_FALSE(first.TakeRaiseRequest());  // one request, answered once

    first.Release();
    // A refused object stays usable and can acquire after the holder lets go.
    EXPECT_EQ(second.Acquire(home.Path(), "Fondarel"), RunningInstance::Result::Acquired);
}

TEST(RunningInstanceTest, TheProgramsQuestionTakesTheLockInTheUsersFolderOnce) {
    TempHome home;
    // Must follow the construction of home, which unsets this variable.
    TempHome::Set("XDG_RUNTIME_DIR", home.Path());
    RunningInstance first;
    EXPECT_FALSE(first.OtherCopyRunning("Fondarel"));
    EXPECT_TRUE(first.IsHeld());
    EXPECT_TRUE(Files().Exists(home.Path() + "/Fondarel.lock"));
    // Its own lock must not be mistaken for another copy's.
    EXPECT_FALSE(first.OtherCopyRunning("Fondarel"));  // asked again: still the only one

    RunningInstance second;
    EXPECT_TRUE(second.OtherCopyRunning("Fondarel"));
    EXPECT_FALSE(second.IsHeld());
    EXPECT_TRUE(first.TakeRaiseRequest());
}

TEST(RunningInstanceTest, NoUsableFolderMeansNoLock) {
    TempHome home;
    RunningInstance instance;
    EXPECT_EQ(instance.Acquire(home.Sub("missing"), "Fondarel"),
              RunningInstance::Result::Unavailable);
    EXPECT_EQ(instance.Acquire("", "Fondarel"), RunningInstance::Result::Unavailable);
    // A name that would climb out of the folder is refused, even though the folder itself is
    // usable.
    EXPECT_EQ(instance.Acquire(home.Path(), "../x"), RunningInstance::Result::Unavailable);
    EXPECT_FALSE(instance.TakeRaiseRequest());
}

TEST(RunningInstanceTest, LockFolderPrefersTheRuntimeFolder) {
    TempHome home;
    EXPECT_EQ(InstanceLockFolder("/fallback"), "/fallback");
    TempHome::Set("XDG_RUNTIME_DIR", home.Path());
    EXPECT_EQ(InstanceLockFolder("/fallback"), home.Path());
}

}  // namespace
