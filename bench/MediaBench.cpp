// Cost of drawing through CKTexture and CKFont on a kit that discards quads: a texture drawn
// again with the same parameters should cost little more than the kit call itself.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/data/CKResourceFile.h"
#include "engine/kit/FakeKit.h"
#include "engine/media/CKFont.h"
#include "engine/media/CKTexture.h"
#include "tests/support/PngHeader.h"
#include "tools/pack/PackWriter.h"

namespace {

// Takes every quad and keeps none.
class DiscardingKit : public FakeKit {
  public:
    void Gfx_RenderQuad(const KitQuad& quad) override { benchmark::DoNotOptimize(&quad); }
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

}  // namespace

BENCHMARK_MAIN();
