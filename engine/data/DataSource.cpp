/*
 * Serves bytes from memory or from a file on disk through one cursor-based interface. The typed
 * reads and writes assemble little-endian values from ReadNext and WriteNext, so they work over
 * either source through virtual dispatch. The memory source copies directly from its block, while
 * the file source positions a stdio stream before each transfer. Both check ranges against a size
 * fixed at opening. Opening closes whatever was open before, and closing sets the size to zero,
 * which makes later non-empty transfers fail.
 */
#include "engine/data/DataSource.h"

#include <climits>
#include <cstring>

#include "engine/data/DataPath.h"
#include "engine/data/RegularFile.h"

namespace {

// position + length <= size, without wrapping.
bool FitsIn(std::uint32_t position, std::uint32_t length, std::uint32_t size) {
    // Subtracting avoids the wrap a sum could have: position 0xFFFFFFF0 plus length 0x20 would
    // come out as 0x10 and pass. The first test keeps the subtraction from going below zero.
    return position <= size && length <= size - position;
}

// Takes 64 bits so that callers can add a signed offset to a 32-bit cursor before clamping.
std::uint32_t ClampToSize(std::int64_t position, std::uint32_t size) {
    if (position < 0) return 0;
    if (position > size) return size;
    return static_cast<std::uint32_t>(position);
}

}  // namespace

KDataSource::~KDataSource() {
    // Virtual dispatch no longer reaches a derived Close at this point, so a derived class with
    // resources of its own must release them in its own destructor.
    KDataSource::Close();
}

void KDataSource::Close() {
    // Makes a second Close harmless, which the destructors rely on: the derived one closes first,
    // then this class's closes again.
    if (!opened_) return;
    // Borrowed memory is only forgotten; adopted memory came from a new[] array, hence the array
    // delete.
    if (ownsMemory_) delete[] memory_;
    size_ = 0;
    cursor_ = 0;
    memory_ = nullptr;
    ownsMemory_ = false;
    opened_ = false;
}

std::uint32_t KDataSource::GetSize() const {
    return size_;
}

std::uint8_t* KDataSource::GetPointer(std::uint32_t position, std::uint32_t length) {
    if (!ownsMemory_ || !opened_ || !FitsIn(position, length, size_)) return nullptr;
    return memory_ + position;
}

bool KDataSource::Read(void* buffer, std::uint32_t position, std::uint32_t length) {
    // A closed source or one opened on null has size 0, so only an empty range passes here and the
    // null address is never copied from.
    if (!FitsIn(position, length, size_)) return false;
    if (length > 0) std::memcpy(buffer, memory_ + position, length);
    return true;
}

bool KDataSource::Write(const void* buffer, std::uint32_t position, std::uint32_t length) {
    if (!FitsIn(position, length, size_)) return false;
    if (length > 0) std::memcpy(memory_ + position, buffer, length);
    return true;
}

std::uint32_t KDataSource::ReadNext(void* buffer, std::uint32_t length) {
    // Cannot wrap, because the cursor never passes the size.
    const std::uint32_t remaining = size_ - cursor_;
    // With 3 bytes left and 4 asked for, 3 are copied, the cursor goes to the end and the result
    // is 0, so the result alone doesn't show that the buffer was touched.
    if (length > remaining) {
        if (remaining > 0) std::memcpy(buffer, memory_ + cursor_, remaining);
        cursor_ = size_;
        return 0;
    }
    if (length > 0) std::memcpy(buffer, memory_ + cursor_, length);
    cursor_ += length;
    return length;
}

std::uint32_t KDataSource::WriteNext(const void* buffer, std::uint32_t length) {
    const std::uint32_t remaining = size_ - cursor_;
    if (length > remaining) {
        // The part that fits is written even though the call reports 0.
        if (remaining > 0) std::memcpy(memory_ + cursor_, buffer, remaining);
        cursor_ = size_;
        return 0;
    }
    if (length > 0) std::memcpy(memory_ + cursor_, buffer, length);
    cursor_ += length;
    return length;
}

std::uint32_t KDataSource::Seek(std::int32_t offset, int origin) {
    switch (origin) {
        case SeekFromStart:
            cursor_ = ClampToSize(offset, size_);
            break;
        case SeekFromCursor:
            cursor_ = ClampToSize(static_cast<std::int64_t>(cursor_) + offset, size_);
            break;
        // A positive offset counts back from the end here: size 100 and offset 10 give 90.
        case SeekFromEnd:
            // An offset beyond the start lands on the start rather than wrapping.
            cursor_ = ClampToSize(static_cast<std::int64_t>(size_) - offset, size_);
            break;
        default:
            break;
    }
    return cursor_;
}

