/*
 * Reads a size-limited shortcut file, picks the address from its text and hands it to xdg-open as
 * a single argument. The text passes through line splitting, trimming and an address check before
 * any program starts. A replaceable spawn function stands between the check and the start; while
 * it is empty, posix_spawnp is used.
 */
#include "engine/os/UrlShortcut.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>

#include <algorithm>
#include <cctype>

#include "engine/os/Files.h"

extern char** environ;

namespace {

// Enough for any sensible shortcut file; a larger one is not a shortcut.
constexpr std::size_t MaxShortcutSize = 64 * 1024;
constexpr std::size_t MaxUrlLength = 2048;

// The pointer array borrows the strings of argv, which outlive the spawn call, and ends with the
// null that exec requires.
bool StartProgram(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    // The browser must not read the game's input.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    // posix_spawnp returns the error number itself. Zero says the child was started, not that the
    // page opened.
    const int error =
        posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0;
}

// A function-local static is built on first use, so a call during another file's static
// initialization finds it ready.
SpawnFunction& CurrentSpawn() {
    static SpawnFunction spawn;
    return spawn;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The required scheme keeps the argument from starting with a dash and being read as an option.
// Spaces and control characters are refused, while bytes from 0x80 up pass.
bool IsSafeWebAddress(std::string_view url) {
    if (url.empty() || url.size() > MaxUrlLength) return false;
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) return false;
    return std::all_of(url.begin(), url.end(), [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return u > 0x20 && u != 0x7F;
    });
}

}  // namespace

std::string ReadShortcutUrl(std::string_view fileText) {
    while (!fileText.empty()) {
        const std::size_t end = fileText.find('\n');
        std::string_view line = Trim(fileText.substr(0, end));
        // Without a newline the rest was the last line, and the emptied view ends the loop.
        fileText = end == std::string_view::npos ? std::string_view() : fileText.substr(end + 1);
        if (!StartsWithNoCase(line, "url")) continue;
        line = Trim(line.substr(3));
        if (line.empty() || line.front() != '=') continue;
        const std::string_view url = Trim(line.substr(1));
        // The first URL line decides: if its address is refused the result is empty, and later
        // lines are not tried.
        return IsSafeWebAddress(url) ? std::string(url) : std::string();
    }
    return {};
}

bool OpenUrlShortcut(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (Files().ReadFile(path, bytes, MaxShortcutSize) != ReadResult::Ok) return false;
    const std::string url = ReadShortcutUrl(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (url.empty()) return false;
    const std::vector<std::string> argv = {"xdg-open", url};
    return CurrentSpawn() ? CurrentSpawn()(argv) : StartProgram(argv);
}

SpawnFunction SetSpawnFunction(SpawnFunction spawn) {
    SpawnFunction previous = std::move(CurrentSpawn());
    CurrentSpawn() = std::move(spawn);
    return previous;
}
