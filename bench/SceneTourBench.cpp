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

double Now() {
    return Seconds(CLOCK_MONOTONIC);
}
double ThreadCpu() {
    return Seconds(CLOCK_THREAD_CPUTIME_ID);
}

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// One frame of the program as the kit's loop runs it.
struct FrameRecord {
    double wall = 0, cpu = 0;  // frame function start to the end of drawing
    double shownAt = 0;        // when its picture was shown; 0 when it was held back
    bool drawn = false;        // drawn and presented (not the same as the last)
    SdlGraphics::FramePixels pixels;
    bool sparing = true;
};

// The SDL kit with the tour's script run before each frame and every frame recorded.
class TourKit : public SdlKit {
  public:
    std::function<void()> script;  // before the frame function
    std::vector<FrameRecord> frames;

    void System_SetStateFunc(KitFuncState state, KitCallback callback) override {
        if (state == KitFuncState::Frame) {
            callback = [this, inner = std::move(callback)] {
                if (script) script();
                start_ = Now();
                cpu_ = ThreadCpu();
                return inner();
            };
        } else if (state == KitFuncState::Render) {
            callback = [this, inner = std::move(callback)] {
                const int presented = Graphics().FramesPresented();
                const int ended = Graphics().FramesEnded();
                const bool result = inner();
                FrameRecord r;
                r.wall = Now() - start_;
                r.cpu = ThreadCpu() - cpu_;
                // Shown: presented, or the same as the picture on screen; not held back.
                r.shownAt = Graphics().FramesEnded() != ended ? Now() : 0;
                r.drawn = Graphics().FramesPresented() != presented;
                r.pixels = Graphics().LastFramePixels();
                r.sparing = sparing;
                frames.push_back(r);
                return result;
            };
        }
        SdlKit::System_SetStateFunc(state, std::move(callback));
    }
    bool sparing = true;

  private:
    double start_ = 0, cpu_ = 0;
};

// What one stage of the tour measured.
struct StageFigures {
    std::string name;
    std::size_t firstFrame = 0, endFrame = 0;
    std::vector<double> bareCpu;  // the bare program's frames, run between the stage's
};

// The bare program: one opaque full-screen picture drawn and presented per frame.
struct BareProgram {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* picture = nullptr;
    int width = 0, height = 0;

    void Make(SDL_Renderer* r, int w, int h) {
        renderer = r;
        width = w;
        height = h;
        picture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        std::vector<std::uint32_t> pixels(std::size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[std::size_t(y) * w + x] = 0xFF000000u | std::uint32_t(x & 0xFF) << 16 |
                                                 std::uint32_t(y & 0xFF) << 8 |
                                                 std::uint32_t((x ^ y) & 0xFF);
        SDL_UpdateTexture(picture, nullptr, pixels.data(), w * 4);
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    }
    double FrameCpu() {
        const double cpu = ThreadCpu();
        const SDL_Rect screen{0, 0, width, height};
        SDL_RenderCopy(renderer, picture, nullptr, &screen);
        SDL_RenderPresent(renderer);
        return ThreadCpu() - cpu;
    }
};

void PressSpace() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_SCANCODE_SPACE;
        e.key.keysym.sym = SDLK_SPACE;
        SDL_PushEvent(&e);
    }
}

// The switch a scene asks for through the engine's frame: every texture released, then the
// next scene opened.
void SwitchTo(int scene) {
    CKTexture::UnloadAll();
    CKEngine::RunScene(scene);
}

void StartLevel(int level) {
    LevelModel::SelectLevel(static_cast<std::uint8_t>(level));
    SceneMode = SceneModeLevel;
    StoryPart = StoryBeginning;
    SwitchTo(SceneIdGame);
}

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
        {"story",
         [] {
             LevelModel::SelectLevel(0);
             SceneMode = SceneModeLevel;
             StoryPart = StoryBeginning;
             SwitchTo(SceneIdStory);
         },
         240, false, true},
        {"level 0", [] { StartLevel(0); }, 600, true, true},
        // Time runs out: the level ends by itself and opens its result window.
        {"result", [] { LevelModel::TimeLeft = std::min<std::int32_t>(LevelModel::TimeLeft, 30); },
         420, false, true},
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
