// Start to menu on the generated content: the loading thread (main sub-files 1, 2 and 19,
// locale sub-file 1, then every scene it initialises) against the work it cannot avoid:
// starting and joining a thread, inflating those four sub-files with zlib alone and reading
// the header of every picture they hold (pictures are decoded at their first draw, not
// here). Cold: the sub-files are closed before each run, so both sides inflate; warm: they
// stay open, so the thread finds them inflated and the baseline reads headers only. The
// warm baseline does not model the scenes' own set-up (their component trees, labels,
// sounds and the lookup of each picture they bind), which is then most of what the thread
// does. The thread should cost at most 1.3 times its baseline. Prints both ratios.
//
// Run from anywhere: the content folder is the build's (make the `content` target), or the
// one named by FONDAREL_CONTENT_DIR.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "bench/RepeatedRuns.h"
#include "engine/config/CKXMLConfig.h"
#include "engine/core/CKEngine.h"
#include "engine/data/CKResourceFile.h"
#include "engine/data/DataPath.h"
#include "engine/kit/CreateSdlKit.h"
#include "engine/kit/ImageSize.h"
#include "engine/kit/Kit.h"
#include "engine/media/CKSound.h"
#include "game/scenes/CSceneMenu.h"
#include "game/scenes/LoadingThread.h"
#include "game/shared/GameGlobals.h"

namespace {

struct SubFileName {
    bool locale;
    std::int32_t index;
};
constexpr SubFileName kThreadSubFiles[] = {{false, 1}, {false, 2}, {false, 19}, {true, 1}};

std::uint32_t LoadU32(const std::uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// One sub-file as stored: its zlib stream and the size it inflates to (0: stored plain).
struct StoredSubFile {
    std::vector<std::uint8_t> stream;
    std::uint32_t inflatedSize = 0;
};

bool ReadStoredSubFile(const std::filesystem::path& pack, std::int32_t index, StoredSubFile& out) {
    std::ifstream in(pack, std::ios::binary);
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), {});
    if (file.size() < 4 || static_cast<std::uint32_t>(index) >= LoadU32(file.data())) return false;
    const std::size_t pair = 4 + 8 * static_cast<std::size_t>(index);
    if (pair + 8 > file.size()) return false;
    const std::uint32_t offset = LoadU32(&file[pair]), size = LoadU32(&file[pair + 4]);
    if (size < 17 || std::uint64_t(offset) + size > file.size()) return false;
    const std::uint8_t* sub = &file[offset];
    const std::uint32_t payloadEnd = LoadU32(sub + 4), payloadSize = LoadU32(sub + 8);
    const std::uint32_t storedSize = LoadU32(sub + 12);
    if (sub[16] != 0) return true;  // stored plain: nothing to inflate
    const std::uint32_t start = payloadEnd - payloadSize;
    if (payloadSize > payloadEnd || std::uint64_t(start) + storedSize > size) return false;
    out.stream.assign(sub + start, sub + start + storedSize);
    out.inflatedSize = payloadSize;
    return true;
}

// A picture as the kit decodes it: its bytes, and its mask's for a colour-and-mask pair.
struct Picture {
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> mask;
    bool alpha = false;
};

std::vector<std::uint8_t> BytesOf(CKResource& resource) {
    std::vector<std::uint8_t> bytes(resource.GetSize());
    if (!bytes.empty()) resource.GetSource()->Read(bytes.data(), 0, resource.GetSize());
    return bytes;
}

void CollectPictures(CKResource& resource, std::vector<Picture>& out) {
    switch (resource.GetType()) {
        case ResourceTypeImage:
        case ResourceTypeAlphaImage:
            out.push_back({BytesOf(resource), {}, resource.GetType() == ResourceTypeAlphaImage});
            break;
        case ResourceTypeDouble:
            if (resource.GetSubResourceCount() == 2)
                out.push_back({BytesOf(*resource.GetSubResource(0)),
                               BytesOf(*resource.GetSubResource(1)), true});
            break;
        case ResourceTypeMulti:
            for (const auto& part : resource.GetSubResources())
                CollectPictures(*part, out);
            break;
        default:
            break;
    }
}

struct Setup {
    std::unique_ptr<Kit> kit;
    std::filesystem::path mainPack, localePack;
    std::vector<StoredSubFile> stored;
    std::vector<Picture> pictures;
    std::string error;

    Setup() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        const char* dir = std::getenv("FONDAREL_CONTENT_DIR");
        std::error_code failed;
        std::filesystem::current_path(dir != nullptr ? dir : FONDAREL_BENCH_CONTENT_DIR, failed);
        if (failed || !CKXMLConfig::Initialize(u"Config.xml", "en")) {
            error = "no generated content (build the `content` target or set FONDAREL_CONTENT_DIR)";
            return;
        }
        kit = CreateSdlKit();
        kit->System_SetStateInt(KitIntState::Width, 1280);
        kit->System_SetStateInt(KitIntState::Height, 800);
        kit->System_SetStateBool(KitBoolState::Windowed, true);
        if (!kit->System_PreInitiate() || !kit->System_CheckVideoMode() ||
            !kit->System_Initiate()) {
            error = "the kit did not start";
            return;
        }
        SetKit(kit.get());
        ScreenWidth = 1280;
        ScreenHeight = 800;
        WideMode = 1;

