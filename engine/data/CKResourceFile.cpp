/*
 * Opens a sub-file in three steps, each relying on the one before: ReadSubFile brings the raw
 * bytes into memory, UnpackPayload finds or inflates the payload and checks its areas, and
 * ReadEntries walks the table and builds the resources. A resource keeps only a range and a view
 * into the payload, so it must not be used once its pack is gone. While entries are built,
 * thread-local budgets limit how many sub-resources they may create. A list guarded by a mutex
 * holds the opened sub-files and serves lookups by path.
 */
#include "engine/data/CKResourceFile.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>

#include "engine/base/FormatString.h"
#include "engine/base/Log.h"
#include "engine/data/DataPath.h"
#include "engine/data/PackDamage.h"

namespace {

constexpr std::uint32_t kSubFileHeaderSize = 17;
constexpr std::uint32_t kPayloadHeaderSize = 16;
constexpr std::uint32_t kEntryFixedSize = 9;
constexpr std::uint32_t kMultiRecordSize = 9;
constexpr std::uint32_t kReadChunk = 1048576;
// zlib cannot expand a stream by more than about 1032 to 1.
constexpr std::uint64_t kMaxInflateRatio = 1032;
// Types 4 and 5 nest; honest packs nest a level or two.
constexpr int kMaxNesting = 16;

// Assembles the value low byte first, so alignment and host byte order do not matter: bytes 10 02
// 00 00 (hex) give 0x210 = 528. The caller must have made sure that four bytes are there.
std::uint32_t LoadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Compares the length with the room left instead of adding, so no sum can wrap: in a size of 100,
// position 90 takes a length of 10 but not 11, and position 100 takes only length 0.
bool FitsIn(std::uint64_t position, std::uint64_t length, std::uint64_t size) {
    return position <= size && length <= size - position;
}

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Damage is logged and told to whoever watches for it, naming the pack and sub-file.
template <class... Args>
void DamageIn(const CKResourceFile* pack, WStringView format, const Args&... args) {
    const WString what = FormatText(format, args...);
    Log(LogError, what);
    ReportPackDamage(pack->GetFileName(), pack->GetIndex(), what);
}

bool ReadAt(std::FILE* file, std::uint64_t position, std::uint8_t* out, std::uint32_t length) {
    if (std::fseek(file, static_cast<long>(position), SEEK_SET) != 0) return false;
    return std::fread(out, 1, length, file) == length;
}

// Sub-resources may not outnumber what honest headers can describe: every sub-resource
// needs at least four header bytes of its own, and honest entries do not overlap. So an
// entry lists at most a quarter of its size in sub-resources, and a whole sub-file at most
// a quarter of its data area, however its lists overlap or nest. Without that bound a small
// file whose lists (or entries) all point at one big list would multiply it without end.
thread_local std::uint64_t* tSubResourceBudget = nullptr;  // of the entry being built
thread_local std::uint64_t* tPackBudget = nullptr;         // of the sub-file being read
// Counts only resources of types 4 and 5 under construction on this thread; the others return
// before they open a NestingScope.
thread_local int tNesting = 0;

// The budget of one sub-file's entries while they are built.
class PackBudgetScope {
  public:
    // The thread's pointer aims at this object's own member, so the object must not be copied and
    // must outlive the building of the entries.
    explicit PackBudgetScope(std::uint64_t budget) : budget_(budget), saved_(tPackBudget) {
        tPackBudget = &budget_;
    }
    ~PackBudgetScope() { tPackBudget = saved_; }
    PackBudgetScope(const PackBudgetScope&) = delete;
    PackBudgetScope& operator=(const PackBudgetScope&) = delete;

