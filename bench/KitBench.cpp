// The kit's cost against bare SDL, on SDL's software renderer (dummy video driver) and on
// OpenGL (offscreen driver, where it has one):
//  - quads: 2,000 textured quads a frame over six textures in runs of 25 (so the kit's
//    batching works as in a scene), small (16 x 16) and large (128 x 128), through
//    Gfx_RenderQuad against the same quads given straight to SDL_RenderGeometry, one call
//    per run of a texture, with the same blend and sampling (target at most 1.15);
//  - a texture from PNG bytes through the kit (decode, then the SDL texture its first draw
//    makes) against IMG_Load_RW and SDL_CreateTextureFromSurface of the same bytes; neither
//    side reuses textures (the kit's kept textures are dropped every round).
// Nine interleaved repetitions; the ratios are of medians of processor time.
//
// Without SDL_VIDEODRIVER the program runs itself once per driver.

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/RepeatedRuns.h"
#include "engine/kit/SdlKit.h"

namespace {

constexpr int kQuads = 2000;
constexpr int kTextures = 6;
constexpr int kRun = 25;  // quads of one texture in a row

std::vector<unsigned char> MakePng(int size, Uint32 seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                0xFF000000u | (Uint32(x * 0x10203 + seed) ^ Uint32(y * 0x30201));
    std::vector<unsigned char> buffer(std::size_t(size) * size * 8 + 65536);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    IMG_SavePNG_RW(s, rw, 0);
    buffer.resize(std::size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return buffer;
}

struct QuadSet {
    int size = 0;
    std::vector<KitTexture> textures;
    std::vector<KitQuad> quads;
};

struct Setup {
    SdlKit kit;
    QuadSet small, large;
    std::vector<unsigned char> png;  // 256 x 256

    Setup() {
        kit.System_SetStateInt(KitIntState::Width, 1024);
        kit.System_SetStateInt(KitIntState::Height, 768);
        kit.System_SetStateBool(KitBoolState::Windowed, true);
        if (!kit.System_PreInitiate() || !kit.System_CheckVideoMode() || !kit.System_Initiate()) {
            std::fprintf(stderr, "kit start failed\n");
            std::exit(1);
        }
        png = MakePng(256, 7);
        Fill(small, 16);
        Fill(large, 128);
    }

    void Fill(QuadSet& set, int size) {
        set.size = size;
        for (int t = 0; t < kTextures; ++t) {
            std::vector<unsigned char> bytes = MakePng(size, Uint32(t * 977));
            set.textures.push_back(
                kit.Texture_LoadFromMemory(bytes.data(), bytes.size(), true, false, false));
            kit.Graphics().Prepare(set.textures.back());
        }
        for (int i = 0; i < kQuads; ++i) {
            KitQuad q;
            q.texture = set.textures[std::size_t((i / kRun) % kTextures)];
            const float s = float(size);
            float x = float((i * 37) % (1024 - size)), y = float((i * 53) % (768 - size));
            const float xs[4] = {x, x + s, x + s, x}, ys[4] = {y, y, y + s, y + s};
            const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
            for (int k = 0; k < 4; ++k)
                q.v[k] = {xs[k], ys[k], 0.5f, 0xFFFFFFFF, us[k], vs[k]};
            set.quads.push_back(q);
        }
    }
};

Setup& Shared() {
    static Setup setup;
    return setup;
}

QuadSet& SetOf(const benchmark::State& state) {
    return state.range(0) == 0 ? Shared().small : Shared().large;
}

void BM_QuadsThroughKit(benchmark::State& state) {
    Setup& s = Shared();
    const QuadSet& set = SetOf(state);
    for (auto _ : state) {
        s.kit.Gfx_BeginScene();
        for (const KitQuad& q : set.quads)
            s.kit.Gfx_RenderQuad(q);
        s.kit.Graphics().Flush();
        SDL_RenderFlush(s.kit.Renderer());  // the renderer draws its queued commands
    }
}

void BM_QuadsStraightToSdl(benchmark::State& state) {
    Setup& s = Shared();
    const QuadSet& set = SetOf(state);
    // The very SDL_Textures the kit draws with, one call per run of a texture as the kit
    // makes them, so only the way the quads get there differs.
    struct Call {
        SDL_Texture* texture;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Call> calls;
    for (std::size_t i = 0; i < set.quads.size(); ++i) {
        const KitQuad& q = set.quads[i];
        SDL_Texture* texture = s.kit.Graphics().NativeTexture(q.texture);
        if (calls.empty() || calls.back().texture != texture) calls.push_back({texture, {}, {}});
        Call& call = calls.back();
        const int base = int(call.vertices.size());
        for (const KitVertex& v : q.v)
            call.vertices.push_back({{v.x, v.y}, {255, 255, 255, 255}, {v.u, v.v}});
        for (int k : {0, 1, 2, 2, 3, 0})
            call.indices.push_back(base + k);
    }
    for (auto _ : state) {
        for (const Call& call : calls) {
            // Drawn 1:1, as the kit samples them.
            SDL_SetTextureBlendMode(call.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(call.texture, SDL_ScaleModeNearest);
            SDL_RenderGeometry(s.kit.Renderer(), call.texture, call.vertices.data(),
                               int(call.vertices.size()), call.indices.data(),
                               int(call.indices.size()));
        }
        SDL_RenderFlush(s.kit.Renderer());
    }
}

void BM_TextureFromPngThroughKit(benchmark::State& state) {
    Setup& s = Shared();
    for (auto _ : state) {
        KitTexture t = s.kit.Texture_LoadFromMemory(s.png.data(), s.png.size(), true, false, false);
        s.kit.Graphics().Prepare(t);  // the SDL texture, as the first draw makes it
        s.kit.Texture_Free(t);
        s.kit.Graphics().DropKeptTextures();
    }
}

void BM_TextureFromPngPlainSdl(benchmark::State& state) {
    Setup& s = Shared();
    for (auto _ : state) {
        SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(s.png.data(), int(s.png.size())), 1);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(s.kit.Renderer(), surface);
        benchmark::DoNotOptimize(texture);
        SDL_FreeSurface(surface);
        SDL_DestroyTexture(texture);
    }
}

// Keeps each run's processor time: the drawing runs on this one thread.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            times[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

BENCHMARK(BM_QuadsThroughKit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuadsStraightToSdl)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextureFromPngThroughKit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextureFromPngPlainSdl)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        // Once per driver: the software renderer, then OpenGL where the offscreen driver has
        // it.
        int status = 0;
        for (const char* driver : {"dummy", "offscreen"}) {
            std::printf("== video driver %s\n", driver);
            std::fflush(stdout);
            const pid_t child = fork();
            if (child == 0) {
                setenv("SDL_VIDEODRIVER", driver, 1);
                execv("/proc/self/exe", argv);
                _exit(127);
            }
            int result = 0;
            if (child < 0 || waitpid(child, &result, 0) != child || !WIFEXITED(result) ||
                WEXITSTATUS(result) != 0)
                status = 1;
        }
        return status;
    }
    if (SDL_getenv("SDL_AUDIODRIVER") == nullptr) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    InitializeRepeated(argc, argv, 9);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(Shared().kit.Renderer(), &info);
    std::printf("renderer %s\n", info.name);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto find = [&](const std::string& name) {
        auto it = reporter.times.find(name + "_median");
        return it != reporter.times.end() ? it : reporter.times.find(name);
    };
    auto ratio = [&](const std::string& a, const std::string& b, double limit) {
        auto x = find(a), y = find(b);
        if (x == reporter.times.end() || y == reporter.times.end() || y->second <= 0) return;
        const double value = x->second / y->second;
        std::printf("%s / %s = %.3f (%s %.2f)\n", a.c_str(), b.c_str(), value,
                    value <= limit ? "within" : "above", limit);
    };
    ratio("BM_QuadsThroughKit/0", "BM_QuadsStraightToSdl/0", 1.15);
    ratio("BM_QuadsThroughKit/1", "BM_QuadsStraightToSdl/1", 1.15);
    ratio("BM_TextureFromPngThroughKit", "BM_TextureFromPngPlainSdl", 1.2);
    Shared().kit.System_Shutdown();
    benchmark::Shutdown();
    return 0;
}
