// The engine's own cost per frame against the kit's bare frame: one pass of the engine (the
// window's events taken, one pointer event routed to an empty scene, the 256 key states
// read, the frame bookkeeping, the update and the drawing of the empty scene) against
// begin, clear and end of a frame on the same kit. Prints the ratio.
// Runs under SDL's dummy drivers unless the caller chose others.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/CKEngine.h"
#include "engine/core/CKScene.h"
#include "engine/kit/SdlKit.h"

namespace {

class EmptyScene : public CKScene {
  public:
    int GetId() override { return 1; }
};

struct Setup {
    EmptyScene scene;
    SdlKit* kit = nullptr;

    Setup() {
        EngineParams params;
        params.product = u"FondarelEngineBench";
        params.title = u"Engine benchmark";
        if (!CKEngine::Initialize(params)) {
            std::fprintf(stderr, "engine start failed\n");
            std::exit(1);
        }
        kit = dynamic_cast<SdlKit*>(GetKit());
        CKEngine::RegisterScene(&scene);
        CKEngine::RunScene(1);
    }
};

Setup& Shared() {
    static Setup setup;
    return setup;
}

void BM_EngineFrame(benchmark::State& state) {
    Setup& s = Shared();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(s.kit->Window());
    int x = 0;
    for (auto _ : state) {
        motion.motion.x = 100 + (x++ & 255);  // a new position every frame: one pointer event
        motion.motion.y = 100;
        SDL_PushEvent(&motion);
        s.kit->PumpEvents();
        CKEngine::FrameFunc();
        CKEngine::RenderFunc();
        s.kit->EndFrameInput();
    }
}

void BM_KitBareFrame(benchmark::State& state) {
    Setup& s = Shared();
    for (auto _ : state) {
        s.kit->Gfx_BeginScene();
        s.kit->Gfx_Clear(0);
        s.kit->Gfx_EndScene();
    }
}

BENCHMARK(BM_EngineFrame);
BENCHMARK(BM_KitBareFrame);

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.iterations > 0) times[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto engine = reporter.times.find("BM_EngineFrame");
    auto bare = reporter.times.find("BM_KitBareFrame");
    if (engine != reporter.times.end() && bare != reporter.times.end() && bare->second > 0) {
        const double ratio = engine->second / bare->second;
        std::printf("engine frame / bare kit frame = %.3f (%s 1.1)\n", ratio,
                    ratio <= 1.1 ? "within" : "above");
    }
    CKEngine::Free();
    benchmark::Shutdown();
    return 0;
}
