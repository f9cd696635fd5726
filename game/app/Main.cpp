// The game program: the keys held at start (Shift, Ctrl) or the command line (--windowed,
// --no-wide) choose the window mode; everything else is the program entry's.

#include "engine/kit/CreateSdlKit.h"
#include "engine/os/HeldKeys.h"
#include "engine/os/StartOptions.h"
#include "game/app/GameScenes.h"
#include "game/app/ProgramEntry.h"

int main(int argc, char** argv) {
    // Made first and destroyed last: the engine and every texture and sound use it.
    std::unique_ptr<Kit> kit = CreateSdlKit();
    ProgramRun run;
    run.kit = kit.get();
    run.options = CombineStartOptions(ReadStartOptions(argc, argv), ReadKeysHeldAtStart());
    return RunGame(run, GameScenes());
}
