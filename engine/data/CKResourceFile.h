#pragma once
// Resource packs. A pack file holds several sub-files; an opened sub-file is a
// CKResourceFile holding the whole (inflated) payload in memory and listing its entries as
// CKResource objects. The open-archive list keeps every opened sub-file; FindResource looks
// a path up in all of them, the most recently opened first.
//
// A pack is outside input: every field is checked before use. A damaged sub-file is
// logged and stays empty; a damaged entry is logged and left out.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Text.h"
#include "engine/data/DataSource.h"

// Type byte of an entry; other values are kept as they are (sounds ignore the type).
enum ResourceType : std::uint8_t {
    ResourceTypeImage = 0,       // drawn without alpha (16-bit texture)
    ResourceTypeAlphaImage = 1,  // drawn with alpha (32-bit texture)
    ResourceTypeFont = 3,
    ResourceTypeDouble = 4,  // sub-resource 0 the colour image, 1 the mask image
    ResourceTypeMulti = 5,   // a list of sub-resources
};

// Raised when a pack file cannot be opened or read at all: "Can't read resource file".
// The program entry turns it into its start-up error. Threads that open packs must catch it.
class ResourceFileError : public std::runtime_error {
  public:
    explicit ResourceFileError(WString fileName);
    const WString& GetFileName() const { return fileName_; }

  private:
    WString fileName_;
};

class CKResourceFile;

class CKResource {
  public:
    // Builds the byte source over the owner's bytes at `offset` in its data area and, for
    // types 4 and 5, the sub-resources. The owner has checked the range already; a
    // sub-resource header that does not fit the entry is logged and gives no sub-resources.
    CKResource(WString path, std::uint8_t type, CKResourceFile* owner, std::int32_t index,
               std::uint32_t offset, std::uint32_t size);
    CKResource(const CKResource&) = delete;
    CKResource& operator=(const CKResource&) = delete;
    virtual ~CKResource();

    WString GetPath() const { return path_; }
    const WString& PathRef() const { return path_; }
    CKResourceFile* GetOwner() const { return owner_; }
    // Position in the table, or inside the parent for sub-resources.
    std::int32_t GetIndex() const { return index_; }
    // Offset from the pack's data area.
    std::uint32_t GetOffset() const { return offset_; }
    std::uint32_t GetSize() const { return size_; }
    ResourceType GetType() const { return type_; }
    // A view of the bytes, valid while the pack is open; it does not own them, so
    // GetPointer gives none: copy with Read or ReadNext.
    KDataSource* GetSource() { return &source_; }

    std::size_t GetSubResourceCount() const { return subResources_.size(); }
    CKResource* GetSubResource(std::size_t i) const;
    const std::vector<std::unique_ptr<CKResource>>& GetSubResources() const {
        return subResources_;
    }

    // The resource of the same pack whose index is this one's + delta, or none.
    CKResource* GetNeighbour(std::int32_t delta) const;

  private:
    void BuildDoubleParts();
    void BuildMultiParts();

    WString path_;
    CKResourceFile* owner_;
    std::int32_t index_;
    std::uint32_t offset_;
    std::uint32_t size_;
    KDataPointer source_;
    ResourceType type_;
    std::vector<std::unique_ptr<CKResource>> subResources_;
};

struct ResourceFolder {
    WString path;
    std::vector<CKResource*> resources;  // in table order
};

class CKResourceFile {
  public:
    CKResourceFile();
    CKResourceFile(const CKResourceFile&) = delete;
    CKResourceFile& operator=(const CKResourceFile&) = delete;
    virtual ~CKResourceFile();

    // Loads sub-file `subFileIndex` of the pack file at `path`. Throws ResourceFileError
    // when the file cannot be opened. Any damage inside is logged and leaves the pack
    // empty (false) or, for a damaged entry, without that entry.
    virtual bool Initialize(WStringView path, std::int32_t subFileIndex);
    virtual void Free();
    virtual CKResource* GetResourceByIndex(std::int32_t index) const;
    // Exact, case-sensitive match of the whole path.
    virtual CKResource* GetResource(WStringView path) const;
    // Every resource whose path begins with `prefix`, in table order.
    virtual std::vector<CKResource*> GetResources(WStringView prefix) const;
    // The bytes of a resource: payload + dataOffset + offset; none (logged) when the range
    // passes the data area.
    virtual std::uint8_t* GetDataPointer(std::uint32_t offset, std::uint32_t size) const;
    std::uint8_t* GetDataPointer(const CKResource& resource) const;
    virtual WString GetFileName() const { return fileName_; }
    virtual std::int32_t GetIndex() const { return subFileIndex_; }

    bool IsLoaded() const { return loaded_; }
    bool IsCompressed() const { return compressed_; }
    std::size_t GetResourceCount() const { return resources_.size(); }
    const std::vector<std::unique_ptr<CKResource>>& GetAllResources() const { return resources_; }
    const std::vector<ResourceFolder>& GetFolders() const { return folders_; }
    std::uint32_t GetDataLength() const { return dataLength_; }

  private:
    bool ReadSubFile(const std::string& fileName, std::int32_t subFileIndex);
    bool UnpackPayload();
    bool ReadEntries();
    void AddToFolder(CKResource* resource);

    std::vector<std::unique_ptr<CKResource>> resources_;
    std::vector<ResourceFolder> folders_;
    std::unordered_map<WString, std::size_t> folderIndex_;
    // Every path to its first resource: the scenes look pictures up one by one, and a folder
    // scan per lookup made binding a large folder quadratic. Views into the resources' own
    // paths, which live as long as the resources.
    std::unordered_map<WStringView, CKResource*> pathIndex_;
    std::unique_ptr<std::uint8_t[]> inflated_;
    std::unique_ptr<std::uint8_t[]> subFile_;
    std::uint32_t subFileSize_ = 0;
    std::uint8_t* payload_ = nullptr;
    std::uint32_t payloadSize_ = 0;
    std::uint32_t tableOffset_ = 0;
    std::uint32_t tableLength_ = 0;
    std::uint32_t dataOffset_ = 0;
    std::uint32_t dataLength_ = 0;
    bool loaded_ = false;
    WString fileName_;
    std::int32_t subFileIndex_ = 0;
    bool compressed_ = false;
};

// The folder of a path: everything before its last "/", or the whole path without one.
WStringView ResourceFolderOf(WStringView path);

// The open-archive list. Safe to use from the loading thread and the main thread at once.
// The same (path, index) opened twice gives the same pack. A pack whose sub-file is
// damaged is still listed, empty. Throws ResourceFileError when the file cannot be read.
CKResourceFile* OpenResourceFile(WStringView path, std::int32_t subFileIndex);
// Removes the pack from the list and destroys it; a pack not in the list is left alone.
void CloseResourceFile(CKResourceFile* pack);
void CloseAllResourceFiles();
// Looks the path up in every open pack, the last opened first.
CKResource* FindResource(WStringView path);
