/*
 * Finds base folders from environment variables, falling back on the home folder or the account
 * entry. Values pass through one helper that accepts only absolute paths, so an unset, relative or
 * overlong variable looks the same to callers: empty. Folder checks and creation go through
 * Files(), so a replaced file system sees them.
 */
#include "engine/os/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "engine/os/Files.h"

namespace {

// Longer values are not trusted as paths.
constexpr std::size_t MaxPathLength = 4096;

std::string AbsoluteEnvironmentPath(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return {};
    std::string path(value);
    if (path.size() > MaxPathLength) return {};
    // "/home/a//" becomes "/home/a", while the root "/" keeps its one slash.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// mkdir -p for the part below an existing folder.
bool MakeFolders(const std::string& path) {
    if (Files().IsFolder(path)) return true;
    std::size_t slash = 0;
    // Searching from index 1 skips the root slash: "/a/b/c" handles "/a", then "/a/b", and the
    // last part is made after the loop.
    while ((slash = path.find('/', slash + 1)) != std::string::npos) {
        const std::string part = path.substr(0, slash);
        if (!Files().IsFolder(part) && !Files().MakeFolder(part)) return false;
    }
    return Files().MakeFolder(path);
}

}  // namespace

std::string UserHomeFolder() {
    std::string home = AbsoluteEnvironmentPath("HOME");
    if (!home.empty()) return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when there is no fixed limit, hence the default size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry;
    passwd* found = nullptr;
    // A missing account entry also returns 0, with found left null. The strings of the entry lie
    // in buffer, so the path is copied into the result before it goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return {};
}

std::string UserDataFolder(bool create) {
    std::string folder = AbsoluteEnvironmentPath("XDG_DATA_HOME");
    if (folder.empty()) {
        const std::string home = UserHomeFolder();
        if (home.empty()) return {};
        // A home of "/" is dropped to give "/.local/share" instead of a double slash.
        folder = (home == "/" ? std::string() : home) + "/.local/share";
    }
    if (create && !MakeFolders(folder)) return {};
    return folder;
}

std::string UserDocumentsFolder() {
    std::string folder = AbsoluteEnvironmentPath("XDG_DOCUMENTS_DIR");
    if (!folder.empty()) return folder;
    const std::string home = UserHomeFolder();
    if (home.empty()) return {};
    folder = (home == "/" ? std::string() : home) + "/Documents";
    // Only this default has to exist; a path from the variable is returned unchecked.
    return Files().IsFolder(folder) ? folder : std::string();
}

std::string UserRuntimeFolder() {
    std::string folder = AbsoluteEnvironmentPath("XDG_RUNTIME_DIR");
    if (folder.empty() || !Files().IsFolder(folder)) return {};
    return folder;
}
