#pragma once
// What the benchmarks on the generated content share: the content folder, a home of their
// own for the saves, the engine on the SDL kit, and the clocks and medians they report.
// The including target defines FONDAREL_BENCH_CONTENT_DIR.

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "engine/kit/CreateSdlKit.h"
#include "engine/kit/SdlKit.h"

// The benchmark's name, first in every message it fails with.
extern const char* const kBenchName;

[[noreturn]] inline void Fail(const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", kBenchName, why.c_str());
    std::exit(1);
}

inline double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Into the generated content (FONDAREL_CONTENT_DIR, else the build's) with its texts read.
inline void EnterGeneratedContent() {
    const char* dir = std::getenv("FONDAREL_CONTENT_DIR");
    std::error_code failed;
    std::filesystem::current_path(dir != nullptr ? dir : FONDAREL_BENCH_CONTENT_DIR, failed);
    if (failed || !CKXMLConfig::Initialize(u"Config.xml", "en"))
        Fail("no generated content (build the `content` target or set FONDAREL_CONTENT_DIR)");
}

// Saves go to a new temporary folder named after `pattern` (ending in XXXXXX).
inline void UseTemporaryHome(std::string pattern) {
    if (mkdtemp(pattern.data()) == nullptr) Fail("no temporary folder");
    setenv("HOME", pattern.c_str(), 1);
    setenv("XDG_DATA_HOME", (pattern + "/data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1);
}

// Processor time per frame of the kit drawing the given steps bare, `frames` times: the
// baseline an engine frame drawing the same steps is held against.
inline double BareFrameCpu(Kit& kit, const std::vector<KitQuad>& steps, int frames) {
    const double start = Seconds(CLOCK_THREAD_CPUTIME_ID);
    for (int i = 0; i < frames; ++i) {
        kit.Gfx_BeginScene();
        for (const KitQuad& step : steps) {
            if (step.blend == -1)
                kit.Gfx_Clear(step.v[0].colour);
            else
                kit.Gfx_RenderQuad(step);
        }
        kit.Gfx_EndScene();
    }
    return (Seconds(CLOCK_THREAD_CPUTIME_ID) - start) / frames;
}

// The engine started on a new SDL kit, which `owned` keeps.
inline SdlKit* StartSdlEngine(std::unique_ptr<Kit>& owned, const char16_t* product,
                              const char16_t* title) {
    // A frame measured must not wait for the display's refresh.
    setenv("SDL_RENDER_VSYNC", "0", 0);
    owned = CreateSdlKit();
    SetKit(owned.get());
    EngineParams params;
    params.product = product;
    params.title = title;
    if (!CKEngine::Initialize(params)) Fail("the engine did not start");
    return dynamic_cast<SdlKit*>(GetKit());
}
