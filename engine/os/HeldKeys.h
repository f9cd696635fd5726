#pragma once
// The keys a player holds while the game starts, read once from the X server: Shift asks
// for a window, Ctrl withdraws the wide mode. Without a display nothing counts as held.

#include "engine/os/StartOptions.h"

StartOptions ReadKeysHeldAtStart();

// The command line and the held keys each can ask for a window or the narrow mode.
StartOptions CombineStartOptions(const StartOptions& commandLine, const StartOptions& held);
