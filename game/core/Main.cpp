// The game program: the keys held at start (Shift, Ctrl) or the command line (--windowed,
// --no-wide) choose the window mode; everything else is the program entry's.

#include "engine/os/HeldKeys.h"
#include "engine/os/StartOptions.h"
#include "game/core/GameScenes.h"
#include "game/core/ProgramEntry.h"

int main(int argc, char** argv) {
    ProgramRun run;
    run.options = CombineStartOptions(ReadStartOptions(argc, argv), ReadKeysHeldAtStart());
    return RunGame(run, GameScenes());
}
