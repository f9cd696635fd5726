// Cost of drawing through CKTexture and CKFont on a kit that discards quads, each against a
// bare baseline doing the same work on the same kit, interleaved: a texture drawn again with
// the same parameters against the kit call with its quad alone; a texture moved and turned
// every draw against the same corners turned about the same centre by hand and handed to
// the kit; a line of text against handing the kit the very quads the font made for it.
// Prints the three ratios.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "bench/RepeatedRuns.h"

#include "engine/data/CKResourceFile.h"
#include "engine/kit/FakeKit.h"
#include "engine/media/CKFont.h"
#include "engine/media/CKTexture.h"
#include "tests/support/PngHeader.h"
#include "tools/pack/PackWriter.h"

namespace {

// Takes every quad and keeps none, or, recording, keeps them.
class DiscardingKit : public FakeKit {
  public:
    void Gfx_RenderQuad(const KitQuad& quad) override {
        benchmark::DoNotOptimize(&quad);
        if (recording) kept.push_back(quad);
    }
    bool recording = false;
    std::vector<KitQuad> kept;
};

void PutU32(PackBytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}

// A pack with one 64 x 64 picture and a font of the printable ASCII characters.
struct BenchPack {
    BenchPack() {
        path = std::filesystem::temp_directory_path() /
               ("media_bench_" + std::to_string(getpid()) + ".pak");
        PackBytes font;
        PutU32(font, 95);
        for (std::uint32_t c = 32; c < 127; ++c) {
            PutU32(font, c);
            PutU32(font, 0);
            PutU32(font, ((c - 32) % 16) * 16 | (((c - 32) / 16) * 16) << 16);
            PutU32(font, 10 | 16 << 16);
        }
        PackWriter writer;
        writer.AddSubFile(false)
            .AddEntry("/Pic", 1, PngHeader(64, 64))
            .AddEntry("/Font", 3, font)
            .AddEntry("/Font/00", 1, PngHeader(256, 128));
        writer.Write(path);
        pack = OpenResourceFile(WidenUtf8(path.string()), 0);
        SetKit(&kit);
    }
    ~BenchPack() {
        CKTexture::UnloadAll();
        SetKit(nullptr);
        CloseResourceFile(pack);
        std::filesystem::remove(path);
    }
    std::filesystem::path path;
    CKResourceFile* pack = nullptr;
    DiscardingKit kit;
};

// The kit as the draws reach it: through the kit interface, as a call the compiler cannot
// see through.
Kit* KitOfDraws() {
    Kit* kit = GetKit();
    benchmark::DoNotOptimize(kit);
    return kit;
}

void BM_TextureDrawSameParameters(benchmark::State& state) {
    BenchPack fixture;
    CKTexture texture;
    texture.LoadFromResourcePath(u"/Pic");
    TextureDrawParams p;
    p.x = 100;
    p.y = 100;
    p.width = 64;
    p.height = 64;
    for (auto _ : state)
        CKTexture::Draw(p, 255, &texture);
}
BENCHMARK(BM_TextureDrawSameParameters);

// The quad that draw hands the kit, handed to it directly.
void BM_KitQuadSameParameters(benchmark::State& state) {
    BenchPack fixture;
    CKTexture texture;
    texture.LoadFromResourcePath(u"/Pic");
    TextureDrawParams p;
    p.x = 100;
    p.y = 100;
    p.width = 64;
    p.height = 64;
    fixture.kit.recording = true;
    CKTexture::Draw(p, 255, &texture);
    fixture.kit.recording = false;
    const KitQuad quad = fixture.kit.kept.at(0);
    Kit* kit = KitOfDraws();
    for (auto _ : state)
        kit->Gfx_RenderQuad(quad);
}
BENCHMARK(BM_KitQuadSameParameters);

void BM_TextureDrawMovingRotated(benchmark::State& state) {
    BenchPack fixture;
    CKTexture texture;
    texture.LoadFromResourcePath(u"/Pic");
    TextureDrawParams p;
    p.width = 64;
    p.height = 64;
    p.hotX = 32;
    p.hotY = 32;
    for (auto _ : state) {
        p.x += 1;
        p.angle += 0.01f;
        CKTexture::Draw(p, 255, &texture);
    }
}
BENCHMARK(BM_TextureDrawMovingRotated);

// The same corners, 64 x 64 turned about its centre as it moves, worked out by hand into a
// quad of the same texture and handed to the kit.
void BM_KitQuadMovingRotated(benchmark::State& state) {
    BenchPack fixture;
    CKTexture texture;
    texture.LoadFromResourcePath(u"/Pic");
    TextureDrawParams p;
    p.width = 64;
    p.height = 64;
    fixture.kit.recording = true;
    CKTexture::Draw(p, 255, &texture);
    fixture.kit.recording = false;
    KitQuad quad = fixture.kit.kept.at(0);
    Kit* kit = KitOfDraws();
    float x = 0, angle = 0;
    const float corners[4][2] = {{-32, -32}, {32, -32}, {32, 32}, {-32, 32}};
    for (auto _ : state) {
        x += 1;
        angle += 0.01f;
        const float c = std::cos(angle), s = std::sin(angle);
        for (int i = 0; i < 4; ++i) {
            quad.v[i].x = x + 32 + corners[i][0] * c - corners[i][1] * s;
            quad.v[i].y = 32 + corners[i][0] * s + corners[i][1] * c;
        }
        kit->Gfx_RenderQuad(quad);
    }
}
BENCHMARK(BM_KitQuadMovingRotated);

void BM_FontDrawLine(benchmark::State& state) {
    BenchPack fixture;
    CKFont font;
    font.Initialize(1);
    font.LoadFromResourcePath(u"/Font");
    const WString line = u"The quick brown fox jumps over the lazy dog 0123456789";
    for (auto _ : state)
        font.DrawString(line, 1, 10, 10, 255, KColor{255, 255, 255});
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
    font.FreePages();
}
BENCHMARK(BM_FontDrawLine);

// The quads the font makes for that line, handed to the kit.
void BM_KitQuadsOfLine(benchmark::State& state) {
    BenchPack fixture;
    CKFont font;
    font.Initialize(1);
    font.LoadFromResourcePath(u"/Font");
    const WString line = u"The quick brown fox jumps over the lazy dog 0123456789";
    fixture.kit.recording = true;
    font.DrawString(line, 1, 10, 10, 255, KColor{255, 255, 255});
    fixture.kit.recording = false;
    const std::vector<KitQuad> quads = fixture.kit.kept;
    Kit* kit = KitOfDraws();
    for (auto _ : state)
        for (const KitQuad& quad : quads)
            kit->Gfx_RenderQuad(quad);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
    font.FreePages();
}
BENCHMARK(BM_KitQuadsOfLine);

}  // namespace

int main(int argc, char** argv) {
    InitializeRepeated(argc, argv, 5);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* over, const char* under, const char* what, double bound) {
        const auto a = reporter.cpuSeconds.find(over), b = reporter.cpuSeconds.find(under);
        if (a == reporter.cpuSeconds.end() || b == reporter.cpuSeconds.end() || b->second <= 0)
            return;
        const double value = a->second / b->second;
        std::cout << what << " = " << value;
        if (bound > 0) std::cout << (value <= bound ? " (within " : " (above ") << bound << ")";
        std::cout << '\n';
    };
    ratio("BM_TextureDrawSameParameters", "BM_KitQuadSameParameters",
          "texture drawn again / its quad to the kit", 0);
    ratio("BM_TextureDrawMovingRotated", "BM_KitQuadMovingRotated",
          "texture moved and turned / corners by hand to the kit", 0);
    ratio("BM_FontDrawLine", "BM_KitQuadsOfLine", "line of text / its quads to the kit", 0);
    benchmark::Shutdown();
    return 0;
}
