/*
 * Offers file operations in two layers: thin wrappers of the POSIX calls, and helpers such as
 * whole-file reads and atomic replacement built on them. Callers reach both through Files(), which
 * gives the object installed with SetFileSystem or else a default one. The wrappers leave the
 * cause of a failure in errno; the helpers turn it into text in lastError_ through Fail, so Fail
 * has to run before a later call changes errno.
 */
#include "engine/os/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>

namespace {

FileSystem& RealFileSystem() {
    static FileSystem real;
    return real;
}

FileSystem* CurrentFileSystem = nullptr;

// "a/b.txt" gives "a", "b.txt" gives "." and "/b.txt" gives "/", so the result is never empty and
// can be opened as a folder.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

FileSystem& Files() {
    return CurrentFileSystem ? *CurrentFileSystem : RealFileSystem();
}

// Null brings the default back. The returned pointer is never null: with nothing installed it is
// the default's address, so handing it back later restores the earlier behaviour. The installed
// object is not owned and must outlive its use.
FileSystem* SetFileSystem(FileSystem* files) {
    FileSystem* previous = &Files();
    CurrentFileSystem = files;
    return previous;
}

int FileSystem::Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
ssize_t FileSystem::Read(int fd, void* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}
ssize_t FileSystem::Write(int fd, const void* buffer, std::size_t size) {
    return ::write(fd, buffer, size);
}
int FileSystem::Sync(int fd) {
    return ::fsync(fd);
}
int FileSystem::Close(int fd) {
    return ::close(fd);
}
int FileSystem::Stat(const char* path, struct stat* info) {
    return ::stat(path, info);
}
int FileSystem::StatOpen(int fd, struct stat* info) {
    return ::fstat(fd, info);
}
int FileSystem::MakeDirectory(const char* path, mode_t mode) {
    return ::mkdir(path, mode);
}
int FileSystem::Unlink(const char* path) {
    return ::unlink(path);
}
int FileSystem::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int FileSystem::RenameExclusive(const char* from, const char* to) {
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}
int FileSystem::Link(const char* from, const char* to) {
    return ::link(from, to);
}

// Always returns false, so that callers can write "return Fail(...)" or chain it after a step with
// ||.
bool FileSystem::Fail(const char* operation, const std::string& path) {
    lastError_ = std::string(operation) + " " + path + ": " + std::strerror(errno);
    return false;
}

bool FileSystem::Exists(const std::string& path) {
    struct stat info;
    return Stat(path.c_str(), &info) == 0;
}

bool FileSystem::IsFolder(const std::string& path) {
    struct stat info;
    return Stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes one level only: a missing parent is a failure. A folder that is already there counts as
// success, a file of that name does not.
bool FileSystem::MakeFolder(const std::string& path) {
    if (path.empty()) {
        errno = ENOENT;
        return Fail("mkdir", path);
    }
    if (MakeDirectory(path.c_str(), 0755) == 0) return true;
    // IsFolder makes a call of its own that may change errno, so the mkdir error is kept and put
    // back for Fail.
    const int error = errno;
    if (error == EEXIST && IsFolder(path)) return true;
    errno = error;
    return Fail("mkdir", path);
}

// Reads at most maxBytes; a longer file is cut there and still gives Ok. On failure `out` is
// empty.
ReadResult FileSystem::ReadFile(const std::string& path, std::vector<std::uint8_t>& out,
                                std::size_t maxBytes) {
    out.clear();
    // Opening a FIFO for reading would wait for a writer, and reading one for its data.
    const int fd = Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) {
        // Tested before Fail, whose work may change errno. ENOTDIR means that a parent in the path
        // is not a folder, so no file can exist there.
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        Fail("open", path);
        return missing ? ReadResult::Missing : ReadResult::Failed;
    }
    // Asks about the open descriptor, not the path, so the check holds for the very file read
    // below even if the path is replaced meanwhile.
    struct stat info;
    if (StatOpen(fd, &info) != 0) {
        Fail("fstat", path);
        Close(fd);
        return ReadResult::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        lastError_ = "open " + path + ": not a regular file";
        Close(fd);
        return ReadResult::Failed;
    }
    std::uint8_t chunk[4096];
    while (out.size() < maxBytes) {
        // With maxBytes 5000 the first read asks for 4096 bytes and, if that is filled, the next
        // for 904.
        const std::size_t want = std::min(sizeof chunk, maxBytes - out.size());
        const ssize_t got = Read(fd, chunk, want);
        if (got < 0) {
            if (errno == EINTR) continue;
            Fail("read", path);
            Close(fd);
            out.clear();
            return ReadResult::Failed;
        }
        if (got == 0) break;
        out.insert(out.end(), chunk, chunk + got);
    }
    Close(fd);
    return ReadResult::Ok;
}

// A write may take only part of the bytes, so it goes on from where the last one stopped. On
// failure errno is left for the caller to report.
bool FileSystem::WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = Write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // Zero bytes taken sets no errno and would loop forever, so it is reported as a full disk.
        if (wrote == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// Flushing the file does not flush its folder entry; without this a renamed file could be back
// under its old state after a power loss.
bool FileSystem::SyncFolderOf(const std::string& path) {
    const std::string folder = FolderOf(path);
    const int fd = Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return Fail("open", folder);
    // Some file systems cannot flush a folder; the rename has happened all the same.
    const bool synced = Sync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    if (!synced) Fail("fsync", folder);
    Close(fd);
    return synced;
}

// Returns the open descriptor and leaves the name in `temporary`, or returns -1 with errno set.
int FileSystem::CreateTemporaryFor(const std::string& path, std::string& temporary) {
    // A fresh name each time, created only when nothing is there, never through a link:
    // whatever was left at an old name (a link planted to another file) is not written to.
    static std::atomic<std::uint64_t> counter{0};
    static const std::uint64_t seed = std::random_device{}() ^
                                      (static_cast<std::uint64_t>(getpid()) << 32) ^
                                      static_cast<std::uint64_t>(std::time(nullptr));
    constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    constexpr int Attempts = 100;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        // The atomic counter gives each attempt, on any thread, its own value to mix; the seed
        // sets apart runs of the program.
        std::uint64_t mix = seed + 0x9E3779B97F4A7C15ull * ++counter;
        mix = (mix ^ (mix >> 31)) * 0xBF58476D1CE4E5B9ull;
        temporary = TemporaryPrefixFor(path);
        for (std::size_t i = 0; i < TemporarySuffixLength; ++i, mix /= 36)
            temporary.push_back(Letters[mix % 36]);
        const int fd =
            Open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a name already taken is worth another try; a missing folder or a denied permission
        // would fail the same way each time.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Whoever opens `path` finds the old content or the complete new one. The bytes must be flushed
// before the rename, or a crash could leave the new name on incomplete data. After a failed step
// the later ones are skipped, except the close, which always runs so that the descriptor is not
// leaked.
bool FileSystem::WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::string temporary;
    const int fd = CreateTemporaryFor(path, temporary);
    if (fd < 0) return Fail("open", temporary);
    bool ok = WriteAll(fd, bytes) || Fail("write", temporary);
    ok = ok && (Sync(fd) == 0 || Fail("fsync", temporary));
    // A failed close can still mean lost data (NFS, quotas).
    const bool closed = Close(fd) == 0;
    ok = ok && (closed || Fail("close", temporary));
    ok = ok && (Rename(temporary.c_str(), path.c_str()) == 0 || Fail("rename", temporary));
    if (!ok) {
        const std::string reason = lastError_;
        Unlink(temporary.c_str());
        lastError_ = reason;
        return false;
    }
    RemoveStaleTemporaries(path);
    // A false from here comes after the rename: `path` already holds the new bytes.
    return SyncFolderOf(path);
}

void FileSystem::RemoveStaleTemporaries(const std::string& path) {
    // What an interrupted save left behind; unlink removes a link itself, never its target.
    const std::string prefix = TemporaryPrefixFor(path);
    const std::size_t slash = path.find_last_of('/');
    const std::string lead = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    // Names are gathered first and removed afterwards, because deleting during a directory walk
    // may affect what the walk still returns.
    std::vector<std::string> stale;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(FolderOf(path), ec), end; !ec && it != end;
         it.increment(ec)) {
        // The walk gives bare names while the prefix starts from `path` as the caller wrote it, so
        // its folder part is put back in front before comparing.
        std::string name = lead + it->path().filename().string();
        if (name.size() == prefix.size() + TemporarySuffixLength && name.starts_with(prefix))
            stale.push_back(std::move(name));
    }
    for (const std::string& name : stale)
        Unlink(name.c_str());
}

// An existing file is emptied; a symbolic link as the last part of the path makes the open fail.
bool FileSystem::CreateEmptyFile(const std::string& path) {
    const int fd = Open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return Fail("open", path);
    if (Close(fd) != 0) return Fail("close", path);
    return true;
}

// A file that is already gone counts as removed.
bool FileSystem::RemoveFile(const std::string& path) {
    if (Unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    return Fail("unlink", path);
}

bool FileSystem::RenameNoReplace(const std::string& from, const std::string& to) {
    if (RenameExclusive(from.c_str(), to.c_str()) == 0) return true;
    // These errors mean that the exclusive rename is not supported here. Others, such as EEXIST
    // for a taken target, are final.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return Fail("rename", from);
    // No exclusive rename here: a hard link fails when the target exists, as wanted.
    if (Link(from.c_str(), to.c_str()) != 0) return Fail("link", from);
    // Both names now lead to the same file. If the old one cannot go, the new one is taken away
    // again, so that a failed call leaves things as they were.
    if (Unlink(from.c_str()) != 0) {
        const std::string reason = (Fail("unlink", from), lastError_);
        Unlink(to.c_str());
        lastError_ = reason;
        return false;
    }
    return true;
}
