/*
 * Serialises packs from the inside out: parts are encoded into entries, entries into a sub-file
 * payload, payloads into wrapped sub-files, and those into one file behind an offset table.
 * Builders only collect data; the layout is computed afresh whenever bytes are asked for, so
 * entries can be added until then. At each level sizes must be known before offsets can be
 * written, which is why tables and data grow in separate buffers and are joined last. Encoding
 * problems travel as exceptions up to PackWriter::Write, which turns them into a message.
 */
#include "tools/pack/PackWriter.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace {

// Writes little-endian, so 0x01020304 becomes 04 03 02 01. The parameter is 64 bits wide so that
// an oversized size or offset is caught here instead of being cut off by the call.
void PutU32(PackBytes& out, std::uint64_t value) {
    if (value > UINT32_MAX) throw std::length_error("pack field does not fit 32 bits");
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void Append(PackBytes& out, const PackBytes& bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

}  // namespace

PackPart PackPart::Leaf(std::uint8_t type, PackBytes bytes) {
    return PackPart{type, std::move(bytes), {}};
}

PackPart PackPart::Double(PackPart colour, PackPart mask) {
    PackPart part{4, {}, {}};
    part.parts.push_back(std::move(colour));
    part.parts.push_back(std::move(mask));
    return part;
}

PackPart PackPart::Multi(std::vector<PackPart> parts) {
    return PackPart{5, {}, std::move(parts)};
}

PackBytes PackPart::Encode() const {
    // A type-4 part without exactly two parts falls through to its plain bytes.
    if (type == 4 && parts.size() == 2) {
        const PackBytes first = parts[0].Encode(), second = parts[1].Encode();
        if (first.size() > 0xFFFFFF || second.size() > 0xFFFFFF)
            throw std::length_error("a part of a double resource must stay below 16 MB");
        PackBytes out;
        // Type and size share one field, the type in the top 8 bits: type 2 with 5 bytes gives
        // 0x02000005. Sizes above 24 bits would spill into the type, hence the check before.
        PutU32(out, static_cast<std::uint32_t>(parts[0].type) << 24 | first.size());
        PutU32(out, static_cast<std::uint32_t>(parts[1].type) << 24 | second.size());
        Append(out, first);
        Append(out, second);
        return out;
    }
    // Plain bytes on a type-5 part count as an already encoded list and are returned as they are.
    // With neither parts nor bytes it still gets a count of 0, four bytes long.
    if (type == 5 && (!parts.empty() || bytes.empty())) {
        PackBytes records, data;
        PutU32(records, parts.size());
        for (const PackPart& part : parts) {
            const PackBytes encoded = part.Encode();
            // Offsets count from the start of the data area, not of the list. Parts of 3 and 5
            // bytes get offsets 0 and 3, behind 4 + 2 * 9 = 22 bytes of records.
            PutU32(records, data.size());
            PutU32(records, encoded.size());
            records.push_back(part.type);
            Append(data, encoded);
        }
        Append(records, data);
        return records;
    }
    return bytes;
}

// ---------------------------------------------------------------------------

SubFileBuilder& SubFileBuilder::AddEntry(std::string path, std::uint8_t type, PackBytes bytes) {
    return AddEntry(std::move(path), PackPart::Leaf(type, std::move(bytes)));
}

// The other methods that add entries end up here, so this one path check covers them all. The
// table stores a path up to a closing 0, and a 0 inside would end it early and shift the records
// after it.
SubFileBuilder& SubFileBuilder::AddEntry(std::string path, PackPart part) {
    if (path.find('\0') != std::string::npos)
        throw std::invalid_argument("a resource path cannot hold a 0 byte");
    entries_.push_back(PackEntry{std::move(path), std::move(part)});
    return *this;
}

SubFileBuilder& SubFileBuilder::AddDouble(std::string path, PackBytes colourBytes,
                                          std::uint8_t colourType, PackBytes maskBytes,
                                          std::uint8_t maskType) {
    return AddEntry(std::move(path),
                    PackPart::Double(PackPart::Leaf(colourType, std::move(colourBytes)),
                                     PackPart::Leaf(maskType, std::move(maskBytes))));
}

SubFileBuilder& SubFileBuilder::AddMulti(std::string path, std::vector<PackPart> parts) {
    return AddEntry(std::move(path), PackPart::Multi(std::move(parts)));
}

PackBytes SubFileBuilder::BuildPayload() const {
    PackBytes table, data;
    for (const PackEntry& entry : entries_) {
        const PackBytes bytes = entry.part.Encode();
        PutU32(table, data.size());
        PutU32(table, bytes.size());
        table.push_back(entry.part.type);
        table.insert(table.end(), entry.path.begin(), entry.path.end());
        table.push_back(0);
        Append(data, bytes);
    }
    // The reader stops four bytes before the end of the table.
    PutU32(table, 0);

    // The header is four 32-bit fields: table offset, table size, data offset, data size. One
    // entry "/a" with 3 bytes makes a table of 9 + 3 + 4 = 16 bytes, so the data starts at 32 and
    // the payload is 35 bytes long.
    constexpr std::uint64_t kHeaderSize = 16;
    PackBytes payload;
    PutU32(payload, kHeaderSize);
    PutU32(payload, table.size());
    PutU32(payload, kHeaderSize + table.size());
    PutU32(payload, data.size());
    Append(payload, table);
    Append(payload, data);
    return payload;
}

PackBytes SubFileBuilder::Build() const {
    return WrapSubFile(BuildPayload(), compressed_, level_);
}

PackBytes WrapSubFile(const PackBytes& payload, bool compressed, int level) {
    constexpr std::uint64_t kHeaderSize = 17;
    PackBytes stored;
    if (compressed) {
        // The buffer starts at zlib's worst-case size; compress2 then sets length to the bytes
        // really used, and the resize below drops the rest.
        uLongf length = compressBound(payload.size());
        stored.resize(length);
        if (compress2(stored.data(), &length, payload.data(), payload.size(), level) != Z_OK)
            throw std::runtime_error("zlib could not compress a sub-file");
        stored.resize(length);
    } else {
        stored = payload;
    }
    PackBytes out;
    // Both totals include this header, the two sizes after them do not. A payload of 100 bytes
    // compressed to 40 gives 57, 117, 100, 40 and the flag 0; a raw one has equal pairs and the
    // flag 1.
    PutU32(out, kHeaderSize + stored.size());
    PutU32(out, kHeaderSize + payload.size());
    PutU32(out, payload.size());
    PutU32(out, stored.size());
    out.push_back(compressed ? 0 : 1);
    Append(out, stored);
    return out;
}

// ---------------------------------------------------------------------------

SubFileBuilder& PackWriter::AddSubFile(bool compressed, int level) {
    // The builder lives on the heap, so the returned reference survives when the vector grows and
    // moves its elements.
    subFiles_.push_back(SubFile{std::make_unique<SubFileBuilder>(compressed, level), {}});
    return *subFiles_.back().builder;
}

void PackWriter::AddSubFileBytes(PackBytes bytes) {
    subFiles_.push_back(SubFile{nullptr, std::move(bytes)});
}

PackBytes PackWriter::Bytes() const {
    std::vector<PackBytes> built;
    built.reserve(subFiles_.size());
    // A null builder marks a sub-file that was given as finished bytes, which go in unchecked and
    // unwrapped.
    for (const SubFile& subFile : subFiles_)
        built.push_back(subFile.builder ? subFile.builder->Build() : subFile.bytes);

    PackBytes out;
    PutU32(out, built.size());
    // Offsets count from the start of the file, past the count and the table. Two sub-files of 10
    // and 20 bytes start at 20 and 30, in a file of 50 bytes.
    std::uint64_t offset = 4 + 8 * built.size();
    for (const PackBytes& bytes : built) {
        PutU32(out, offset);
        PutU32(out, bytes.size());
        offset += bytes.size();
    }
    for (const PackBytes& bytes : built)
        Append(out, bytes);
    return out;
}

bool PackWriter::Write(const std::filesystem::path& path, std::string* error) const {
    PackBytes bytes;
    try {
        // Everything is encoded before the disk is touched, so an encoding error leaves an
        // existing pack as it was.
        bytes = Bytes();
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    return WriteFileAtomically(path, bytes, error);
}

bool WriteFileAtomically(const std::filesystem::path& path, const PackBytes& bytes,
                         std::string* error) {
    std::filesystem::path temporary = path;
    // Main.pak is written as Main.pak.part in the same folder, which keeps the rename within one
    // directory. A leftover file of that name is overwritten.
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a late write error such as a full disk shows up in the
        // check below.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            if (error) *error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::error_code ignored;
        // Cleanup uses its own error code, so ec still holds the rename's failure for the message.
        std::filesystem::remove(temporary, ignored);
        if (error) *error = "cannot replace " + path.string() + ": " + ec.message();
        return false;
    }
    return true;
}
