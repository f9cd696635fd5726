// Start to menu on the generated content: the loading thread (main sub-files 1, 2 and 19,
// locale sub-file 1, then the program's own loading table, every row of it: each scene and
// panel the program initialises there) against the work it cannot avoid:
// starting and joining a thread, inflating those four sub-files with zlib alone and reading
// the header of every picture they hold (pictures are decoded at their first draw, not
// here). Cold: the sub-files are closed before each run, so both sides inflate; warm: they
// stay open, so the thread finds them inflated and the baseline reads headers only. The
// warm baseline does not model the scenes' own set-up (their component trees, labels,
// sounds and the lookup of each picture they bind), which is then most of what the thread
// does. The thread should cost at most 1.3 times its baseline. Prints both ratios.
//
// The table's rows initialise the program's own scene objects, once each as the program has
// them: every run happens in a child process forked for it, whose objects are fresh, timed
// within the child (and so is the baseline's, so both carry the same cost of a new process).
//
// Run from anywhere: the content folder is the build's (make the `content` target), or the
// one named by FONDAREL_CONTENT_DIR.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <span>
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
#include "game/app/GameScenes.h"
#include "game/scenes/CSceneLoading.h"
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

// The parent holds the sub-files open for the warm runs (so every child finds them open).
bool HeldOpen = false;

void CloseThreadSubFiles() {
    if (!HeldOpen) return;
    HeldOpen = false;
    for (const SubFileName& name : kThreadSubFiles) {
        try {
            // Once for this look-up, once for the hold.
            CKResourceFile* pack = OpenResourceFile(
                name.locale ? CurrentLocale->resourceFile : MainResourceFile, name.index);
            CloseResourceFile(pack);
            CloseResourceFile(pack);
        } catch (const ResourceFileError&) {
        }
    }
}

void OpenThreadSubFiles() {
    if (HeldOpen) return;
    HeldOpen = true;
    for (const SubFileName& name : kThreadSubFiles)
        OpenResourceFile(name.locale ? CurrentLocale->resourceFile : MainResourceFile, name.index);
}

// The program's loading table, as its scene list sets it.
std::span<const LoadingStep> Table() {
    static const bool made = [] {
        GameScenes();
        return true;
    }();
    (void)made;
    return LoadingScene.GetLoadingTable();
}

double Monotonic() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Runs `work` in a child forked for it and gives the seconds it took there; a negative value
// when it failed (the work answers false) or the child did not report.
template <class Work>
double InChild(Work work) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const double start = Monotonic();
        const bool ok = work();
        double seconds = ok ? Monotonic() - start : -1;
        [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &seconds, sizeof seconds);
        // Nothing of the parent's is torn down here: its scenes, kit and packs are its own.
        _exit(0);
    }
    close(pipeEnds[1]);
    double seconds = -1;
    if (child < 0 || read(pipeEnds[0], &seconds, sizeof seconds) != sizeof seconds) seconds = -1;
    close(pipeEnds[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    return seconds;
}

void RunThread(benchmark::State& state, bool cold) {
    Setup& s = TheSetup();
    if (!s.error.empty()) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    const std::span<const LoadingStep> table = Table();
    if (!cold) OpenThreadSubFiles();
    for (auto _ : state) {
        if (cold) CloseThreadSubFiles();
        const double seconds = InChild([table] {
            QuitRequested.store(false);
            LoadProgress.store(0);
            std::thread thread([table] { RunLoadingThread(table); });
            thread.join();
            return LoadProgress.load() == 100;
        });
        if (seconds < 0) {
            state.SkipWithError("the thread did not finish");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["rows"] = static_cast<double>(table.size());
    state.counters["pictures"] = static_cast<double>(s.pictures.size());
}

void RunBaseline(benchmark::State& state, bool cold) {
    Setup& s = TheSetup();
    if (!s.error.empty()) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    if (!cold) OpenThreadSubFiles();
    for (auto _ : state) {
        if (cold) CloseThreadSubFiles();
        const double seconds = InChild([&s, cold] {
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
            return inflated;
        });
        if (seconds < 0) {
            state.SkipWithError("inflate failed");
            break;
        }
        state.SetIterationTime(seconds);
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
BENCHMARK(BM_LoadingThreadCold)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseManualTime();
BENCHMARK(BM_InflateAndHeadersCold)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseManualTime();
BENCHMARK(BM_LoadingThreadWarm)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseManualTime();
BENCHMARK(BM_HeadersWarm)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseManualTime();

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
    // The sounds of the run go before the kit does; the scenes never ran here.
    for (CKSound* sound : {&MainMusic, &ClickSound, &PanelAppearSound, &PanelDisappearSound})
        sound->Free(true);
    GameFont.FreePages();
    CloseAllResourceFiles();
    SetKit(nullptr);
    benchmark::Shutdown();
    return 0;
}
