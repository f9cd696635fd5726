#pragma once
// Makes the SDL2 kit without showing SDL to the caller.

#include <memory>
#include <string>

#include "engine/kit/Kit.h"

std::unique_ptr<Kit> CreateSdlKit();

// Why the SDL kit has nowhere to show its window, or empty when it has: without a desktop
// session (no X or Wayland display, or an X display that cannot be opened, such as a
// screen the server does not have) and no video driver asked for by name, SDL would fall
// back to one that draws where no one sees it.
std::string SdlKitDisplayProblem();
