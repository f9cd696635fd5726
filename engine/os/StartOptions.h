#pragma once
// The choices a player makes when starting the game: holding Shift starts it in a window,
// holding Ctrl withdraws the wide 1280 x 800 mode. Held keys reach the game only where a
// display can be asked (engine/os/HeldKeys.h), so the command line says the same:
// --windowed and --no-wide.

struct StartOptions {
    bool windowed = false;    // Shift held
    bool noWideMode = false;  // Ctrl held
};

// Unknown arguments are ignored, as the game always ignored its command line.
StartOptions ReadStartOptions(int argc, const char* const* argv);
