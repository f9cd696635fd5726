#pragma once
// A pack with every picture and sound the bottom panel asks for, written from code and
// opened as the engine opens packs, and a fake kit installed for the test. Pictures come
// from a maker, so the fake kit can get bare PNG headers and the real kit real pictures.

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/CKResourceFile.h"
#include "engine/kit/FakeKit.h"
#include "engine/media/CKTexture.h"
#include "tests/support/PngHeader.h"
#include "tools/pack/PackWriter.h"

// Sizes of the panel's pictures in the fixture.
constexpr int FixtureClockSize = 60;
constexpr int FixtureCoinsSize = 40;
constexpr int FixtureBorderWidth = 42;
constexpr int FixtureBackWidth = 242;
constexpr int FixtureMarkSize = 58;

// Colours (ARGB) of the fixture's pictures, so a read-back frame tells them apart.
constexpr std::uint32_t FixturePanelBack = 0xFF202080;
constexpr std::uint32_t FixtureCoins = 0xFFFFC000;
constexpr std::uint32_t FixtureClockFull = 0xFF00FF00;  // picture 00
constexpr std::uint32_t FixtureClockOther = 0xFFFF0000;

using SolidPictureMaker = std::function<PackBytes(int width, int height, std::uint32_t argb)>;

// A picture header of the given size; the colour is for makers that draw real pictures.
inline PackBytes HeaderOnlyPicture(int width, int height, std::uint32_t) {
    return PngHeader(width, height);
}

inline void AddPanelResources(SubFileBuilder& sub, const SolidPictureMaker& picture) {
    sub.AddEntry("/BottomPanel/Back", ResourceTypeImage, picture(1024, 68, FixturePanelBack));
    for (const char* name : {"BtnDsbl", "BtnNorm", "BtnOver", "BtnDown"}) {
        sub.AddEntry(std::string("/BottomPanel/") + name, ResourceTypeAlphaImage,
                     picture(202, 45, 0xFF806040));
    }
    sub.AddEntry("/BottomPanel/Coins", ResourceTypeAlphaImage,
                 picture(FixtureCoinsSize, FixtureCoinsSize, FixtureCoins));
    for (int i = 0; i <= 60; ++i) {
        char name[48];
        std::snprintf(name, sizeof name, "/BottomPanel/Clock/%02d_c", i);
        sub.AddEntry(name, ResourceTypeImage,
                     picture(FixtureClockSize, FixtureClockSize,
                             i == 0 ? FixtureClockFull : FixtureClockOther));
    }
    sub.AddEntry("/BottomPanel/Clock/mask", ResourceTypeImage,
                 picture(FixtureClockSize, FixtureClockSize, 0xFFFFFFFF));
    for (const char* list : {"/BottomPanel/Progress/Cup", "/BottomPanel/Progress/Star"}) {
        std::vector<PackPart> marks;
        for (int i = 0; i < 14; ++i) {
            marks.push_back(PackPart::Leaf(ResourceTypeAlphaImage,
                                           picture(FixtureMarkSize, FixtureMarkSize, 0xFFFFFF00)));
        }
        sub.AddMulti(list, marks);
    }
    sub.AddEntry("/BottomPanel/Progress/Back", ResourceTypeAlphaImage,
                 picture(FixtureBackWidth, 42, 0xFF404040));
    sub.AddEntry("/BottomPanel/Progress/Progress", ResourceTypeAlphaImage,
                 picture(238, 38, 0xFF00C0FF));
    sub.AddEntry("/BottomPanel/Progress/Border", ResourceTypeAlphaImage,
                 picture(FixtureBorderWidth, 42, 0xFFC0C0C0));
    // Sounds of different lengths, so the fake kit's streams tell them apart.
    sub.AddEntry("/Sounds/Game/StarReached", 2, PackBytes(100, 1));
    sub.AddEntry("/Sounds/Game/CupReached", 2, PackBytes(200, 2));
    sub.AddEntry("/Sounds/Common/Click", 2, PackBytes(300, 3));
}

// Writes one sub-file pack into the test's working folder and opens it; closed and deleted
// at the end.
class PanelPack {
  public:
    explicit PanelPack(const SolidPictureMaker& picture) {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::current_path() / ("panel_fixture_" + std::to_string(getpid()) +
                                                   "_" + std::to_string(counter++) + ".pak");
        PackWriter writer;
        AddPanelResources(writer.AddSubFile(false), picture);
        std::string error;
        EXPECT_TRUE(writer.Write(path_, &error)) << error;
        pack_ = OpenResourceFile(WidenUtf8(path_.string()), 0);
    }
    ~PanelPack() {
        CloseResourceFile(pack_);
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    PanelPack(const PanelPack&) = delete;
    PanelPack& operator=(const PanelPack&) = delete;

  private:
    std::filesystem::path path_;
    CKResourceFile* pack_ = nullptr;
};

// Collects every logged text with its level while it lives.
class PanelLog {
  public:
    PanelLog() {
        old_ = SetLogSink([this](int level, const WString& text) {
            entries.push_back({level, text});
        });
    }
    ~PanelLog() { SetLogSink(old_); }
    PanelLog(const PanelLog&) = delete;
    PanelLog& operator=(const PanelLog&) = delete;

    int Count(int level, WStringView text) const {
        int n = 0;
        for (const auto& [l, t] : entries)
            n += l == level && t == text;
        return n;
    }
    struct Entry {
        int level;
        WString text;
    };
    std::vector<Entry> entries;

  private:
    LogSink old_;
};
