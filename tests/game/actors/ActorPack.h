/*
 * The Add functions each put one family of entries into a SubFileBuilder and ask a PictureMakerFn
 * for the bytes, so paths, sizes and frame counts stay the same whatever kind of picture is made.
 * ActorPackEnvironment takes a filler that calls them, runs it at program start, writes the result
 * to disk and opens it. It has to be registered before the tests run, and its pack must stay open
 * until they are over. The size constants are shared, so a test can work out positions from the
 * same numbers the pack was built with.
 */
#pragma once
// One pack with the pictures the kitchen objects of these tests ask for, in the sizes the
// game's content has, written from code and kept open for the whole test program: the
// shared dish pictures bind to it once and stay bound. Pictures come from a maker, so the
// fake kit can get bare PNG headers and the real kit real pictures.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/data/CKResourceFile.h"
#include "tests/support/PngHeader.h"
#include "tools/pack/PackWriter.h"

// Sizes of the dish pictures.
constexpr int FixtureLayerWidth = 76, FixtureLayerHeight = 50;
constexpr int FixtureOverlayWidth = 60, FixtureOverlayHeight = 30;
constexpr int FixtureInHandSize = 36;
constexpr int FixtureOnGlassSize = 30;
constexpr int FixtureGlassWidth = 32, FixtureGlassHeight = 75;
constexpr int FixtureSparkleSize = 120;
constexpr int FixtureRainbowWidth = 110, FixtureRainbowHeight = 90;
constexpr int FixtureTipWidth = 32, FixtureTipHeight = 46;

using PictureMakerFn = std::function<PackBytes(int width, int height, std::uint32_t argb)>;

// The colour is dropped because a bare header has no pixels; this maker suits a kit that reads
// sizes and never decodes.
inline PackBytes HeaderOnly(int width, int height, std::uint32_t) {
    return PngHeader(width, height);
}

// Stores count frames under one path as a single multi-part entry. The picture maker is called
// once per frame, so each part owns its bytes, and all frames look alike.
inline void AddList(SubFileBuilder& sub, const std::string& path, int count, int width, int height,
                    const PictureMakerFn& picture, std::uint32_t argb) {
    std::vector<PackPart> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(PackPart::Leaf(ResourceTypeAlphaImage, picture(width, height, argb)));
    sub.AddMulti(path, std::move(frames));
}

inline void AddDishResources(SubFileBuilder& sub, const PictureMakerFn& picture) {
    // Three forms with five layers each give 15 layer pictures, plus one overlay per form. The
    // names become parts of the lookup path, so a changed letter makes a different entry and the
    // old path is no longer found.
    for (const char* form : {"Circle", "Star", "Wave"}) {
        for (const char* layer :
             {"StillEmpty", "StillChoco", "StillJam", "StillMilk", "StillFired"}) {
            sub.AddEntry(std::string("/Objects/") + form + "/" + layer, ResourceTypeAlphaImage,
                         picture(FixtureLayerWidth, FixtureLayerHeight, 0xFF804020));
        }
        sub.AddEntry(std::string("/Objects/Addition/OnCake/") + form, ResourceTypeAlphaImage,
                     picture(FixtureOverlayWidth, FixtureOverlayHeight, 0xFFF0E0A0));
    }
    for (const char* kind : {"CherryRed", "CherryDark", "Cherry", "Lemon", "Seasame", "Strawberry",
                             "Nut", "Parasol"}) {
        sub.AddEntry(std::string("/Objects/Addition/InHand/") + kind, ResourceTypeAlphaImage,
                     picture(FixtureInHandSize, FixtureInHandSize, 0xFFE02020));
    }
    // The same three additions are stored once per liquid, nine entries in all, because the liquid
    // is part of the path.
    for (const char* liquid : {"Water", "Cola", "Champ"}) {
        for (const char* kind : {"Parasol", "Cherry", "Lemon"}) {
            sub.AddEntry(std::string("/Objects/") + liquid + "/Additions/" + kind,
                         ResourceTypeAlphaImage,
                         picture(FixtureOnGlassSize, FixtureOnGlassSize, 0xFFE0E020));
        }
    }
    for (const char* glass : {"Glass", "WateredGlass", "ColedGlass", "ChampedGlass"}) {
        sub.AddEntry(std::string("/Objects/") + glass, ResourceTypeAlphaImage,
                     picture(FixtureGlassWidth, FixtureGlassHeight, 0xFFA0C0FF));
    }
    AddList(sub, "/Objects/Spell/Sparkling", 17, FixtureSparkleSize, FixtureSparkleSize, picture,
            0xFFFFFFFF);
    AddList(sub, "/Objects/Spell/Rainbow", 25, FixtureRainbowWidth, FixtureRainbowHeight, picture,
            0xFFFF00FF);
}

// Least significant byte first, the opposite of the order inside a PNG: the glyph count 95 goes
// out as 5F 00 00 00.
inline void PutU32(PackBytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}

inline void PutU16(PackBytes& b, std::uint16_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}

