// The kit's cost against bare SDL: 2,000 textured 64x64 quads a frame through
// Gfx_RenderQuad against the same quads given straight to SDL_RenderGeometry, and a texture
// made from PNG bytes against plain IMG_Load_RW of those bytes. Prints the two ratios.

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/kit/SdlKit.h"

namespace {

constexpr int kQuads = 2000;

struct Setup {
    SdlKit kit;
    KitTexture texture = 0;
    std::vector<KitQuad> quads;
    std::vector<unsigned char> png;  // 256 x 256

    Setup() {
        kit.System_SetStateInt(KitIntState::ScreenWidth, 1024);
        kit.System_SetStateInt(KitIntState::ScreenHeight, 768);
        kit.System_SetStateBool(KitBoolState::Windowed, true);
        if (!kit.System_PreInitiate() || !kit.System_CheckVideoMode() || !kit.System_Initiate()) {
            std::fprintf(stderr, "kit start failed\n");
            std::exit(1);
        }
        png = MakePng(256);
        std::vector<unsigned char> small = MakePng(64);
        texture = kit.Texture_LoadFromMemory(small.data(), small.size(), true, false, false);
        for (int i = 0; i < kQuads; ++i) {
            KitQuad q;
            q.texture = texture;
            float x = float((i * 37) % 960), y = float((i * 53) % 704);
            const float xs[4] = {x, x + 64, x + 64, x}, ys[4] = {y, y, y + 64, y + 64};
            const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
            for (int k = 0; k < 4; ++k)
                q.v[k] = {xs[k], ys[k], 0.5f, 0xFFFFFFFF, us[k], vs[k]};
            quads.push_back(q);
        }
    }

    static std::vector<unsigned char> MakePng(int size) {
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                    0xFF000000u | (Uint32(x * 0x10203) ^ Uint32(y * 0x30201));
        std::vector<unsigned char> buffer(std::size_t(size) * size * 8 + 65536);
        SDL_RWops* rw = SDL_RWFromMem(buffer.data(), int(buffer.size()));
        IMG_SavePNG_RW(s, rw, 0);
        buffer.resize(std::size_t(SDL_RWtell(rw)));
        SDL_RWclose(rw);
        SDL_FreeSurface(s);
        return buffer;
    }
};

Setup& Shared() {
    static Setup setup;
    return setup;
}

void BM_QuadsThroughKit(benchmark::State& state) {
    Setup& s = Shared();
    for (auto _ : state) {
        s.kit.Gfx_BeginScene();
        for (const KitQuad& q : s.quads)
            s.kit.Gfx_RenderQuad(q);
        s.kit.Graphics().Flush();
        SDL_RenderFlush(s.kit.Renderer());  // the renderer draws its queued commands
    }
}

void BM_QuadsStraightToSdl(benchmark::State& state) {
    Setup& s = Shared();
    // The very SDL_Texture the kit draws with, so only the way the quads get there differs.
    SDL_Texture* texture = s.kit.Graphics().NativeTexture(s.texture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (const KitQuad& q : s.quads) {
        int base = int(vertices.size());
        for (const KitVertex& v : q.v)
            vertices.push_back({{v.x, v.y}, {255, 255, 255, 255}, {v.u, v.v}});
        for (int i : {0, 1, 2, 2, 3, 0})
            indices.push_back(base + i);
    }
    for (auto _ : state) {
        SDL_RenderGeometry(s.kit.Renderer(), texture, vertices.data(), int(vertices.size()),
                           indices.data(), int(indices.size()));
        SDL_RenderFlush(s.kit.Renderer());
    }
}

// Made, drawn once and released again, as a picture is across a scene switch: from the
// second round on the kit fills the texture it kept, so a picture's very first texture
// costs the renderer's fresh memory on top of this.
void BM_TextureFromPngThroughKit(benchmark::State& state) {
    Setup& s = Shared();
    for (auto _ : state) {
        KitTexture t = s.kit.Texture_LoadFromMemory(s.png.data(), s.png.size(), true, false, false);
        s.kit.Graphics().Prepare(t);  // the SDL texture, as the first draw makes it
        s.kit.Texture_Free(t);
    }
}

void BM_TextureFromPngPlainImgLoad(benchmark::State& state) {
    Setup& s = Shared();
    for (auto _ : state) {
        SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(s.png.data(), int(s.png.size())), 1);
        benchmark::DoNotOptimize(surface);
        SDL_FreeSurface(surface);
    }
}

// Keeps each run's processor time: every benchmark here runs on this one thread (the
// renderer is SDL's software one), and processor time does not count the waits a busy
// machine imposes.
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

BENCHMARK(BM_QuadsThroughKit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuadsStraightToSdl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextureFromPngThroughKit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextureFromPngPlainImgLoad)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Runs headless unless a display is asked for.
    if (SDL_getenv("SDL_VIDEODRIVER") == nullptr) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_getenv("SDL_AUDIODRIVER") == nullptr) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Repeated and interleaved by default, so a busy machine weighs on both sides alike;
    // flags given on the command line come later and win.
    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=5";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, {repetitions, interleaving, aggregates});
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // With --benchmark_repetitions the medians are compared.
    auto find = [&](const std::string& name) {
        auto it = reporter.times.find(name + "_median");
        return it != reporter.times.end() ? it : reporter.times.find(name);
    };
    auto ratio = [&](const char* a, const char* b, double limit) {
        auto x = find(a), y = find(b);
        if (x == reporter.times.end() || y == reporter.times.end() || y->second <= 0) return;
        const double value = x->second / y->second;
        std::printf("%s / %s = %.3f (%s %.2f)\n", a, b, value, value <= limit ? "within" : "above",
                    limit);
    };
    ratio("BM_QuadsThroughKit", "BM_QuadsStraightToSdl", 1.15);
    ratio("BM_TextureFromPngThroughKit", "BM_TextureFromPngPlainImgLoad", 1.2);
    Shared().kit.System_Shutdown();
    benchmark::Shutdown();
    return 0;
}
