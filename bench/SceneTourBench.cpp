// The whole program on the generated content and the SDL kit, driven through its scenes as a
// player goes: splash and loading (the real loading table), the menu, the levels map, the
// story, level 0 until its result window, the map again, levels 20, 44 and 59, then level 44
// played again ten times. Frames run on the kit's own 16 ms loop. Prints, for each scene:
// Tips that open are closed with a key, as a player who read them would.
//  - the pixels each frame draws, in screens (all of them, and of them those blended),
//    counted by the kit, with its drawing savings on and, for reference, off (target: at
//    most 1.6 screens in all, at most 0.6 blended);
//  - the processor time of its frames against a bare program that draws one opaque
//    full-screen picture per frame on the same renderer, interleaved (target for a level
//    at most 1.5);
//  - for each scene switch, the longest frame of the first two seconds after it (frame
//    function start to the end of drawing) and the longest gap between two pictures shown
//    (target 50 ms);
//  - the resident memory after each run of level 44 (target: the tenth within 10 MB of the
//    first).
//
// SDL's dummy video driver and software renderer unless SDL_VIDEODRIVER (and
// SDL_RENDER_DRIVER) ask for others: under Xvfb at 1680x1050, SDL_VIDEODRIVER=x11 gives the
// 1280x800 layout. Run from anywhere: the content folder is the build's (make the `content`
// target), or the one named by FONDAREL_CONTENT_DIR.

#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/ContentBench.h"
#include "bench/ProgramTour.h"
#include "engine/core/CKEngine.h"
#include "engine/kit/SdlKit.h"
#include "engine/media/CKTexture.h"
#include "game/app/GameScenes.h"
#include "game/app/ProgramEntry.h"
#include "game/rules/LevelModel.h"
#include "game/save/CStorage.h"
#include "game/shared/SceneExchange.h"
#include "game/shared/SceneIds.h"

const char* const kBenchName = "scene_tour_bench";

