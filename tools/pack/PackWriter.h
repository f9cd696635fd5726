#pragma once
// Builds resource packs: sub-files (zlib-compressed or raw) holding entries of every type,
// with nested lists for types 4 and 5. The output is deterministic: the same calls give
// the same bytes.
//
//   PackWriter pack;
//   pack.AddSubFile(true).AddEntry("/Sounds/Click", 2, bytes);
//   pack.AddSubFile(false).AddDouble("/Menu/Logo", colour, 0, mask, 0);
//   pack.Write("Main.pak");

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using PackBytes = std::vector<std::uint8_t>;

// The bytes of one entry or sub-resource: a plain run of bytes, or for type 4 (two parts)
// and type 5 (any number) the list of its parts, encoded with their headers.
struct PackPart {
    std::uint8_t type = 0;
    PackBytes bytes;
    std::vector<PackPart> parts;

    static PackPart Leaf(std::uint8_t type, PackBytes bytes);
    static PackPart Double(PackPart colour, PackPart mask);
    static PackPart Multi(std::vector<PackPart> parts);

    // The bytes as they are stored: the parts' headers and bytes for types 4 and 5 when
    // parts are given, else `bytes`. Throws std::length_error for a type-4 part of 16 MB
    // or more, which its 24-bit size cannot hold.
    PackBytes Encode() const;
};

struct PackEntry {
    std::string path;  // single-byte characters, no 0 byte
    PackPart part;
};

class SubFileBuilder {
  public:
    explicit SubFileBuilder(bool compressed, int level = 6)
        : compressed_(compressed), level_(level) {}

    SubFileBuilder& AddEntry(std::string path, std::uint8_t type, PackBytes bytes);
    SubFileBuilder& AddEntry(std::string path, PackPart part);
    SubFileBuilder& AddDouble(std::string path, PackBytes colourBytes, std::uint8_t colourType,
                              PackBytes maskBytes, std::uint8_t maskType);
    SubFileBuilder& AddMulti(std::string path, std::vector<PackPart> parts);

    bool IsCompressed() const { return compressed_; }
    const std::vector<PackEntry>& Entries() const { return entries_; }

    // The payload: header, entry table (ending with four unused bytes), data area.
    PackBytes BuildPayload() const;
    // The sub-file: its 17-byte header and the payload, compressed or not.
    PackBytes Build() const;

  private:
    bool compressed_;
    int level_;
    std::vector<PackEntry> entries_;
};

// The 17-byte header and payload of a sub-file from a ready payload; for tests that
// build damaged ones.
PackBytes WrapSubFile(const PackBytes& payload, bool compressed, int level = 6);

class PackWriter {
  public:
    // The builder stays valid until the writer is destroyed.
    SubFileBuilder& AddSubFile(bool compressed, int level = 6);
    // A sub-file given as finished bytes (damaged ones for tests, say).
    void AddSubFileBytes(PackBytes bytes);

    std::size_t SubFileCount() const { return subFiles_.size(); }
    PackBytes Bytes() const;
    // Writes to a temporary file beside `path` and renames it over, so a failure leaves
    // no half-written pack. False with a message in `error` on failure.
    bool Write(const std::filesystem::path& path, std::string* error = nullptr) const;

  private:
    struct SubFile {
        std::unique_ptr<SubFileBuilder> builder;
        PackBytes bytes;
    };
    std::vector<SubFile> subFiles_;
};

// Writes bytes to a file through a temporary file and a rename.
bool WriteFileAtomically(const std::filesystem::path& path, const PackBytes& bytes,
                         std::string* error = nullptr);
