#pragma once
// Files of the game on the local disk: whole-file reads, saves that never leave a
// half-written file, folders, deletion and renaming without replacing.
//
// Every operation is built on a few POSIX primitives that are virtual, so that a test
// can make one of them fail (a full disk, a read-only folder, a crash before the rename)
// and check that nothing is lost. Paths are UTF-8.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

enum class ReadResult { Ok, Missing, Failed };

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // True when something (a file or a folder) exists at the path.
    bool Exists(const std::string& path);
    bool IsFolder(const std::string& path);
    // True when the folder exists afterwards (an existing one is fine).
    bool MakeFolder(const std::string& path);
    // Reads the file from its start, at most maxBytes. Missing: there is no such file;
    // Failed: it exists but could not be read (the bytes read so far are discarded), or it
    // is not a regular file (a FIFO, a device, a folder), which is never waited on.
    ReadResult ReadFile(const std::string& path, std::vector<std::uint8_t>& out,
                        std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
    // Writes the bytes to a temporary file of a fresh name in the same folder (created
    // exclusively, never through a link), flushes it to the disk and renames it over the
    // target, then flushes the folder. On any failure the old file is kept unchanged and
    // the temporary file removed.
    bool WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes);
    // Creates (or truncates) an empty file; true when it could be created and closed. A
    // link at the path is not followed: that fails.
    bool CreateEmptyFile(const std::string& path);
    // True when no file is left at the path (a missing file counts as removed).
    bool RemoveFile(const std::string& path);
    // Renames; fails, changing nothing, when the target exists.
    bool RenameNoReplace(const std::string& from, const std::string& to);

    // Text of the last failure, for diagnostics ("open /x/y: Permission denied").
    const std::string& LastError() const { return lastError_; }

    // Every temporary file of a save to `path` is named this and TemporarySuffixLength
    // more characters; a successful save removes those an interrupted one left.
    static std::string TemporaryPrefixFor(const std::string& path) { return path + ".tmp-"; }
    static constexpr std::size_t TemporarySuffixLength = 8;

  protected:
    // The primitives; each returns what its POSIX namesake returns and sets errno.
    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Read(int fd, void* buffer, std::size_t size);
    virtual ssize_t Write(int fd, const void* buffer, std::size_t size);
    virtual int Sync(int fd);
    virtual int Close(int fd);
    virtual int Stat(const char* path, struct stat* info);
    virtual int StatOpen(int fd, struct stat* info);
    virtual int MakeDirectory(const char* path, mode_t mode);
    virtual int Unlink(const char* path);
    virtual int Rename(const char* from, const char* to);
    // rename without replacing; may fail with EINVAL or ENOSYS where unsupported.
    virtual int RenameExclusive(const char* from, const char* to);
    virtual int Link(const char* from, const char* to);

  private:
    bool Fail(const char* operation, const std::string& path);
    bool WriteAll(int fd, std::span<const std::uint8_t> bytes);
    bool SyncFolderOf(const std::string& path);
    // Opens a new temporary file for `path` for writing, its name in `temporary`.
    int CreateTemporaryFor(const std::string& path, std::string& temporary);
    void RemoveStaleTemporaries(const std::string& path);

    std::string lastError_;
};

// The file system the game uses; a test may put its own in place.
FileSystem& Files();
// Replaces it (nullptr restores the real one); returns the one in use before.
FileSystem* SetFileSystem(FileSystem* files);
