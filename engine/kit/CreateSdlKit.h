#pragma once
// Makes the SDL2 kit without showing SDL to the caller.

#include <memory>

#include "engine/kit/Kit.h"

std::unique_ptr<Kit> CreateSdlKit();
