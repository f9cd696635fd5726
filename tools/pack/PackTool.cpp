/*
 * Runs the pack tool's two commands, picked by the argument count and the first word. Building
 * reads the whole description into memory, lets the parser fill a PackWriter and then writes the
 * result, stopping at the first failure. Listing checks the sub-file count itself, then opens the
 * sub-files one by one through the engine's reader and prints each resource tree. Output goes to
 * the streams passed in, with listings on one and errors on the other.
 */
#include "tools/pack/PackTool.h"

#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/data/CKResourceFile.h"
#include "tools/pack/PackDescription.h"

namespace {

// The sub-file number is handed down unchanged, while the index, type, size and path come from
// each nested resource. An entry at depth 0 has no indent and its parts get two blanks.
void ListResource(const CKResource& resource, std::int32_t subFile, int depth, std::ostream& out) {
    out << std::string(2 * depth, ' ') << subFile << '\t' << resource.GetIndex() << '\t'
        << static_cast<int>(resource.GetType()) << '\t' << resource.GetSize() << '\t'
        << ToUtf8(resource.PathRef()) << '\n';
    for (const auto& sub : resource.GetSubResources())
        ListResource(*sub, subFile, depth + 1, out);
}

int Build(const std::string& descriptionPath, const std::string& outPath, std::ostream& err) {
    std::ifstream in(descriptionPath, std::ios::binary);
    if (!in) {
        err << "fondarel-pack: cannot read " << descriptionPath << '\n';
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PackWriter pack;
    PackDescriptionError error;
    // file: names resolve against the description's own folder, so the result does not depend on
    // where the tool is started.
    const std::filesystem::path base = std::filesystem::path(descriptionPath).parent_path();
    if (!ReadPackDescription(text, base, pack, error)) {
        err << descriptionPath << ':' << error.line << ": " << error.message << '\n';
        return 1;
    }
    std::string writeError;
    if (!pack.Write(outPath, &writeError)) {
        err << "fondarel-pack: " << writeError << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

bool ListPack(const std::string& path, std::ostream& out, std::ostream& err) {
    std::ifstream in(path, std::ios::binary);
    std::uint8_t count[4] = {};
    if (!in.read(reinterpret_cast<char*>(count), 4)) {
        err << "fondarel-pack: cannot read the sub-file count of " << path << '\n';
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::uint64_t fileSize = static_cast<std::uint64_t>(in.tellg());
    // The count is little-endian. The top byte is widened before its shift because as a promoted
    // int it could reach the sign bit.
    const std::uint32_t n =
        count[0] | count[1] << 8 | count[2] << 16 | static_cast<std::uint32_t>(count[3]) << 24;
    // Each table record takes 8 bytes after the 4-byte count, so a 20-byte file has room for 2.
    // The subtraction cannot wrap, since 4 bytes were already read.
    const std::uint64_t fitting = (fileSize - 4) / 8;
    bool sound = true;
    if (n > fitting) {
        err << "fondarel-pack: " << path << " names " << n << " sub-files, its table holds "
            << fitting << '\n';
        sound = false;
    }
    // Capping the loop at what fits keeps a wild count from causing billions of attempts.
    const std::uint32_t listed = static_cast<std::uint32_t>(std::min<std::uint64_t>(n, fitting));

    // Whatever the reader logs is damage it found.
    const LogSink previous = SetLogSink([&err, &sound](int, const WString& text) {
        err << ToUtf8(text) << '\n';
        sound = false;
    });
    for (std::uint32_t k = 0; k < listed; ++k) {
        CKResourceFile file;
        try {
            if (!file.Initialize(WidenUtf8(path), static_cast<std::int32_t>(k))) {
                err << "fondarel-pack: sub-file " << k << " is damaged\n";
                sound = false;
            }
        } catch (const ResourceFileError& e) {
            err << "fondarel-pack: " << e.what() << ' ' << path << '\n';
            sound = false;
            // Leaves the loop instead of returning, so the previous log sink is still put back
            // below.
            break;
        }
        for (const auto& resource : file.GetAllResources())
            ListResource(*resource, static_cast<std::int32_t>(k), 0, out);
    }
    // The temporary sink refers to locals of this call, so it must be replaced before they go
    // away.
    SetLogSink(previous);
    return sound;
}

int RunPackTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kPackToolHelp;
        return 0;
    }
    if (args.size() == 3 && args[0] == "build") return Build(args[1], args[2], err);
    if (args.size() == 2 && args[0] == "list") return ListPack(args[1], out, err) ? 0 : 1;
    err << kPackToolHelp;
    return 2;
}
