// A small program for the window tests: the engine with one scene that fills the game
// picture with a colour, marks two opposite corners in white and writes every event it
// receives, one line each, to a file:
//   ready <width> <height> <fullscreen>     once, at the first update
//   focus <lost|gained>
//   fullscreen <0|1>                        when the window mode changed
//   <move|in|out|down|up|wheel> <button> <x> <y>
//   <press|release> <key code>  and  char <UTF-16 unit>
// Usage: engine_window_probe --events FILE --product WORD --title TEXT --colour RRGGBB
// Once the file FILE.quit exists the probe acts as if its close box was clicked.
// Exits 0 after the close box, 3 when another copy of the same product runs.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/core/CKEngine.h"
#include "engine/core/CKScene.h"
#include "engine/kit/CreateSdlKit.h"
#include "engine/os/RunningInstance.h"

namespace {

class ProbeScene : public CKScene {
  public:
    ProbeScene(std::FILE* out, std::string quit, std::uint32_t colour)
        : out_(out), quit_(std::move(quit)), colour_(colour) {}
    int GetId() override { return 1; }

    void Update() override {
        const bool full = CKEngine::IsFullscreen();
        if (!ready_) {
            std::fprintf(out_, "ready %d %d %d\n", ScreenWidth, ScreenHeight, full ? 1 : 0);
            ready_ = true;
        } else if (full != full_) {
            std::fprintf(out_, "fullscreen %d\n", full ? 1 : 0);
        }
        full_ = full;
        std::fflush(out_);
        std::error_code ignored;
        if (std::filesystem::exists(quit_, ignored)) CKEngine::ExitFunc();
    }

    void OnFocusLost() override { Write("focus lost"); }
    void OnFocusGained() override { Write("focus gained"); }

    void Render() override {
        const float w = ScreenWidth, h = ScreenHeight;
        Fill(0, 0, w, h, 0xFF000000u | colour_);
        Fill(0, 0, 16, 16, 0xFFFFFFFFu);
        Fill(w - 16, h - 16, 16, 16, 0xFFFFFFFFu);
    }

    void HandleEvent(CKEvent e) override {
        static const char* const names[] = {"none", "move", "down",  "up",      "wheel",
                                            "in",   "out",  "press", "release", "char"};
        if (e.type < 0 || e.type > EventSymbol) return;
        if (e.IsPointerEvent())
            std::fprintf(out_, "%s %d %d %d\n", names[e.type], e.button, int(e.x), int(e.y));
        else if (e.type == EventSymbol)
            std::fprintf(out_, "char %d\n", int(e.Character()));
        else
            std::fprintf(out_, "%s %d\n", names[e.type], int(e.KeyCode()));
        std::fflush(out_);
    }

  private:
    void Write(const char* line) {
        std::fprintf(out_, "%s\n", line);
        std::fflush(out_);
    }

    static void Fill(float x, float y, float w, float h, std::uint32_t colour) {
        KitQuad quad;
        const float xs[4] = {x, x + w, x + w, x}, ys[4] = {y, y, y + h, y + h};
        for (int i = 0; i < 4; ++i) {
            quad.v[i].x = xs[i];
            quad.v[i].y = ys[i];
            quad.v[i].colour = colour;
        }
        if (Kit* kit = GetKit()) kit->Gfx_RenderQuad(quad);
    }

    std::FILE* out_;
    std::string quit_;
    std::uint32_t colour_;
    bool ready_ = false, full_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    std::string events, product = "FondarelProbe", title = "Engine probe";
    std::uint32_t colour = 0x2060C0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--events")
            events = value;
        else if (key == "--product")
            product = value;
        else if (key == "--title")
            title = value;
        else if (key == "--colour")
            colour = std::uint32_t(std::strtoul(value.c_str(), nullptr, 16)) & 0xFFFFFFu;
        else {
            std::fprintf(stderr, "engine_window_probe: unknown option %s\n", key.c_str());
            return 2;
        }
    }
    if (events.empty()) {
        std::fprintf(stderr, "engine_window_probe: --events FILE is needed\n");
        return 2;
    }
    std::FILE* out = std::fopen(events.c_str(), "w");
    if (out == nullptr) {
        std::perror(events.c_str());
        return 2;
    }

    // One running copy per product, as the game keeps it.
    RunningInstance instance;
    SdlInstanceLock lock;
    lock.otherRunning = [&instance](const std::string& name) {
        return instance.OtherCopyRunning(name);
    };
    lock.takeRaiseRequest = [&instance] { return instance.TakeRaiseRequest(); };
    std::unique_ptr<Kit> kit = CreateSdlKit(std::move(lock));
    SetKit(kit.get());
    EngineParams params;
    params.company = u"Korlune Games";
    params.product = WidenUtf8(product);
    params.title = WidenUtf8(title);
    if (!CKEngine::Initialize(params)) {
        std::fprintf(out, "not started\n");
        std::fclose(out);
        return 3;
    }
    ProbeScene scene(out, events + ".quit", colour);
    CKEngine::RegisterScene(&scene);
    CKEngine::Start(1);
    CKEngine::Free();
    std::fprintf(out, "done\n");
    std::fclose(out);
    return 0;
}