  private:
    std::uint64_t budget_;
    std::uint64_t* saved_;
};

// One level of sub-resources being built. The outermost level (an entry of the table)
// brings the entry's budget, taken from the sub-file's, and gives back what it left.
class NestingScope {
  public:
    // Only the outermost level finds the pointer null and sets a budget; inner levels spend from
    // the same count. A 400-byte entry may have 400 / 4 + 1 = 101 sub-resources, or fewer when the
    // sub-file has less left.
    explicit NestingScope(std::uint32_t entrySize) : saved_(tSubResourceBudget) {
        if (!tSubResourceBudget) {
            own_ = entrySize / 4 + 1;
            if (tPackBudget) own_ = std::min(own_, *tPackBudget);
            granted_ = own_;
            tSubResourceBudget = &own_;
        }
        ++tNesting;
    }
    ~NestingScope() {
        --tNesting;
        // Only what was used is charged: 101 granted with 61 left takes 40 from the sub-file's
        // budget. An inner level fails this test, because the pointer aims at the outermost
        // object's member. The test must come before the pointer is restored.
        if (tSubResourceBudget == &own_ && tPackBudget) *tPackBudget -= granted_ - own_;
        tSubResourceBudget = saved_;
    }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;

  private:
    std::uint64_t* saved_;
    std::uint64_t own_ = 0;
    std::uint64_t granted_ = 0;
};

}  // namespace

ResourceFileError::ResourceFileError(WString fileName)
    : std::runtime_error("Can't read resource file"), fileName_(std::move(fileName)) {}

// The result is a view into the argument and lives no longer than that text. "a/b/c" gives "a/b";
// a path without a slash becomes its own folder.
WStringView ResourceFolderOf(WStringView path) {
    const std::size_t slash = path.rfind(u'/');
    if (slash == WStringView::npos) return path;
    return path.substr(0, slash);
}

// ---------------------------------------------------------------------------

CKResource::CKResource(WString path, std::uint8_t type, CKResourceFile* owner, std::int32_t index,
                       std::uint32_t offset, std::uint32_t size)
    : path_(std::move(path)),
      owner_(owner),
      index_(index),
      offset_(offset),
      size_(size),
      type_(static_cast<ResourceType>(type)) {
    // A null owner or a refused range leaves the source unopened and the part list empty, but the
    // object still exists. During loading this call works because UnpackPayload sets the payload
    // before any entry is built.
    std::uint8_t* bytes = owner_ ? owner_->GetDataPointer(offset_, size_) : nullptr;
    if (!bytes) return;
    source_.Open(bytes, size_);

    if (type_ != ResourceTypeDouble && type_ != ResourceTypeMulti) return;
    // Must be open before either builder runs, as both read the entry's budget without testing the
    // pointer. Parts are built inside this scope, so a nested type 4 or 5 counts one level deeper.
    const NestingScope scope(size_);
    // An entry of the table is level 1, so level 16 is still expanded and level 17 is not; its
    // parent keeps it in the list without parts.
    if (tNesting > kMaxNesting) {
        DamageIn(owner_, u"CKResource::CKResource: Resource nested too deep - %s (%d)", path_,
                 index_);
        return;
    }
    if (type_ == ResourceTypeDouble)
        BuildDoubleParts();
    else
        BuildMultiParts();
}

CKResource::~CKResource() = default;

// Each of the two header words holds a type in its top byte and a size in the low 24 bits; the
// parts follow back to back. With 0x01000064 and 0x00000020, part 0 is type 1 with 100 bytes at
// offset_ + 8, part 1 is type 0 with 32 bytes at offset_ + 108, and the entry needs at least 140
// bytes.
void CKResource::BuildDoubleParts() {
    const std::uint8_t* bytes = owner_->GetDataPointer(offset_, size_);
    if (size_ < 8) {
        DamageIn(owner_, u"CKResource::CKResource: Double resource too short - %s (%d)", path_,
                 index_);
        return;
    }
    const std::uint32_t h0 = LoadU32(bytes), h1 = LoadU32(bytes + 4);
    const std::uint32_t size0 = h0 & 0xFFFFFF, size1 = h1 & 0xFFFFFF;
    // Both parts are checked before either is made, so a bad header gives none rather than one.
    // Spare bytes after the second part are accepted.
    if (!FitsIn(8ull + size0, size1, size_) || *tSubResourceBudget < 2) {
        DamageIn(owner_, u"CKResource::CKResource: Incorrect double resource - %s (%d)", path_,
                 index_);
        return;
    }
    *tSubResourceBudget -= 2;
    // The budget is charged before this point because a part of type 4 or 5 spends from it inside
    // its own constructor. Parts have an empty path and are reached through their parent, not by
    // path lookup.
    subResources_.push_back(std::make_unique<CKResource>(
        WString(), static_cast<std::uint8_t>(h0 >> 24), owner_, 0, offset_ + 8, size0));
    subResources_.push_back(std::make_unique<CKResource>(
        WString(), static_cast<std::uint8_t>(h1 >> 24), owner_, 1, offset_ + 8 + size0, size1));
}

