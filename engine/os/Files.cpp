#include "engine/os/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

FileSystem& RealFileSystem() {
    static FileSystem real;
    return real;
}

FileSystem* CurrentFileSystem = nullptr;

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

bool FileSystem::MakeFolder(const std::string& path) {
    if (path.empty()) {
        errno = ENOENT;
        return Fail("mkdir", path);
    }
    if (MakeDirectory(path.c_str(), 0755) == 0) return true;
    const int error = errno;
    if (error == EEXIST && IsFolder(path)) return true;
    errno = error;
    return Fail("mkdir", path);
}

ReadResult FileSystem::ReadFile(const std::string& path, std::vector<std::uint8_t>& out,
                                std::size_t maxBytes) {
    out.clear();
    const int fd = Open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        Fail("open", path);
        return missing ? ReadResult::Missing : ReadResult::Failed;
    }
    std::uint8_t chunk[4096];
    while (out.size() < maxBytes) {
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

bool FileSystem::WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = Write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (wrote == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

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

bool FileSystem::WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string temporary = TemporaryPathFor(path);
    const int fd = Open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
    return SyncFolderOf(path);
}

bool FileSystem::CreateEmptyFile(const std::string& path) {
    const int fd = Open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail("open", path);
    if (Close(fd) != 0) return Fail("close", path);
    return true;
}

bool FileSystem::RemoveFile(const std::string& path) {
    if (Unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    return Fail("unlink", path);
}

bool FileSystem::RenameNoReplace(const std::string& from, const std::string& to) {
    if (RenameExclusive(from.c_str(), to.c_str()) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return Fail("rename", from);
    // No exclusive rename here: a hard link fails when the target exists, as wanted.
    if (Link(from.c_str(), to.c_str()) != 0) return Fail("link", from);
    if (Unlink(from.c_str()) != 0) {
        const std::string reason = (Fail("unlink", from), lastError_);
        Unlink(to.c_str());
        lastError_ = reason;
        return false;
    }
    return true;
}