// Gives 0 at the end of the data, which a caller cannot tell from a stored 0 except by comparing
// GetPosition with GetSize beforehand. The wider reads behave the same way.
std::uint8_t KDataSource::ReadUInt8() {
    std::uint8_t b = 0;
    return ReadNext(&b, 1) == 1 ? b : 0;
}

std::int8_t KDataSource::ReadInt8() {
    return static_cast<std::int8_t>(ReadUInt8());
}

std::uint16_t KDataSource::ReadUInt16() {
    std::uint8_t b[2] = {};
    if (ReadNext(b, 2) != 2) return 0;
    // The low byte comes first, whatever the host's byte order: bytes 34 12 (hex) give 0x1234.
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::int16_t KDataSource::ReadInt16() {
    return static_cast<std::int16_t>(ReadUInt16());
}

std::uint32_t KDataSource::ReadUInt32() {
    std::uint8_t b[4] = {};
    if (ReadNext(b, 4) != 4) return 0;
    // Each byte is widened to unsigned before shifting; as a plain int, a top byte of 0x80 or more
    // shifted by 24 would reach the sign bit.
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

std::int32_t KDataSource::ReadInt32() {
    // Keeps the bit pattern, so bytes FF FF FF FF read as -1.
    return static_cast<std::int32_t>(ReadUInt32());
}

bool KDataSource::ReadBool() {
    std::uint8_t b = 0;
    // Any non-zero byte counts as true, though WriteBool stores just 0 or 1.
    return ReadNext(&b, 1) == 1 && b != 0;
}

bool KDataSource::WriteUInt8(std::uint8_t value) {
    return WriteNext(&value, 1) == 1;
}

bool KDataSource::WriteInt8(std::int8_t value) {
    return WriteUInt8(static_cast<std::uint8_t>(value));
}

bool KDataSource::WriteUInt16(std::uint16_t value) {
    const std::uint8_t b[2] = {static_cast<std::uint8_t>(value),
                               static_cast<std::uint8_t>(value >> 8)};
    return WriteNext(b, 2) == 2;
}

bool KDataSource::WriteInt16(std::int16_t value) {
    return WriteUInt16(static_cast<std::uint16_t>(value));
}

// On a memory source with fewer than 4 bytes left, the low bytes that fit are still stored and the
// cursor ends at the end, although false is returned.
bool KDataSource::WriteUInt32(std::uint32_t value) {
    const std::uint8_t b[4] = {
        static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
        static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    return WriteNext(b, 4) == 4;
}

bool KDataSource::WriteInt32(std::int32_t value) {
    return WriteUInt32(static_cast<std::uint32_t>(value));
}

bool KDataSource::WriteBool(bool value) {
    return WriteUInt8(value ? 1 : 0);
}

// ---------------------------------------------------------------------------

KDataPointer::KDataPointer(std::uint8_t* memory, std::uint32_t size) {
    Open(memory, size);
}

KDataPointer::~KDataPointer() {
    Close();
}

// The caller keeps the memory alive while this source uses it. It must not lie inside a block this
// source adopted earlier, since Close frees that first.
void KDataPointer::Open(std::uint8_t* memory, std::uint32_t size) {
    Close();
    memory_ = memory;
    size_ = memory ? size : 0;
    cursor_ = 0;
    ownsMemory_ = false;
    mode_ = DataSourceRead | DataSourceWrite;
    opened_ = true;
}

void KDataPointer::Adopt(std::unique_ptr<std::uint8_t[]> memory, std::uint32_t size) {
    Close();
    // Has to come before release(), which empties the pointer being tested.
    size_ = memory ? size : 0;
    memory_ = memory.release();
    cursor_ = 0;
    ownsMemory_ = true;
    mode_ = DataSourceRead | DataSourceWrite;
    opened_ = true;
}

void KDataPointer::Close() {
    KDataSource::Close();
}

// ---------------------------------------------------------------------------

KNonCachedFile::~KNonCachedFile() {
    // Needed here because the base destructor reaches only KDataSource::Close, which knows nothing
    // of the stream.
    Close();
}

bool KNonCachedFile::Open(WStringView path, int mode) {
    Close();
    const std::filesystem::path resolved = ResolveDataPath(path);
    std::FILE* file = nullptr;
    if (mode & DataSourceWrite) {
        // Opens for update without truncating. The truncating "w+b" below is tried only when the
        // file is not found to exist, so one that merely refuses to open keeps its contents.
        file = std::fopen(resolved.c_str(), "r+b");
        std::error_code ec;
        if (!file && !std::filesystem::exists(resolved, ec))
            file = std::fopen(resolved.c_str(), "w+b");
    } else if (mode & DataSourceRead) {
        file = OpenRegularFileStream(resolved);
    }
    // Also the outcome when the mode has neither bit set, as nothing was opened then.
    if (!file) return false;
    if (std::fseek(file, 0, SEEK_END) != 0) {
        std::fclose(file);
        return false;
    }
    const long end = std::ftell(file);
    // The size and cursor are 32-bit, so a longer file is refused rather than cut.
    if (end < 0 || static_cast<unsigned long>(end) > UINT32_MAX ||
        std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return false;
    }
    file_ = file;
    size_ = static_cast<std::uint32_t>(end);
    cursor_ = 0;
    memory_ = nullptr;
    ownsMemory_ = false;
    mode_ = mode;
    opened_ = true;
    return true;
}

void KNonCachedFile::Close() {
    if (!opened_) return;
    if (file_) std::fclose(file_);
    file_ = nullptr;
    size_ = 0;
    cursor_ = 0;
    mode_ = 0;
    opened_ = false;
}

std::uint8_t* KNonCachedFile::GetPointer(std::uint32_t, std::uint32_t) {
    return nullptr;
}

bool KNonCachedFile::Read(void* buffer, std::uint32_t position, std::uint32_t length) {
    if (!file_ || !FitsIn(position, length, size_)) return false;
    // The stream's own position is put back afterwards, because Seek with an unknown origin takes
    // the cursor from it.
    const long back = std::ftell(file_);
    if (back < 0 || std::fseek(file_, position, SEEK_SET) != 0) return false;
    const std::size_t got = length > 0 ? std::fread(buffer, 1, length, file_) : 0;
    std::fseek(file_, back, SEEK_SET);
    return got == length;
}

bool KNonCachedFile::Write(const void* buffer, std::uint32_t position, std::uint32_t length) {
    if (!file_ || !(mode_ & DataSourceWrite) || !FitsIn(position, length, size_)) return false;
    const long back = std::ftell(file_);
    if (back < 0 || std::fseek(file_, position, SEEK_SET) != 0) return false;
    const std::size_t put = length > 0 ? std::fwrite(buffer, 1, length, file_) : 0;
    // Pushes the bytes out of the stdio buffer now, so that a failure there shows in this call's
    // result.
    const bool flushed = std::fflush(file_) == 0;
    std::fseek(file_, back, SEEK_SET);
    return put == length && flushed;
}

std::uint32_t KNonCachedFile::ReadNext(void* buffer, std::uint32_t length) {
    if (!file_ || !FitsIn(cursor_, length, size_) || length == 0) return 0;
    // Positions the stream even if it already stands there: C requires a positioning call or flush
    // when an update stream switches between reading and writing.
    if (std::fseek(file_, cursor_, SEEK_SET) != 0) return 0;
    const std::size_t got = std::fread(buffer, 1, length, file_);
    const long now = std::ftell(file_);
    // The cursor follows what the stream really consumed, so after a short read it stands behind
    // the last byte obtained.
    if (now >= 0) cursor_ = ClampToSize(now, size_);
    return static_cast<std::uint32_t>(got);
}

std::uint32_t KNonCachedFile::WriteNext(const void* buffer, std::uint32_t length) {
    // A write that would pass the end is refused whole, unlike the memory source, which stores the
    // part that fits.
    if (!file_ || !(mode_ & DataSourceWrite) || !FitsIn(cursor_, length, size_) || length == 0)
        return 0;
    if (std::fseek(file_, cursor_, SEEK_SET) != 0) return 0;
    const std::size_t put = std::fwrite(buffer, 1, length, file_);
    std::fflush(file_);
    const long now = std::ftell(file_);
    if (now >= 0) cursor_ = ClampToSize(now, size_);
    return static_cast<std::uint32_t>(put);
}

std::uint32_t KNonCachedFile::Seek(std::int32_t offset, int origin) {
    if (!file_) return cursor_;
    std::int64_t target;
    switch (origin) {
        case SeekFromStart:
            target = offset;
            break;
        case SeekFromCursor:
            target = static_cast<std::int64_t>(cursor_) + offset;
            break;
        case SeekFromEnd:
            // The offset is added here, so size 100 and offset -10 give 90.
            target = static_cast<std::int64_t>(size_) + offset;
            break;
        default: {
            // An unknown origin moves nothing and brings the cursor in line with the stream.
            const long now = std::ftell(file_);
            if (now >= 0) cursor_ = ClampToSize(now, size_);
            return cursor_;
        }
    }
    // The file never grows, so its cursor stays inside it.
    const std::uint32_t clamped = ClampToSize(target, size_);
    // The cursor changes only once the stream has moved, so a failed seek leaves it as it was.
    if (std::fseek(file_, clamped, SEEK_SET) == 0) cursor_ = clamped;
    return cursor_;
}