// A font of the printable ASCII units whose every glyph is the same 10 x 20 block, so a
// text's width is 10 pixels a unit at scale 1.
constexpr int FixtureGlyphWidth = 10;
// The font entry is a count followed by 16 bytes per glyph: the code and a zero as 32-bit values,
// then x, y, width and height as 16-bit ones. For units 32 to 126 that is 4 + 95 * 16 = 1524
// bytes. The page goes into an entry of its own, below the font's path.
inline void AddBlockFont(SubFileBuilder& sub, const PictureMakerFn& picture) {
    PackBytes b;
    PutU32(b, 127 - 32);
    for (std::uint32_t unit = 32; unit < 127; ++unit) {
        PutU32(b, unit);
        PutU32(b, 0);
        // Each glyph points at the same corner of the page, so a 16 x 20 page is large enough for
        // the whole font.
        for (std::uint16_t v : {0, 0, FixtureGlyphWidth, 20})
            PutU16(b, v);
    }
    sub.AddEntry("/Fonts/Test", ResourceTypeFont, b);
    sub.AddEntry("/Fonts/Test/00", ResourceTypeAlphaImage, picture(16, 20, 0xFFFFFFFF));
}

inline void AddTipResources(SubFileBuilder& sub, const PictureMakerFn& picture) {
    for (const char* piece : {"TipLeft", "TipCenter", "TipRight"}) {
        sub.AddEntry(std::string("/Tutorial/") + piece, ResourceTypeAlphaImage,
                     picture(FixtureTipWidth, FixtureTipHeight, 0xFFFFFFFF));
    }
}

constexpr int FixtureHandWidth = 100, FixtureHandHeight = 120;
constexpr int FixtureTrailSize = 16;
constexpr int FixtureRuneWidth = 58, FixtureRuneHeight = 70;

inline void AddCursorResources(SubFileBuilder& sub, const PictureMakerFn& picture) {
    sub.AddEntry("/Cursor/Still/Still", ResourceTypeAlphaImage,
                 picture(FixtureHandWidth, FixtureHandHeight, 0xFFF0C8A0));
    // Frame counts per list, either 7 or 13. A test that steps through a cursor animation depends
    // on them, so change them together with what it expects.
    const std::pair<const char*, int> lists[] = {
        {"StillToTake", 7}, {"TakeWait", 13},     {"TakeToStill", 7},  {"StillToPush", 7},
        {"PushWait", 13},   {"PushDoPush", 13},   {"PushToStill", 7},  {"StillToSpell", 13},
        {"SpellWait", 13},  {"SpellDoSpell", 13}, {"SpellToStill", 13}};
    for (const auto& [name, frames] : lists) {
        AddList(sub, std::string("/Cursor/") + name, frames, FixtureHandWidth, FixtureHandHeight,
                picture, 0xFFF0C8A0);
    }
    for (int i = 0; i < 20; ++i) {
        char name[32];
        // Two digits with a leading zero, from "/Cursor/Effect/00" to "/Cursor/Effect/19". The
        // longest name takes 17 characters and its end mark, well within the buffer.
        std::snprintf(name, sizeof name, "/Cursor/Effect/%02d", i);
        sub.AddEntry(name, ResourceTypeAlphaImage,
                     picture(FixtureTrailSize, FixtureTrailSize, 0xFFFFFF80));
    }
    for (const char* rune : {"/Rune/0", "/Rune/1", "/Rune/2"}) {
        sub.AddEntry(rune, ResourceTypeAlphaImage,
                     picture(FixtureRuneWidth, FixtureRuneHeight, 0xFF60A0FF));
    }
    // 120 bytes of filler, not audio: the entry exists and has a length, but there is nothing in
    // it to decode.
    sub.AddEntry("/Sounds/Game/SpellRainbow", 2, PackBytes(120, 7));
}

inline void AddDecorationResources(SubFileBuilder& sub, const PictureMakerFn& picture) {
    sub.AddEntry("/Location/Objects/AromaLamp/Lamp", ResourceTypeAlphaImage,
                 picture(66, 181, 0xFFC08040));
    // The list helper takes the frame count first and then width and height: 38 frames of 40 x 60
    // here.
    AddList(sub, "/Location/Objects/AromaLamp/Fire", 38, 40, 60, picture, 0xFFFF8000);
    AddList(sub, "/Location/Objects/Bird", 45, 187, 181, picture, 0xFFFFE000);
    AddList(sub, "/Location/Objects/Logo", 21, 501, 153, picture, 0xFFFF40C0);
}

// Writes the pack into the working folder when the program starts and opens it; closes and
// deletes it when the program ends.
class ActorPackEnvironment : public ::testing::Environment {
  public:
    using Filler = std::function<void(SubFileBuilder&)>;
    // The filler is kept and not run until SetUp, so anything it captures by reference must still
    // exist then.
    explicit ActorPackEnvironment(Filler fill) : fill_(std::move(fill)) {}

    void SetUp() override {
        // The process id in the name keeps two test programs running in the same folder from
        // overwriting each other's pack.
        path_ = std::filesystem::current_path() /
                ("actors_fixture_" + std::to_string(getpid()) + ".pak");
        PackWriter writer;
        // The filler works on the sub file inside the writer and must be finished before Write
        // puts it on disk.
        fill_(writer.AddSubFile(false));
        std::string error;
        ASSERT_TRUE(writer.Write(path_, &error)) << error;
        pack_ = OpenResourceFile(WidenUtf8(path_.string()), 0);
        // A fatal failure in an environment's SetUp keeps the tests from running, so a missing
        // pack shows up once here and not as a failed lookup in each test.
        ASSERT_NE(pack_, nullptr);
    }
    void TearDown() override {
        // The file is closed before it is removed. The error_code form of remove does not throw,
        // so a failed deletion does not break the end of the program.
        CloseResourceFile(pack_);
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }

  private:
    Filler fill_;
    std::filesystem::path path_;
    CKResourceFile* pack_ = nullptr;
};
