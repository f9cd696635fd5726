// The game program: the keys held at start come from the command line (--windowed,
// --no-wide), everything else is the program entry's.

#include "engine/os/StartOptions.h"
#include "game/core/GameScenes.h"
#include "game/core/ProgramEntry.h"

int main(int argc, char** argv) {
    ProgramRun run;
    run.options = ReadStartOptions(argc, argv);
    return RunGame(run, GameScenes());
}
