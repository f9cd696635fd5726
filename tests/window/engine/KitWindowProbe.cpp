// A small program for the window tests: the SDL kit alone, a 640 x 480 picture of one
// colour, its window shaped by the region given on the command line. It writes, one line
// each, to a file:
//   ready <windowed>     at the first frame
//   mode <windowed>      at the first frame after each switch
//   done                 after shut-down
// Usage: kit_window_probe --events FILE [--region X,Y,W,H[;X,Y,W,H...]]
// Once the file FILE.switch exists the probe removes it and switches between window and
// full screen; once FILE.quit exists it ends.

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/kit/SdlKit.h"

namespace {

bool TakeFile(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::remove(path, ignored);
}

bool ParseRegion(const std::string& text, KitWindowRegion* region) {
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ';')) {
        KitWindowRegion::Rect r{};
        char c1 = 0, c2 = 0, c3 = 0;
        std::istringstream one(item);
        if (!(one >> r.x >> c1 >> r.y >> c2 >> r.width >> c3 >> r.height) || c1 != ',' ||
            c2 != ',' || c3 != ',')
            return false;
        region->rects.push_back(r);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string events;
    KitWindowRegion region;
    bool hasRegion = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--events") {
            events = value;
        } else if (key == "--region" && ParseRegion(value, &region)) {
            hasRegion = true;
        } else {
            std::fprintf(stderr, "kit_window_probe: bad option %s %s\n", key.c_str(),
                         value.c_str());
            return 2;
        }
    }
    std::FILE* out = events.empty() ? nullptr : std::fopen(events.c_str(), "w");
    if (out == nullptr) {
        std::fprintf(stderr, "kit_window_probe: --events FILE is needed\n");
        return 2;
    }

    SdlKit kit;
    kit.System_SetStateString(KitStringState::Title, u"Kit Probe");
    kit.System_SetStateInt(KitIntState::Width, 640);
    kit.System_SetStateInt(KitIntState::Height, 480);
    kit.System_SetStateBool(KitBoolState::Windowed, true);
    // Frames run whether or not the window manager gives the window the keyboard.
    kit.System_SetStateBool(KitBoolState::DontSuspend, true);
    kit.System_SetWindowRegion(hasRegion ? &region : nullptr);
    if (!kit.System_PreInitiate() || !kit.System_CheckVideoMode() || !kit.System_Initiate()) {
        std::fprintf(out, "not started\n");
        std::fclose(out);
        return 3;
    }
    int reported = -1;
    kit.System_SetStateFunc(KitFuncState::Frame, [&] {
        const int windowed = kit.System_GetStateBool(KitBoolState::Windowed) ? 1 : 0;
        if (reported != windowed) {
            std::fprintf(out, reported < 0 ? "ready %d\n" : "mode %d\n", windowed);
            std::fflush(out);
            reported = windowed;
        }
        if (TakeFile(events + ".switch"))
            kit.System_SetStateBool(KitBoolState::Windowed, windowed == 0);
        return std::filesystem::exists(events + ".quit");
    });
    kit.System_SetStateFunc(KitFuncState::Render, [&] {
        if (kit.Gfx_BeginScene()) {
            kit.Gfx_Clear(0xFF2060C0);
            kit.Gfx_EndScene();
        }
        return false;
    });
    kit.System_Start();
    kit.System_Shutdown();
    std::fprintf(out, "done\n");
    std::fclose(out);
    return 0;
}