// The entry holds a count, then 9-byte records (offset, size, type), then the data; record offsets
// count from the end of the records. With 2 records the data starts at 4 + 18 = 22, so a part at
// relative offset 5 begins at offset_ + 27. A count of 0 is valid and gives no parts.
void CKResource::BuildMultiParts() {
    const std::uint8_t* bytes = owner_->GetDataPointer(offset_, size_);
    if (size_ < 4) {
        DamageIn(owner_, u"CKResource::CKResource: Multi resource too short - %s (%d)", path_,
                 index_);
        return;
    }
    const std::uint32_t n = LoadU32(bytes);
    // Needs 64 bits: a count of 477218589 times 9 is 2^32 + 5, so in 32 bits the result would be 9
    // and pass the size test.
    const std::uint64_t dataStart = 4ull + static_cast<std::uint64_t>(kMultiRecordSize) * n;
    // Once this passes, every record lies inside the entry, and the loops below can read them
    // without further checks.
    if (dataStart > size_ || n > *tSubResourceBudget) {
        DamageIn(owner_, u"CKResource::CKResource: Incorrect multi resource - %s (%d)", path_,
                 index_);
        return;
    }
    // Every part must lie inside this entry, or none is listed.
    for (std::uint32_t k = 0; k < n; ++k) {
        const std::uint8_t* record = bytes + 4 + kMultiRecordSize * k;
        if (!FitsIn(dataStart + LoadU32(record), LoadU32(record + 4), size_)) {
            DamageIn(owner_,
                     u"CKResource::CKResource: Multi resource part %d out of range - %s (%d)", k,
                     path_, index_);
            return;
        }
    }
    *tSubResourceBudget -= n;
    subResources_.reserve(n);
    for (std::uint32_t k = 0; k < n; ++k) {
        const std::uint8_t* record = bytes + 4 + kMultiRecordSize * k;
        const std::uint32_t relative = LoadU32(record), partSize = LoadU32(record + 4);
        // The 32-bit sum cannot wrap: the first loop showed that the part ends inside this entry,
        // which itself ends inside the data area.
        subResources_.push_back(std::make_unique<CKResource>(
            WString(), record[8], owner_, static_cast<std::int32_t>(k),
            offset_ + static_cast<std::uint32_t>(dataStart) + relative, partSize));
    }
}

CKResource* CKResource::GetSubResource(std::size_t i) const {
    return i < subResources_.size() ? subResources_[i].get() : nullptr;
}

// The sum is taken in 64 bits, so a step past the int32 range gives none instead of overflowing.
// An index whose entry was left out gives none too.
CKResource* CKResource::GetNeighbour(std::int32_t delta) const {
    if (!owner_) return nullptr;
    const std::int64_t wanted = static_cast<std::int64_t>(index_) + delta;
    if (wanted < INT32_MIN || wanted > INT32_MAX) return nullptr;
    return owner_->GetResourceByIndex(static_cast<std::int32_t>(wanted));
}

// ---------------------------------------------------------------------------

CKResourceFile::CKResourceFile() = default;

CKResourceFile::~CKResourceFile() {
    CKResourceFile::Free();
}

// Runs before each load and after a failed one, so it must leave the object ready for Initialize.
// The file name and sub-file index stay, because the open-archive list finds packs by them.
void CKResourceFile::Free() {
    resources_.clear();
    folders_.clear();
    folderIndex_.clear();
    pathIndex_.clear();
    inflated_.reset();
    subFile_.reset();
    subFileSize_ = 0;
    payload_ = nullptr;
    payloadSize_ = 0;
    tableOffset_ = tableLength_ = dataOffset_ = dataLength_ = 0;
    loaded_ = false;
}

