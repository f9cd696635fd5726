#pragma once
// Byte sources: one view of a run of bytes with a cursor. Random reads and writes by
// position, sequential ones at the cursor, and little-endian typed values on top of the
// sequential ones. Every range test is done without 32-bit wrap-around, and the cursor
// never passes the size.

#include <cstdint>
#include <cstdio>
#include <memory>

#include "engine/base/Text.h"

// Bits of a source's mode.
enum DataSourceMode : int { DataSourceRead = 1, DataSourceWrite = 2 };

// Seek origins.
enum DataSourceOrigin : int { SeekFromStart = 0, SeekFromCursor = 1, SeekFromEnd = 2 };

class KDataSource {
  public:
    KDataSource() = default;
    KDataSource(const KDataSource&) = delete;
    KDataSource& operator=(const KDataSource&) = delete;
    virtual ~KDataSource();

    virtual void Close();
    virtual std::uint32_t GetSize() const;
    // The address of `length` bytes at `position`, only for a source that owns its memory.
    virtual std::uint8_t* GetPointer(std::uint32_t position, std::uint32_t length);
    // Copy at a position; the cursor does not move. False when the range passes the end.
    virtual bool Read(void* buffer, std::uint32_t position, std::uint32_t length);
    virtual bool Write(const void* buffer, std::uint32_t position, std::uint32_t length);
    // Copy at the cursor and advance it. Past the end the bytes that remain are copied,
    // the cursor goes to the end and 0 is returned; otherwise `length` is returned.
    virtual std::uint32_t ReadNext(void* buffer, std::uint32_t length);
    virtual std::uint32_t WriteNext(const void* buffer, std::uint32_t length);
    // Moves the cursor and returns it; it always stays within 0..size.
    virtual std::uint32_t Seek(std::int32_t offset, int origin);

    std::uint8_t ReadUInt8();
    std::int8_t ReadInt8();
    std::uint16_t ReadUInt16();
    std::int16_t ReadInt16();
    std::uint32_t ReadUInt32();
    std::int32_t ReadInt32();
    bool ReadBool();
    bool WriteUInt8(std::uint8_t value);
    bool WriteInt8(std::int8_t value);
    bool WriteUInt16(std::uint16_t value);
    bool WriteInt16(std::int16_t value);
    bool WriteUInt32(std::uint32_t value);
    bool WriteInt32(std::int32_t value);
    bool WriteBool(bool value);

    std::uint32_t GetPosition() const { return cursor_; }
    bool IsOpened() const { return opened_; }
    int GetMode() const { return mode_; }

  protected:
    bool opened_ = false;
    std::uint32_t size_ = 0;
    std::uint32_t cursor_ = 0;
    std::uint8_t* memory_ = nullptr;
    bool ownsMemory_ = false;
    int mode_ = 0;
};

// A view of a block of memory. Resources open one over their bytes inside the pack,
// without owning them.
class KDataPointer : public KDataSource {
  public:
    KDataPointer() = default;
    // Opened, not owning, mode read and write.
    KDataPointer(std::uint8_t* memory, std::uint32_t size);
    ~KDataPointer() override;

    void Open(std::uint8_t* memory, std::uint32_t size);
    // Takes the memory over; Close releases it.
    void Adopt(std::unique_ptr<std::uint8_t[]> memory, std::uint32_t size);
    void Close() override;
};

// A view of a file on disk, read and written in place. Its size is fixed when it opens:
// writes never grow the file. The path may use backslashes and a letter case that differs
// from the file on disk (see DataPath.h).
class KNonCachedFile : public KDataSource {
  public:
    KNonCachedFile() = default;
    ~KNonCachedFile() override;

    void Close() override;
    std::uint8_t* GetPointer(std::uint32_t position, std::uint32_t length) override;
    bool Read(void* buffer, std::uint32_t position, std::uint32_t length) override;
    bool Write(const void* buffer, std::uint32_t position, std::uint32_t length) override;
    // Unlike the memory source, a read past the end reads nothing and returns 0.
    std::uint32_t ReadNext(void* buffer, std::uint32_t length) override;
    std::uint32_t WriteNext(const void* buffer, std::uint32_t length) override;
    std::uint32_t Seek(std::int32_t offset, int origin) override;

    // Mode bit 0 reads, bit 1 writes; with bit 1 a missing file is created.
    virtual bool Open(WStringView path, int mode);

  private:
    std::FILE* file_ = nullptr;
};