namespace {

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What one stage of the tour measured.
struct StageFigures {
    std::string name;
    std::size_t firstFrame = 0, endFrame = 0;
    std::vector<double> bareCpu;  // the bare program's frames, run between the stage's
};

}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    EnterGeneratedContent();
    UseTemporaryHome("/tmp/fondarel-tour-bench-XXXXXX");
    // A player who played before, every level open.
    CStorage::InitStorage();
    CStorage::SetPlayerName(u"Ann");
    CStorage::SaveProfile();
    CStorage::SaveSettings();

    CKTexture::SetDecodeAhead(true);
    TourKit kit;
    BareProgram bare;
    std::vector<StageFigures> stages;
    std::vector<double> replayResident;
    std::vector<std::string> switchNames;

    // The tour: each step runs `frames` frames after its action.
    struct Step {
        std::string name;
        std::function<void()> action;
        int frames;
        bool measured;  // its pixels and time are reported
        bool isSwitch;  // its first frames are a scene switch
    };
    std::vector<Step> steps = {
        {"menu", [] { CKEngine::RunScene(SceneIdMenu); }, 360, true, false},
        {"map", [] { SwitchTo(SceneIdLevelsMap); }, 360, true, true},
        {"story", [] { StartStory(); }, 240, false, true},
        {"level 0", [] { StartLevel(0); }, 600, true, true},
        // Time runs out: the level ends by itself and opens its result window.
        {"result", [] { RunOutOfTime(); }, 420, false, true},
        {"map again", [] { SwitchTo(SceneIdLevelsMap); }, 120, false, true},
        {"level 20", [] { StartLevel(20); }, 600, true, true},
        {"level 44", [] { StartLevel(44); }, 600, true, true},
        {"level 59", [] { StartLevel(59); }, 600, true, true},
    };
    for (int replay = 0; replay < 10; ++replay) {
        steps.push_back({"replay", [] { StartLevel(44); }, 300, false, false});
        steps.push_back({"resident", [&replayResident] { replayResident.push_back(ResidentMb()); },
                         1, false, false});
    }
    steps.push_back({"exit", [] { CKEngine::RunScene(SceneIdExit); }, 1, false, false});

    std::string rendererName, rendererVideo;
    std::size_t step = 0;
    int stepFrame = 0;
    bool started = false;
    const double deadline = Now() + 120;
    kit.script = [&] {
        if (step >= steps.size()) return;
        if (!started) {
            // Splash and loading run as the program has them, until the menu opens.
            if (CKEngine::GetCurrentScene() != SceneIdMenu) {
                if (Now() > deadline) Fail("the menu never opened");
                return;
            }
            started = true;
            int w = 0, h = 0;
            SDL_RenderGetLogicalSize(kit.Renderer(), &w, &h);
            bare.Make(kit.Renderer(), w, h);
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(kit.Renderer(), &info);
            rendererName = info.name;
            rendererVideo = SDL_GetCurrentVideoDriver();
        }
        Step& s = steps[step];
        // Tips are closed as a player who read them would, with a key: what is measured is
        // the scene played.
        if (CKEngine::GetCurrentSubScene() == SubSceneIdTutorial && stepFrame % 20 == 10)
            PressSpace();
        if (stepFrame == 0) {
            stages.push_back({s.name, kit.frames.size(), 0, {}});
            s.action();
        }
        // Measured scenes alternate 60 frames with the savings and 60 without, after their
        // first two seconds; the bare program's frames run between.
        if (s.measured && stepFrame >= 120) {
            const int phase = (stepFrame - 120) / 60 % 2;
            kit.sparing = phase == 0;
            kit.Graphics().SetSparingDraws(kit.sparing);
            if ((stepFrame - 120) % 60 == 0)
                for (int i = 0; i < 20; ++i)
                    stages.back().bareCpu.push_back(bare.FrameCpu());
        } else if (!kit.sparing) {
            kit.sparing = true;
            kit.Graphics().SetSparingDraws(true);
        }
        if (++stepFrame >= s.frames) {
            stages.back().endFrame = kit.frames.size() + 1;
            ++step;
            stepFrame = 0;
        }
    };

    ProgramRun run;
    run.kit = &kit;
    run.exitWaitMilliseconds = 0;
    const int code = RunGame(run, GameScenes());
    if (step < steps.size()) Fail("the tour did not end (exit code " + std::to_string(code) + ")");

    std::printf("video driver %s, renderer %s\n", rendererVideo.c_str(), rendererName.c_str());
    const double screen = kit.Graphics().ScreenPixels();
    std::printf("screen %.0f pixels\n", screen);

    auto frameRange = [&](const StageFigures& st, std::size_t skip) {
        const std::size_t end = std::min(st.endFrame, kit.frames.size());
        return std::pair{std::min(st.firstFrame + skip, end), end};
    };
    for (const StageFigures& st : stages) {
        const Step* s = nullptr;
        for (const Step& candidate : steps)
            if (candidate.name == st.name) s = &candidate;
        if (s == nullptr || !s->measured) continue;
        auto [from, to] = frameRange(st, 120);
        std::vector<double> total[2], blended[2], cpu[2];
        for (std::size_t i = from; i < to; ++i) {
            const FrameRecord& r = kit.frames[i];
            if (!r.drawn) continue;
            total[r.sparing].push_back(r.pixels.total / screen);
            blended[r.sparing].push_back(r.pixels.blended / screen);
            cpu[r.sparing].push_back(r.cpu);
        }
        const double ratio = Median(cpu[1]) / Median(st.bareCpu);
        std::printf(
            "%-8s pixels a frame: %.2f screens, %.2f blended (plain drawing %.2f, %.2f); "
            "frame %.2f ms of processor (plain %.2f), bare picture %.2f ms: ratio %.2f\n",
            st.name.c_str(), Median(total[1]), Median(blended[1]), Median(total[0]),
            Median(blended[0]), 1000 * Median(cpu[1]), 1000 * Median(cpu[0]),
            1000 * Median(st.bareCpu), ratio);
    }
    std::string previous = "menu";
    for (const StageFigures& st : stages) {
        const Step* s = nullptr;
        for (const Step& candidate : steps)
            if (candidate.name == st.name) s = &candidate;
        if (s == nullptr || !s->isSwitch) continue;
        const std::size_t end = std::min(st.firstFrame + 120, kit.frames.size());
        double longest = 0, gap = 0, lastShown = 0;
        if (st.firstFrame > 0)
            for (std::size_t i = st.firstFrame; i-- > 0;)
                if (kit.frames[i].shownAt != 0) {
                    lastShown = kit.frames[i].shownAt;
                    break;
                }
        for (std::size_t i = st.firstFrame; i < end; ++i) {
            longest = std::max(longest, kit.frames[i].wall);
            if (kit.frames[i].shownAt != 0) {
                if (lastShown != 0) gap = std::max(gap, kit.frames[i].shownAt - lastShown);
                lastShown = kit.frames[i].shownAt;
            }
        }
        std::printf(
            "switch %s -> %s: longest frame %.1f ms, longest wait for a picture %.1f ms "
            "(target 50)\n",
            previous.c_str(), st.name.c_str(), 1000 * longest, 1000 * gap);
        previous = st.name;
    }
    if (!replayResident.empty()) {
        std::printf("resident after each run of level 44:");
        for (double mb : replayResident)
            std::printf(" %.0f", mb);
        const double growth = replayResident.back() - replayResident.front();
        std::printf(" MB; tenth - first %.1f MB (%s 10)\n", growth,
                    growth <= 10 ? "within" : "above");
    }
    return code;
}
