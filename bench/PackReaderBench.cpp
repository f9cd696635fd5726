// Opening a zlib sub-file of about 20 MB against inflating the same stream with zlib alone.
// The reader reads the file, checks the headers, inflates and lists the entries; it should
// cost at most 1.2 times the inflate.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <vector>

#include "bench/RepeatedRuns.h"
#include "engine/data/CKResourceFile.h"
#include "tools/pack/PackWriter.h"

namespace {

constexpr std::size_t kEntries = 64;
constexpr std::size_t kEntrySize = 20 * 1024 * 1024 / kEntries;

struct Fixture {
    std::filesystem::path path;
    PackBytes stream;  // the zlib stream of the sub-file
    std::uint32_t payloadSize = 0;

    Fixture() {
        // Picture-like bytes: smooth runs with noise, so zlib works about as hard as on art.
        std::mt19937 random(12345);
        PackWriter pack;
        SubFileBuilder& sub = pack.AddSubFile(true);
        for (std::size_t e = 0; e < kEntries; ++e) {
            PackBytes bytes(kEntrySize);
            for (std::size_t i = 0; i < kEntrySize; ++i)
                bytes[i] = static_cast<std::uint8_t>((i / 64 + e * 7) + (random() & 0x0F));
            sub.AddEntry("/Bench/Picture" + std::to_string(e), 1, std::move(bytes));
        }
        const PackBytes subFile = sub.Build();
        payloadSize = subFile[8] | subFile[9] << 8 | subFile[10] << 16 |
                      static_cast<std::uint32_t>(subFile[11]) << 24;
        stream.assign(subFile.begin() + 17, subFile.end());
        path = std::filesystem::temp_directory_path() / "fondarel-pack-bench.pak";
        std::string error;
        if (!pack.Write(path, &error)) std::cerr << error << '\n';
    }
    ~Fixture() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

void BM_OpenSubFile(benchmark::State& state) {
    Fixture& f = TheFixture();
    const WString path = WidenUtf8(f.path.string());
    for (auto _ : state) {
        CKResourceFile file;
        if (!file.Initialize(path, 0)) state.SkipWithError("the pack did not open");
        benchmark::DoNotOptimize(file.GetResource(u"/Bench/Picture7"));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * f.payloadSize);
}
BENCHMARK(BM_OpenSubFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_InflateOnly(benchmark::State& state) {
    Fixture& f = TheFixture();
    for (auto _ : state) {
        auto out = std::make_unique_for_overwrite<std::uint8_t[]>(f.payloadSize);
        uLongf length = f.payloadSize;
        if (uncompress(out.get(), &length, f.stream.data(), f.stream.size()) != Z_OK)
            state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(out.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * f.payloadSize);
}
BENCHMARK(BM_InflateOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    InitializeRepeated(argc, argv, 3);
    // Real time: the reader's file reads count as its cost.
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto open = reporter.seconds.find("BM_OpenSubFile");
    const auto inflate = reporter.seconds.find("BM_InflateOnly");
    if (open != reporter.seconds.end() && inflate != reporter.seconds.end() &&
        inflate->second > 0) {
        const double ratio = open->second / inflate->second;
        std::cout << "open / inflate = " << ratio
                  << (ratio <= 1.2 ? " (within 1.2)" : " (above 1.2)") << '\n';
    }
    benchmark::Shutdown();
    return 0;
}