        // What the program entry has done by the time the loading scene opens.
        mainPack = ResolveDataPath(MainResourceFile);
        localePack = ResolveDataPath(CurrentLocale->resourceFile);
        OpenResourceFile(MainResourceFile, 0);
        OpenResourceFile(CurrentLocale->resourceFile, 0);
        GameFont.Initialize(1);
        GameFont.LoadFromResourcePath(GameFontPath);
        MainMusic.Initialize(MainMusicPath, SoundGroupMusic, true, 255, false);
        ClickSound.Initialize(ClickSoundPath, SoundGroupEffects, false, 255, false);
        PanelAppearSound.Initialize(PanelAppearSoundPath, SoundGroupEffects, false, 255, false);
        PanelDisappearSound.Initialize(PanelDisappearSoundPath, SoundGroupEffects, false, 255,
                                       false);

        for (const SubFileName& name : kThreadSubFiles) {
            StoredSubFile sub;
            if (!ReadStoredSubFile(name.locale ? localePack : mainPack, name.index, sub)) {
                error = "a sub-file of the content is damaged";
                return;
            }
            stored.push_back(std::move(sub));
            CKResourceFile file;
            file.Initialize(name.locale ? CurrentLocale->resourceFile : MainResourceFile,
                            name.index);
            for (const auto& resource : file.GetAllResources())
                CollectPictures(*resource, pictures);
        }
    }
};

Setup& TheSetup() {
    static Setup setup;
    return setup;
}

void CloseThreadSubFiles() {
    for (const SubFileName& name : kThreadSubFiles) {
        try {
            CloseResourceFile(OpenResourceFile(
                name.locale ? CurrentLocale->resourceFile : MainResourceFile, name.index));
        } catch (const ResourceFileError&) {
        }
    }
}

// The scenes the thread initialises, made fresh for each run as the program has them once.
std::unique_ptr<CSceneMenu> Menu;

const LoadingStep kTable[] = {
    {10, [] { Menu->Initialize(); }},
};

void RunThread(benchmark::State& state, bool cold) {
    Setup& s = TheSetup();
    if (!s.error.empty()) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (cold) CloseThreadSubFiles();
        Menu = std::make_unique<CSceneMenu>();
        QuitRequested.store(false);
        LoadProgress.store(0);
        state.ResumeTiming();

        std::thread thread([] { RunLoadingThread(kTable); });
        thread.join();

        state.PauseTiming();
        if (LoadProgress.load() != 100) state.SkipWithError("the thread did not finish");
        Menu.reset();
        state.ResumeTiming();
    }
    state.counters["pictures"] = static_cast<double>(s.pictures.size());
}

void RunBaseline(benchmark::State& state, bool cold) {
    Setup& s = TheSetup();
    if (!s.error.empty()) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    for (auto _ : state) {
        bool inflated = true;
        // On a thread of its own, as the loading thread is.
        std::thread thread([&] {
            if (cold) {
                for (const StoredSubFile& sub : s.stored) {
                    if (sub.inflatedSize == 0) continue;
                    auto out = std::make_unique_for_overwrite<std::uint8_t[]>(sub.inflatedSize);
                    uLongf length = sub.inflatedSize;
                    if (uncompress(out.get(), &length, sub.stream.data(), sub.stream.size()) !=
                        Z_OK)
                        inflated = false;
                    benchmark::DoNotOptimize(out.get());
                }
            }
            int width = 0, height = 0;
            for (const Picture& p : s.pictures) {
                benchmark::DoNotOptimize(
                    ReadImageSize(p.bytes.data(), p.bytes.size(), &width, &height));
                if (!p.mask.empty())
                    benchmark::DoNotOptimize(
                        ReadImageSize(p.mask.data(), p.mask.size(), &width, &height));
            }
        });
        thread.join();
        if (!inflated) state.SkipWithError("inflate failed");
    }
}

void BM_LoadingThreadCold(benchmark::State& state) {
    RunThread(state, true);
}
void BM_InflateAndHeadersCold(benchmark::State& state) {
    RunBaseline(state, true);
}
void BM_LoadingThreadWarm(benchmark::State& state) {
    RunThread(state, false);
}
void BM_HeadersWarm(benchmark::State& state) {
    RunBaseline(state, false);
}
BENCHMARK(BM_LoadingThreadCold)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_InflateAndHeadersCold)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_LoadingThreadWarm)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_HeadersWarm)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    InitializeRepeated(argc, argv, 5);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* over, const char* under, const char* what) {
        const auto a = reporter.seconds.find(over), b = reporter.seconds.find(under);
        if (a == reporter.seconds.end() || b == reporter.seconds.end() || b->second <= 0) return;
        const double value = a->second / b->second;
        std::cout << "loading thread / " << what << " = " << value
                  << (value <= 1.3 ? " (within 1.3)" : " (above 1.3)") << '\n';
    };
    ratio("BM_LoadingThreadCold", "BM_InflateAndHeadersCold", "(inflate + headers), cold");
    ratio("BM_LoadingThreadWarm", "BM_HeadersWarm", "headers, warm");
    // The scenes and sounds of the run go before the kit does.
    Menu.reset();
    for (CKSound* sound : {&MainMusic, &ClickSound, &PanelAppearSound, &PanelDisappearSound})
        sound->Free(true);
    GameFont.FreePages();
    CloseAllResourceFiles();
    SetKit(nullptr);
    benchmark::Shutdown();
    return 0;
}
