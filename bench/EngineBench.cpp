// The engine's own cost per frame against the kit's bare frame that takes the same events:
// one pass of the engine (one pointer event taken from SDL's queue and routed to an empty
// scene, the 256 key states read, the frame bookkeeping, the update and the drawing of the
// empty scene) against the same event pushed and taken and begin, clear and end of a frame
// on the same kit. That ratio is the headline (what is left is the engine's own); the ratio
// to the bare frame without events is printed too. Every frame is drawn and presented
// (the kit's skipping of unchanged frames is off), five interleaved repetitions, medians.
// Runs under SDL's dummy drivers unless the caller chose others.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/RepeatedRuns.h"
#include "engine/core/CKEngine.h"
#include "engine/core/CKScene.h"
#include "engine/kit/CreateSdlKit.h"
#include "engine/kit/SdlKit.h"

namespace {

class EmptyScene : public CKScene {
  public:
    int GetId() override { return 1; }
};

struct Setup {
    EmptyScene scene;
    std::unique_ptr<Kit> owned = CreateSdlKit();
    SdlKit* kit = nullptr;

    Setup() {
        SetKit(owned.get());
        EngineParams params;
        params.product = u"FondarelEngineBench";
        params.title = u"Engine benchmark";
        if (!CKEngine::Initialize(params)) {
            std::fprintf(stderr, "engine start failed\n");
            std::exit(1);
        }
        kit = dynamic_cast<SdlKit*>(GetKit());
        // Both sides draw every frame: this measures frames, not the skipping of them.
        kit->Graphics().SetSkipUnchanged(false);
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

// The bare frame with the same event pushed and taken: what SDL's event queue costs alone.
void BM_KitFrameWithEvents(benchmark::State& state) {
    Setup& s = Shared();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(s.kit->Window());
    int x = 0;
    for (auto _ : state) {
        motion.motion.x = 100 + (x++ & 255);
        motion.motion.y = 100;
        SDL_PushEvent(&motion);
        s.kit->PumpEvents();
        s.kit->Gfx_BeginScene();
        s.kit->Gfx_Clear(0);
        s.kit->Gfx_EndScene();
        s.kit->EndFrameInput();
    }
}

BENCHMARK(BM_EngineFrame);
BENCHMARK(BM_KitBareFrame);
BENCHMARK(BM_KitFrameWithEvents);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    InitializeRepeated(argc, argv, 5);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* over, const char* under) {
        const auto& real = reporter.seconds;
        const auto& cpu = reporter.cpuSeconds;
        if (!real.contains(over) || !real.contains(under) || real.at(under) <= 0 ||
            cpu.at(under) <= 0)
            return;
        const double realRatio = real.at(over) / real.at(under);
        const double cpuRatio = cpu.at(over) / cpu.at(under);
        std::printf("%s / %s = %.3f real, %.3f CPU (target at most 1.1)\n", over, under, realRatio,
                    cpuRatio);
    };
    ratio("BM_EngineFrame", "BM_KitFrameWithEvents");  // the headline: the same events
    ratio("BM_EngineFrame", "BM_KitBareFrame");
    CKEngine::Free();
    benchmark::Shutdown();
    return 0;
}