// The && chain stops at the first failed step, as each step reads what the previous one set.
// Running out of memory becomes a false result, while ResourceFileError from ReadSubFile passes
// through to the caller.
bool CKResourceFile::Initialize(WStringView path, std::int32_t subFileIndex) {
    Free();
    // Kept even when loading fails, so the same failed sub-file is found again in the list.
    fileName_ = WString(path);
    subFileIndex_ = subFileIndex;
    compressed_ = false;
    bool read = false;
    try {
        read = ReadSubFile(ResolveDataPath(path).string(), subFileIndex) && UnpackPayload() &&
               ReadEntries();
    } catch (const std::bad_alloc&) {
        // A damaged header may claim a payload far larger than memory: that is damage too.
        DamageIn(this, u"CKResourceFile::Initialize: Not enough memory for %s (%d)", fileName_,
                 subFileIndex_);
        read = false;
    }
    if (!read) {
        Free();
        return false;
    }
    loaded_ = true;
    return true;
}

// The file starts with a count, then one pair of 4-byte words (offset, size) for each sub-file:
// index 3 has its pair at 4 + 8 * 3 = 28. Only a failed open throws ResourceFileError; later
// failures are reported as damage and give false.
bool CKResourceFile::ReadSubFile(const std::string& fileName, std::int32_t subFileIndex) {
    FileHandle file(std::fopen(fileName.c_str(), "rb"));
    if (!file) {
        LogFormat(LogError, u"CKResourceFile::Initialize: Can't read resource file - %s",
                  fileName_);
        throw ResourceFileError(fileName_);
    }
    std::uint64_t fileSize = 0;
    // A failed seek or tell leaves the size at 0, which the test below rejects as it does an empty
    // file.
    if (std::fseek(file.get(), 0, SEEK_END) == 0) {
        const long end = std::ftell(file.get());
        if (end > 0) fileSize = static_cast<std::uint64_t>(end);
    }
    std::uint8_t word[8];
    if (fileSize < 4 || !ReadAt(file.get(), 0, word, 4)) {
        DamageIn(this, u"CKResourceFile::Initialize: Can't read resource file - %s", fileName_);
        return false;
    }
    const std::uint32_t count = LoadU32(word);
    if (subFileIndex < 0 || static_cast<std::uint32_t>(subFileIndex) >= count) {
        // The message counts from 1, so index 2 in a pack of 2 is logged as 3/2; widening first
        // keeps the + 1 from overflowing at the largest index.
        DamageIn(this, u"CKResourceFile::Initialize: Can't read %d/%d file in %s",
                 static_cast<std::int64_t>(subFileIndex) + 1, count, fileName_);
        return false;
    }
    const std::uint64_t pairAt = 4ull + 8ull * static_cast<std::uint32_t>(subFileIndex);
    if (!FitsIn(pairAt, 8, fileSize) || !ReadAt(file.get(), pairAt, word, 8)) {
        DamageIn(this, u"CKResourceFile::Initialize: Can't read resource file - %s", fileName_);
        return false;
    }
    const std::uint32_t offset = LoadU32(word), size = LoadU32(word + 4);
    if (!FitsIn(offset, size, fileSize)) {
        DamageIn(this, u"CKResourceFile::Initialize: Resource file can't be read completely - %s",
                 fileName_);
        return false;
    }
    // UnpackPayload reads all 17 header bytes without a check of its own and relies on this one.
    if (size < kSubFileHeaderSize) {
        DamageIn(this, u"CKResourceFile::Initialize: Sub-file %d is too short in %s", subFileIndex,
                 fileName_);
        return false;
    }
    // The size is bounded by the file, so it can be allocated as it stands.
    auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    if (std::fseek(file.get(), static_cast<long>(offset), SEEK_SET) != 0) {
        DamageIn(this, u"CKResourceFile::Initialize: Can't read resource file - %s", fileName_);
        return false;
    }
    std::uint32_t done = 0;
    // A short piece ends the loop, and done then shows that bytes are missing. A size of 2500000
    // takes two full chunks and one of 402848.
    while (done < size) {
        const std::uint32_t chunk = std::min(size - done, kReadChunk);
        const std::size_t got = std::fread(buffer.get() + done, 1, chunk, file.get());
        done += static_cast<std::uint32_t>(got);
        if (got != chunk) break;
    }
    if (done < size) {
        // The rest would be garbage parsed as entries: leave the pack empty instead.
        DamageIn(this, u"CKResourceFile::Initialize: Resource file can't be read completely - %s",
                 fileName_);
        return false;
    }
    subFile_ = std::move(buffer);
    subFileSize_ = size;
    return true;
}

