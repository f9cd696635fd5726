#pragma once
// The loading thread: it opens the pack sub-files that the scenes bind their pictures and
// sounds from, then initialises every other scene and panel one row at a time, publishing
// how far it got. The loading scene starts it and draws the bar from LoadProgress.
//
// The two shared values are atomic. The thread publishes each row's value before running
// the row and 100 after everything, with release ordering; the main thread reads them with
// acquire ordering, so once it sees 100 every Initialize the thread ran is complete and
// visible. The engine lists those Initialize calls add to (packs, sounds, textures, fonts)
// guard themselves with their own locks. The rows only bind resources: renderer textures
// are made on the main thread at their first draw.

#include <atomic>
#include <cstdint>
#include <span>

#include "engine/media/CKTexture.h"

// The value the bar shows while each scene or panel is initialised, in the loading order.
// The playing scene takes three rows: its build, its Initialize and its resources.
enum LoadingRowProgress : std::uint32_t {
    LoadingMenu = 10,
    LoadingStory = 15,
    LoadingCups = 30,
    LoadingLevelsMap = 35,
    LoadingGameBuild = 45,
    LoadingGameInitialize = 50,
    LoadingGameResources = 70,
    LoadingNewSpell = 75,
    LoadingShop = 80,
    LoadingTeachBeasty = 85,
    LoadingExitConfirmation = 90,
    LoadingNeedShop = 91,
    LoadingPause = 92,
    LoadingResult = 93,
    LoadingTutorial = 94,
    LoadingUpgradePurchase = 95,
    LoadingStartBeasty = 96,
    LoadingQuitConfirmation = 97,
};

// One row of the loading table: the value published when the row starts, its work (a
// scene's or panel's Initialize on its single object), and the picture set the pictures it
// binds join (those of the scene it builds), or none.
struct LoadingStep {
    std::uint32_t progress = 0;
    void (*run)() = nullptr;
    int pictureSet = CKTexture::kNoPictureSet;
};

// 0..100; written by the loading thread only (the loading scene zeroes it before the
// thread starts). It only rises; 100 is the thread's last write.
extern std::atomic<std::uint32_t> LoadProgress;
// A close request during loading: set by the loading scene on the main thread, polled by
// the thread before each row. Rows not started by then are skipped.
extern std::atomic<bool> QuitRequested;

// What the loading thread does, start to end: main sub-files 1, 2 and 19, locale sub-file
// 1, then the rows in order until QuitRequested, then LoadProgress = 100. A sub-file that
// cannot be opened is left out, and a row that throws is logged and the next one runs:
// nothing escapes, and 100 is always written.
void RunLoadingThread(std::span<const LoadingStep> steps);
