// The game program: the keys held at start (Shift, Ctrl) or the command line (--windowed,
// --no-wide) choose the window mode; everything else is the program entry's.

#include <cstdio>
#include <string>
#include <utility>

#include "engine/kit/CreateSdlKit.h"
#include "engine/media/CKTexture.h"
#include "engine/os/HeldKeys.h"
#include "engine/os/RunningInstance.h"
#include "engine/os/StartOptions.h"
#include "game/app/GameScenes.h"
#include "game/app/ProgramEntry.h"

int main(int argc, char** argv) {
    // Without a display the game would run unseen until killed: say so and stop instead.
    if (const std::string problem = SdlKitDisplayProblem(); !problem.empty()) {
        std::fprintf(stderr, "Fondarel: %s\n", problem.c_str());
        return 1;
    }
    // Pictures decode on workers ahead of their first draw: the main thread only uploads.
    CKTexture::SetDecodeAhead(true);
    // One running copy per user: the lock is the system's, the kit only asks it. It lives
    // longer than the kit that asks it.
    RunningInstance instance;
    SdlInstanceLock lock;
    lock.otherRunning = [&instance](const std::string& name) {
        return instance.OtherCopyRunning(name);
    };
    lock.takeRaiseRequest = [&instance] { return instance.TakeRaiseRequest(); };
    // Made first and destroyed last: the engine and every texture and sound use it.
    std::unique_ptr<Kit> kit = CreateSdlKit(std::move(lock));
    ProgramRun run;
    run.kit = kit.get();
    run.options = CombineStartOptions(ReadStartOptions(argc, argv), ReadKeysHeldAtStart());
    return RunGame(run, GameScenes());
}
