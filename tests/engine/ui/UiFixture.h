#pragma once
// Shared pieces of the component tests: the fake kit installed for the test, textures of a
// given picture size made from a PNG header alone (the fake kit reads sizes, never decodes),
// a font in a pack written from code, and the pointer globals reset.

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/CKResourceFile.h"
#include "engine/data/DataSource.h"
#include "engine/input/MouseState.h"
#include "engine/kit/FakeKit.h"
#include "engine/media/CKFont.h"
#include "engine/media/CKTexture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PngHeader.h"
#include "tools/pack/PackWriter.h"

// A texture bound to its own bytes.
class TestTexture {
  public:
    explicit TestTexture(int width, int height) : TestTexture(PngHeader(width, height)) {}
    explicit TestTexture(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {
        source_.Open(bytes_.data(), static_cast<std::uint32_t>(bytes_.size()));
        texture_.SetSource(&source_, 1, 0, 0);
    }
    CKTexture* get() { return &texture_; }
    CKTexture* operator->() { return &texture_; }

  private:
    std::vector<std::uint8_t> bytes_;
    KDataPointer source_;
    CKTexture texture_;
};

struct TestGlyph {
    char16_t code;
    std::uint16_t x, y, w, h;
};

// A font of one page from a pack written into the test's folder; closed and deleted at the
// end. Glyphs advance by (w + spacing) x scale.
class TestFont {
  public:
    TestFont(const std::vector<TestGlyph>& glyphs, int spacing,
             const std::vector<std::uint8_t>& page = PngHeader(128, 128)) {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::current_path() /
                ("ui_font_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + ".pak");
        PackBytes records;
        auto put = [&records](std::uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i)
                records.push_back(std::uint8_t(v >> (8 * i)));
        };
        put(static_cast<std::uint32_t>(glyphs.size()), 4);
        for (const TestGlyph& g : glyphs) {
            put(g.code, 4);
            put(0, 4);
            put(g.x, 2);
            put(g.y, 2);
            put(g.w, 2);
            put(g.h, 2);
        }
        PackWriter writer;
        writer.AddSubFile(false)
            .AddEntry("/Fonts/Test", 3, records)
            .AddEntry("/Fonts/Test/00", 1, PackBytes(page.begin(), page.end()));
        std::string error;
        EXPECT_TRUE(writer.Write(path_, &error)) << error;
        pack_ = OpenResourceFile(WidenUtf8(path_.string()), 0);
        font_.Initialize(spacing);
        font_.LoadFromResourcePath(u"/Fonts/Test");
    }
    ~TestFont() {
        font_.FreePages();
        if (pack_ != nullptr) CloseResourceFile(pack_);
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    CKFont* get() { return &font_; }

  private:
    std::filesystem::path path_;
    CKResourceFile* pack_ = nullptr;
    CKFont font_;
};

class UiTest : public ::testing::Test {
  protected:
    UiTest() {
        SetKit(&kit);
        MouseX = 0;
        MouseY = 0;
        MouseButtons[0] = MouseButtons[1] = MouseButtons[2] = 0;
    }
    ~UiTest() override {
        CKTexture::UnloadAll();
        SetKit(nullptr);
    }

    // Left x of every quad drawn since the last call, and forgets them.
    std::vector<float> TakeQuadXs() {
        std::vector<float> xs;
        for (const KitQuad& q : kit.quads)
            xs.push_back(q.v[0].x);
        kit.ClearRecords();
        return xs;
    }
    static int AlphaOf(const KitQuad& quad) { return static_cast<int>(quad.v[0].colour >> 24); }

    FakeKit kit;
    LogCapture log;
};
