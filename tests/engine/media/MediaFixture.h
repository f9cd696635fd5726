#pragma once
// Shared pieces of the media tests: a fake kit installed for the test, a captured log, and
// packs written from code and opened as the engine opens them.

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/CKResourceFile.h"
#include "engine/kit/FakeKit.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PngHeader.h"
#include "tools/pack/PackWriter.h"

struct GlyphRecord {
    std::uint32_t code, page;
    std::uint16_t x, y, w, h;
};

inline void PutU32(PackBytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}

inline void PutU16(PackBytes& b, std::uint16_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}

// A font resource; `declared` overrides the record count written in front.
inline PackBytes FontBytes(const std::vector<GlyphRecord>& glyphs, long declared = -1) {
    PackBytes b;
    PutU32(b, declared < 0 ? std::uint32_t(glyphs.size()) : std::uint32_t(declared));
    for (const GlyphRecord& g : glyphs) {
        PutU32(b, g.code);
        PutU32(b, g.page);
        PutU16(b, g.x);
        PutU16(b, g.y);
        PutU16(b, g.w);
        PutU16(b, g.h);
    }
    return b;
}

// Writes one sub-file pack into the test's working folder and opens it; closed and deleted
// at the end.
class OpenedPack {
  public:
    explicit OpenedPack(const SubFileBuilder& source) {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::current_path() / ("media_fixture_" + std::to_string(getpid()) +
                                                   "_" + std::to_string(counter++) + ".pak");
        PackWriter writer;
        SubFileBuilder& sub = writer.AddSubFile(source.IsCompressed());
        for (const PackEntry& e : source.Entries())
            sub.AddEntry(e.path, e.part);
        std::string error;
        EXPECT_TRUE(writer.Write(path_, &error)) << error;
        pack_ = OpenResourceFile(WidenUtf8(path_.string()), 0);
    }
    ~OpenedPack() { Close(); }
    void Close() {
        if (pack_ != nullptr) CloseResourceFile(pack_);
        pack_ = nullptr;
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    CKResourceFile* Get() const { return pack_; }

  private:
    std::filesystem::path path_;
    CKResourceFile* pack_ = nullptr;
};

// A fake kit installed as the engine's kit for the length of a test.
class FakeKitTest : public ::testing::Test {
  protected:
    FakeKitTest() { SetKit(&kit); }
    ~FakeKitTest() override { SetKit(nullptr); }
    FakeKit kit;
    LogCapture log;
};