// The header gives the payload's end and size, and the start is their difference: end 5017 and
// size 5000 give 17, the lowest start allowed, right behind the header. A zero in byte 16 marks a
// zlib stream.
bool CKResourceFile::UnpackPayload() {
    const std::uint8_t* header = subFile_.get();
    const std::uint32_t payloadEnd = LoadU32(header + 4);
    const std::uint32_t payloadSize = LoadU32(header + 8);
    const std::uint32_t storedSize = LoadU32(header + 12);
    compressed_ = header[16] == 0;

    // The first comparison keeps the subtraction in the second from wrapping.
    if (payloadSize > payloadEnd || payloadEnd - payloadSize < kSubFileHeaderSize) {
        DamageIn(this, u"CKResourceFile::Initialize: Incorrect payload position in %s (%d)",
                 fileName_, subFileIndex_);
        return false;
    }
    const std::uint32_t start = payloadEnd - payloadSize;
    // payloadSize is the size after inflation, so a compressed payload takes up storedSize bytes
    // here, and the end named in the header may lie past the sub-file.
    const std::uint32_t storedLength = compressed_ ? storedSize : payloadSize;
    if (!FitsIn(start, storedLength, subFileSize_)) {
        DamageIn(this, u"CKResourceFile::Initialize: Payload passes the sub-file in %s (%d)",
                 fileName_, subFileIndex_);
        return false;
    }
    if (payloadSize < kPayloadHeaderSize) {
        DamageIn(this, u"CKResourceFile::Initialize: Payload too short in %s (%d)", fileName_,
                 subFileIndex_);
        return false;
    }
    if (compressed_) {
        // Tested before the allocation, so that a small file cannot claim a huge buffer: 100
        // stored bytes allow at most 103200. The product is 64-bit and cannot wrap.
        if (payloadSize > kMaxInflateRatio * storedSize) {
            DamageIn(this, u"CKResourceFile::Initialize: Incorrect payload size in %s (%d)",
                     fileName_, subFileIndex_);
            return false;
        }
        auto inflated = std::make_unique_for_overwrite<std::uint8_t[]>(payloadSize);
        uLongf outLength = payloadSize;
        const int rc = uncompress(inflated.get(), &outLength, subFile_.get() + start, storedSize);
        // A stream that ends early is damage too: the rest of the buffer is uninitialised and
        // would be parsed as payload.
        if (rc != Z_OK || outLength != payloadSize) {
            DamageIn(this, u"CKResourceFile::Initialize: Can't inflate %s (%d): %d, %d of %d",
                     fileName_, subFileIndex_, rc, static_cast<std::uint64_t>(outLength),
                     payloadSize);
            return false;
        }
        // Frees the compressed bytes, and header points into them, so it must not be read from
        // here on. In the other branch payload_ points into subFile_, which therefore has to stay.
        subFile_.reset();
        subFileSize_ = 0;
        inflated_ = std::move(inflated);
        payload_ = inflated_.get();
    } else {
        payload_ = subFile_.get() + start;
    }
    payloadSize_ = payloadSize;

    tableOffset_ = LoadU32(payload_);
    tableLength_ = LoadU32(payload_ + 4);
    dataOffset_ = LoadU32(payload_ + 8);
    dataLength_ = LoadU32(payload_ + 12);
    // The table needs 4 bytes because ReadEntries subtracts that many to find where entries end.
    // Both offsets count from the start of the payload.
    if (tableLength_ < 4 || !FitsIn(tableOffset_, tableLength_, payloadSize_) ||
        !FitsIn(dataOffset_, dataLength_, payloadSize_)) {
        DamageIn(this,
                 u"CKResourceFile::Initialize: Incorrect table or data area in %s (%d): "
                 u"table %d+%d, data %d+%d, payload %d",
                 fileName_, subFileIndex_, tableOffset_, tableLength_, dataOffset_, dataLength_,
                 payloadSize_);
        return false;
    }
    return true;
}

