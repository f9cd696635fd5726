#pragma once
// Makes the SDL2 kit without showing SDL to the caller.

#include <functional>
#include <memory>
#include <string>

#include "engine/kit/Kit.h"

// The single-instance lock as the program hands it to the kit (the kit knows no files).
// `otherRunning` is asked once with the window class as a plain file name word: true when
// another copy holds the lock and has been asked to come forward. `takeRaiseRequest` is
// polled every frame: true once for each request of another copy to come to the front.
// Either may be empty: then no other copy is ever found, or none ever asks.
struct SdlInstanceLock {
    std::function<bool(const std::string& name)> otherRunning;
    std::function<bool()> takeRaiseRequest;
};

std::unique_ptr<Kit> CreateSdlKit(SdlInstanceLock lock = {});

// Why the SDL kit has nowhere to show its window, or empty when it has: without a desktop
// session (no X or Wayland display) and no video driver asked for by name, SDL would fall
// back to one that draws where no one sees it.
std::string SdlKitDisplayProblem();
