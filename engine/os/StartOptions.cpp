/*
 * Matches each argument after the program name exactly, ending at argc or a null entry; order and
 * repeats make no difference.
 */
#include "engine/os/StartOptions.h"

#include <string_view>

StartOptions ReadStartOptions(int argc, const char* const* argv) {
    StartOptions options;
    for (int i = 1; i < argc && argv && argv[i]; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--windowed") options.windowed = true;
        if (argument == "--no-wide") options.noWideMode = true;
    }
    return options;
}
