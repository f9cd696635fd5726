// startup_pick_picture PACK SUBFILE PATH OUT: writes the bytes of one picture of a pack to
// OUT, so that a window test can compare what it sees with what the game was given. PATH
// may end in "#N" for picture N of a list entry.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Text.h"
#include "engine/data/CKResourceFile.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: startup_pick_picture PACK SUBFILE PATH OUT\n");
        return 2;
    }
    std::string path = argv[3];
    long part = -1;
    if (const std::size_t mark = path.rfind('#'); mark != std::string::npos) {
        part = std::strtol(path.c_str() + mark + 1, nullptr, 10);
        path.resize(mark);
    }
    try {
        OpenResourceFile(WidenUtf8(argv[1]), std::atoi(argv[2]));
    } catch (const ResourceFileError&) {
        std::fprintf(stderr, "startup_pick_picture: can't read %s\n", argv[1]);
        return 1;
    }
    CKResource* resource = FindResource(WidenUtf8(path));
    if (resource != nullptr && part >= 0)
        resource = resource->GetSubResource(static_cast<std::size_t>(part));
    if (resource == nullptr) {
        std::fprintf(stderr, "startup_pick_picture: no %s in %s\n", argv[3], argv[1]);
        return 1;
    }
    std::vector<unsigned char> bytes(resource->GetSize());
    if (!resource->GetSource()->Read(bytes.data(), 0, resource->GetSize())) {
        std::fprintf(stderr, "startup_pick_picture: can't read the bytes of %s\n", argv[3]);
        return 1;
    }
    std::FILE* out = std::fopen(argv[4], "wb");
    const bool written =
        out != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (out != nullptr && std::fclose(out) != 0) return 1;
    CloseAllResourceFiles();
    return written ? 0 : 1;
}
