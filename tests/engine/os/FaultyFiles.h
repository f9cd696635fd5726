#pragma once
// A file system whose primitives can be told to fail, to show that a failure loses
// nothing: a full disk, a folder that refuses new files, a crash before the rename.

#include <fcntl.h>

#include <cerrno>
#include <string>

#include "engine/os/Files.h"

class FaultyFiles : public FileSystem {
  public:
    int writeError = 0;              // every write fails with this errno (ENOSPC: full disk)
    long writeBudget = -1;           // bytes that may still be written before writes fail
    int syncError = 0;               // fsync of a file fails
    int createError = 0;             // opening a file for writing fails (EROFS, EACCES)
    int renameError = 0;             // the rename over the target fails
    int unlinkError = 0;             // removing files fails
    int readError = 0;               // reading fails
    int exclusiveRenameError = 0;    // renameat2 unsupported (EINVAL) and so on
    bool crashBeforeRename = false;  // the temporary file stays as a crash leaves it
    int renames = 0;
    int lastWriteOpenFlags = 0;  // the flags of the last open for writing

    FaultyFiles() { previous_ = SetFileSystem(this); }
    ~FaultyFiles() override { SetFileSystem(previous_ == this ? nullptr : previous_); }
    FaultyFiles(const FaultyFiles&) = delete;
    FaultyFiles& operator=(const FaultyFiles&) = delete;

  protected:
    int Open(const char* path, int flags, mode_t mode) override {
        if (flags & (O_WRONLY | O_RDWR)) lastWriteOpenFlags = flags;
        if (createError && (flags & (O_WRONLY | O_RDWR))) return Failure(createError);
        return FileSystem::Open(path, flags, mode);
    }
    ssize_t Read(int fd, void* buffer, std::size_t size) override {
        if (readError) return Failure(readError);
        return FileSystem::Read(fd, buffer, size);
    }
    ssize_t Write(int fd, const void* buffer, std::size_t size) override {
        if (writeError) return Failure(writeError);
        if (writeBudget >= 0) {
            if (writeBudget == 0) return Failure(ENOSPC);
            if (static_cast<long>(size) > writeBudget) size = static_cast<std::size_t>(writeBudget);
            writeBudget -= static_cast<long>(size);
        }
        return FileSystem::Write(fd, buffer, size);
    }
    int Sync(int fd) override {
        if (syncError) return Failure(syncError);
        return FileSystem::Sync(fd);
    }
    int Rename(const char* from, const char* to) override {
        if (crashBeforeRename) return Failure(EIO);
        if (renameError) return Failure(renameError);
        ++renames;
        return FileSystem::Rename(from, to);
    }
    int RenameExclusive(const char* from, const char* to) override {
        if (exclusiveRenameError) return Failure(exclusiveRenameError);
        if (renameError) return Failure(renameError);
        ++renames;
        return FileSystem::RenameExclusive(from, to);
    }
    int Unlink(const char* path) override {
        // A crash leaves the temporary file where it is: no clean-up happens.
        if (crashBeforeRename && std::string(path).find(".tmp-") != std::string::npos) return 0;
        if (unlinkError) return Failure(unlinkError);
        return FileSystem::Unlink(path);
    }

  private:
    static int Failure(int error) {
        errno = error;
        return -1;
    }
    FileSystem* previous_ = nullptr;
};
