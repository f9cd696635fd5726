#pragma once
// The program from start to end: checks the installation, chooses the language, reads the
// configuration and the player's settings, starts the engine in the chosen display mode,
// loads what every scene shares, registers the scenes, runs the game and the exit logos,
// then saves, shuts down and opens the game's web page.

#include <vector>

#include "engine/os/StartOptions.h"

class CKScene;

// The scenes and panels that are built, each in the order the program registers it. The
// registry keys each by its own id, so the order fixes only the order of registration.
struct GameSceneList {
    // splash, loading, menu, story, levels map, game, new spell, shop, dragon lesson
    std::vector<CKScene*> scenes;
    // cups, authors, exit confirmation, need shop, pause, level complete, tutorial,
    // upgrade purchase, start of the dragon lesson, quit confirmation
    std::vector<CKScene*> subScenes;
    // Initialised here on the main thread before the loop (the splash, then the loading
    // scene); the loading thread initialises every other one.
    std::vector<CKScene*> initializedAtStart;
};

class Kit;

struct ProgramRun {
    StartOptions options;  // the keys held at start
    // The platform the engine runs on, made and owned by the program; null keeps the one
    // already set (a test's).
    Kit* kit = nullptr;
    // The pause before the program ends, that leaves the web page time to open.
    int exitWaitMilliseconds = 2000;
};

// The exit code: 0 after a normal run and after the missing-installation message, 1 when
// the configuration, the engine or a pack cannot start.
int RunGame(const ProgramRun& run, const GameSceneList& scenes);

// The texts of the start-up failure box.
inline constexpr char ErrorTitle[] = "Error!";
inline constexpr char CorruptInstallationText[] =
    "Some files are corrupt. The game may not run. Please reinstall the game";
