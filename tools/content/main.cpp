// fondarel-content OUTDIR          writes the placeholder content into OUTDIR
// fondarel-content --check DIR     loads it back through the engine and reports problems
// Options: --data DIR (resources.tsv and texts.tsv), --font FILE (the TrueType font),
// --labels (each plain shape carries its resource name, for debugging).

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tools/content/Check.h"
#include "tools/content/Generator.h"

namespace {

// Status 2 marks a wrong command line, while 1 stands for a run that failed or found problems.
int Usage() {
    std::fprintf(stderr,
                 "usage: fondarel-content [--data DIR] [--font FILE] [--labels] OUTDIR\n"
                 "       fondarel-content [--data DIR] [--font FILE] --check DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    ContentSources sources{FONDAREL_CONTENT_DATA_DIR, FONDAREL_CONTENT_FONT};
    bool check = false;
    std::string dir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // When the option is the last argument, no value follows; it then falls through to the
        // last branch, since it starts with '-', and the usage text is shown.
        if ((arg == "--data" || arg == "--font") && i + 1 < argc) {
            (arg == "--data" ? sources.dataDir : sources.fontFile) = argv[++i];
        } else if (arg == "--labels") {
            sources.labels = true;
        } else if (arg == "--check") {
            // A plain switch: the folder is taken as the positional argument, so "--check DIR" and
            // "DIR --check" mean the same. A second folder ends in the usage text, because dir is
            // filled by then.
            check = true;
        } else if (!arg.empty() && arg[0] != '-' && dir.empty()) {
            dir = arg;
        } else {
            return Usage();
        }
    }
    if (dir.empty()) return Usage();

    // Flag 0 starts no subsystem such as video or audio, so no window is opened here.
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "fondarel-content: SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    int status = 0;
    if (check) {
        CheckReport report = CheckContent(sources, dir);
        for (const std::string& p : report.problems)
            std::fprintf(stderr, "%s\n", p.c_str());
        std::printf("%d resources, %d pictures, %d sounds, %d texts checked: %zu problem(s)\n",
                    report.resourcesChecked, report.picturesDecoded, report.soundsDecoded,
                    report.textsChecked, report.problems.size());
        // Problems in the content make the run fail, so a build script can rely on the exit
        // status.
        status = report.Passed() ? 0 : 1;
    } else {
        std::string error;
        if (!GenerateContent(sources, dir, error)) {
            std::fprintf(stderr, "fondarel-content: %s\n", error.c_str());
            status = 1;
        }
    }
    // SDL_image is shut down before SDL, on which it depends. Both outcomes above set status and
    // don't return early, so they reach this point.
    IMG_Quit();
    SDL_Quit();
    return status;
}
