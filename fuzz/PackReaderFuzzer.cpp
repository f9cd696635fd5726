// Feeds arbitrary bytes to the pack reader as a pack file and walks whatever it lists.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/CKResourceFile.h"
#include "fuzz/MemoryFile.h"

namespace {

// Reads a resource from its first byte for its stated size, asks for four more bytes beyond that,
// then does the same for its children. The one buffer is resized for each resource and its
// contents are not kept.
void Walk(CKResource& resource, std::vector<std::uint8_t>& buffer) {
    KDataSource* source = resource.GetSource();
    buffer.resize(resource.GetSize());
    source->Seek(0, SeekFromStart);
    source->ReadNext(buffer.data(), resource.GetSize());
    source->ReadUInt32();
    for (const auto& sub : resource.GetSubResources())
        Walk(*sub, buffer);
}

// Made on the first call and never deleted, so each input rewrites the same file under the same
// path.
MemoryFile& Pack() {
    static MemoryFile* pack = new MemoryFile("fondarel-fuzz-pack");
    return *pack;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!Pack().Write(data, size)) return 0;
    const std::string& path = Pack().Path();

    // The first four bytes, low byte first, say how many pack indexes to open, and the loop stops
    // at four. Bytes 2, 0, 0, 0 open indexes 0 and 1; a count of 0 opens none.
    const std::uint32_t count = size >= 4 ? data[0] | data[1] << 8 | data[2] << 16 |
                                                static_cast<std::uint32_t>(data[3]) << 24
                                          : 1;
    std::vector<std::uint8_t> buffer;
    for (std::uint32_t k = 0; k < count && k < 4; ++k) {
        // A ResourceFileError ends only this index's round, and the loop goes on with the next.
        try {
            CKResourceFile pack;
            pack.Initialize(WidenLatin1(path), static_cast<std::int32_t>(k));
            for (const auto& resource : pack.GetAllResources()) {
                Walk(*resource, buffer);
                pack.GetResource(resource->PathRef());
                resource->GetNeighbour(1);
                pack.GetResources(ResourceFolderOf(resource->PathRef()));
            }
            pack.GetResourceByIndex(static_cast<std::int32_t>(size));
        } catch (const ResourceFileError&) {
        }
    }
    return 0;
}