// An entry is an offset, a size, a type byte and a path ended by a zero byte, so only the path's
// end shows where the next one starts: with path "a/b", an entry at 16 takes 9 + 3 + 1 bytes and
// the next begins at 29. An unended path therefore stops the walk and keeps the entries so far,
// while a bad data range costs only its own entry.
bool CKResourceFile::ReadEntries() {
    const PackBudgetScope budget(dataLength_ / 4 + 1);
    const std::uint32_t tableEnd = tableOffset_ + tableLength_;
    // An entry must start before the last 4 bytes of the table, but the search for its path's end
    // may run up to tableEnd.
    const std::uint32_t entriesEnd = tableEnd - 4;
    std::uint32_t position = tableOffset_;
    // i counts left-out entries too, so an index can differ from the place in resources_: without
    // entry 1, index 2 sits at place 1.
    for (std::int32_t i = 0; position < entriesEnd; ++i) {
        const std::uint8_t* entry = payload_ + position;
        const std::uint8_t* pathStart = entry + kEntryFixedSize;
        // The comparison comes first so that the length given to memchr cannot wrap.
        const std::uint8_t* zero = tableEnd - position > kEntryFixedSize
                                       ? static_cast<const std::uint8_t*>(std::memchr(
                                             pathStart, 0, tableEnd - position - kEntryFixedSize))
                                       : nullptr;
        if (!zero) {
            DamageIn(this, u"CKResourceFile::Initialize: Entry %d passes the table end in %s (%d)",
                     i, fileName_, subFileIndex_);
            break;
        }
        const std::uint32_t offset = LoadU32(entry), size = LoadU32(entry + 4);
        const std::uint8_t type = entry[8];
        WString path = WidenLatin1(std::string_view(reinterpret_cast<const char*>(pathStart),
                                                    static_cast<std::size_t>(zero - pathStart)));
        // Moves on before the range check, so that its continue goes to the next entry instead of
        // repeating this one.
        position = static_cast<std::uint32_t>(zero + 1 - payload_);

        if (!FitsIn(offset, size, dataLength_)) {
            DamageIn(this,
                     u"CKResourceFile::Initialize: Incorrect resource pointer - %s (%d) in %s",
                     path, i, fileName_);
            continue;
        }
        auto resource = std::make_unique<CKResource>(std::move(path), type, this, i, offset, size);
        AddToFolder(resource.get());
        // emplace keeps the first resource of a repeated path; later ones remain in resources_ and
        // their folder. The key must view the resource's own text through PathRef, as a copy from
        // GetPath would be gone after this line.
        pathIndex_.emplace(resource->PathRef(), resource.get());
        resources_.push_back(std::move(resource));
    }
    return true;
}

// folderIndex_ stores positions, not pointers, because folders_ may move its elements as it grows.
// The position is taken before the push, so it is that of the new folder.
void CKResourceFile::AddToFolder(CKResource* resource) {
    const WStringView folder = ResourceFolderOf(resource->PathRef());
    auto it = folderIndex_.find(WString(folder));
    if (it != folderIndex_.end()) {
        folders_[it->second].resources.push_back(resource);
        return;
    }
    folderIndex_.emplace(WString(folder), folders_.size());
    folders_.push_back(ResourceFolder{WString(folder), {resource}});
}

// A zero size at the very end of the data area is accepted, and the pointer then has no bytes
// behind it. An unloaded pack has no payload and gives none.
std::uint8_t* CKResourceFile::GetDataPointer(std::uint32_t offset, std::uint32_t size) const {
    if (!payload_ || !FitsIn(offset, size, dataLength_)) {
        LogFormat(LogError, u"CKResourceFile::GetDataPointer: Incorrect resource pointer %d+%d",
                  offset, size);
        return nullptr;
    }
    return payload_ + dataOffset_ + offset;
}

std::uint8_t* CKResourceFile::GetDataPointer(const CKResource& resource) const {
    return GetDataPointer(resource.GetOffset(), resource.GetSize());
}

