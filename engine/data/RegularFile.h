#pragma once
// Opening the game's content files for reading. A FIFO, a device or a folder put where a
// file is expected would block the open or the read for good (or read as nonsense): the
// open never waits, and anything but a regular file counts as missing.

#include <cstdio>
#include <filesystem>

// A descriptor open for reading, or -1 with errno set (ENOENT and the like; EINVAL for
// something that is not a regular file).
int OpenRegularFile(const std::filesystem::path& path);
// The same as a stdio stream for binary reading; nullptr when it cannot be opened.
std::FILE* OpenRegularFileStream(const std::filesystem::path& path);