// The direct look succeeds while no earlier entry was left out. Without entry 1, place 2 holds
// index 3, so index 2 is found by the scan.
CKResource* CKResourceFile::GetResourceByIndex(std::int32_t index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < resources_.size() &&
        resources_[index]->GetIndex() == index)
        return resources_[index].get();
    for (const auto& r : resources_)
        if (r->GetIndex() == index) return r.get();
    return nullptr;
}

CKResource* CKResourceFile::GetResource(WStringView path) const {
    const auto it = pathIndex_.find(path);
    return it == pathIndex_.end() ? nullptr : it->second;
}

// Scans every resource, unlike GetResource; an empty prefix matches them all.
std::vector<CKResource*> CKResourceFile::GetResources(WStringView prefix) const {
    std::vector<CKResource*> found;
    for (const auto& r : resources_)
        if (r->PathRef().starts_with(prefix)) found.push_back(r.get());
    return found;
}

// ---------------------------------------------------------------------------

namespace {

// The mutex guards the list, not the contents of its packs. Holding packs by unique_ptr keeps the
// addresses handed out fixed while the vector grows.
struct OpenArchiveList {
    std::mutex mutex;
    std::vector<std::unique_ptr<CKResourceFile>> packs;
};

// Made on first use and never destroyed, so static destructors can still close packs.
OpenArchiveList& Archives() {
    static OpenArchiveList* list = new OpenArchiveList;
    return *list;
}

// The caller must hold the mutex. Paths are compared as text, so two spellings of one file count
// as two packs.
CKResourceFile* FindOpen(OpenArchiveList& list, WStringView path, std::int32_t index) {
    for (const auto& pack : list.packs)
        if (pack->GetIndex() == index && pack->GetFileName() == path) return pack.get();
    return nullptr;
}

}  // namespace

CKResourceFile* OpenResourceFile(WStringView path, std::int32_t subFileIndex) {
    OpenArchiveList& list = Archives();
    {
        std::lock_guard lock(list.mutex);
        if (CKResourceFile* open = FindOpen(list, path, subFileIndex)) return open;
    }
    // Loading takes a while; lookups on other threads go on meanwhile.
    auto pack = std::make_unique<CKResourceFile>();
    // A false result is not looked at, so a damaged pack is listed and not loaded again on the
    // next request. A ResourceFileError leaves before the push, so the next request tries again.
    pack->Initialize(path, subFileIndex);
    std::lock_guard lock(list.mutex);
    // Two threads may both have missed the first look and loaded the same sub-file: the first to
    // get here is listed, and the other's copy is destroyed.
    if (CKResourceFile* open = FindOpen(list, path, subFileIndex)) return open;
    list.packs.push_back(std::move(pack));
    return list.packs.back().get();
}

// The pointer is only compared, so null or a pack already closed finds nothing. The pack moves
// into closing, which outlives the lock, so its memory is freed after the mutex is released.
// Resources and sources taken from it are invalid afterwards.
void CloseResourceFile(CKResourceFile* pack) {
    std::unique_ptr<CKResourceFile> closing;
    {
        OpenArchiveList& list = Archives();
        std::lock_guard lock(list.mutex);
        auto it = std::find_if(list.packs.begin(), list.packs.end(),
                               [pack](const auto& p) { return p.get() == pack; });
        if (it == list.packs.end()) return;
        closing = std::move(*it);
        list.packs.erase(it);
    }
}

void CloseAllResourceFiles() {
    std::vector<std::unique_ptr<CKResourceFile>> closing;
    {
        OpenArchiveList& list = Archives();
        std::lock_guard lock(list.mutex);
        // Empties the list in one step under the lock; the packs are then destroyed outside it, in
        // the order they were listed.
        closing.swap(list.packs);
    }
    for (auto& pack : closing)
        pack.reset();
}

// A path present in two packs is answered by the one listed last. The lock covers only the search:
// the result stays valid until its pack is closed.
CKResource* FindResource(WStringView path) {
    OpenArchiveList& list = Archives();
    std::lock_guard lock(list.mutex);
    for (auto it = list.packs.rbegin(); it != list.packs.rend(); ++it)
        if (CKResource* found = (*it)->GetResource(path)) return found;
    return nullptr;
}
