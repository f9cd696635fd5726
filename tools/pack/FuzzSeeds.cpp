// fondarel-fuzz-seeds pack|config|font|picture|dds FOLDER: writes a seed corpus for the pack
// reader, the Config.xml reader, the font reader, the picture-size reader or the DDS reader
// into FOLDER.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/dds/DdsWriter.h"
#include "tools/pack/PackWriter.h"

namespace {

// The characters alone, without a terminating zero.
PackBytes Text(const std::string& s) {
    return PackBytes(s.begin(), s.end());
}

// Each block below makes one pack: plain entries, a path in two sub-files, nested parts, and many
// entries. Passing true to AddSubFile asks for zlib compression, false for raw storage.
std::vector<PackBytes> PackSeeds() {
    std::vector<PackBytes> seeds;
    {
        PackWriter pack;
        pack.AddSubFile(true)
            .AddEntry("/Sounds/Click", 2, Text("RIFF"))
            .AddEntry("/Menu/Back", 0, Text("png"));
        seeds.push_back(pack.Bytes());
    }
    {
        // One path has no leading slash, and "/A/B/C" is in both sub-files with different data, so
        // a reader has to cope with both cases.
        PackWriter pack;
        pack.AddSubFile(false)
            .AddEntry("NoSlash", 1, Text("x"))
            .AddEntry("/A/B/C", 3, PackBytes(20, 1));
        pack.AddSubFile(true).AddEntry("/A/B/C", 3, Text("locale"));
        seeds.push_back(pack.Bytes());
    }
    {
        // Covers a double entry on its own, then a multi that holds a plain part, a double and a
        // further multi, so that the reader has to descend more than one level.
        PackWriter pack;
        pack.AddSubFile(true)
            .AddDouble("/Menu/Logo", PackBytes(12, 'c'), 0, PackBytes(5, 'm'), 1)
            .AddMulti("/Anim/Walk",
                      {PackPart::Leaf(1, Text("f0")),
                       PackPart::Double(PackPart::Leaf(0, Text("c")), PackPart::Leaf(0, Text("m"))),
                       PackPart::Multi({PackPart::Leaf(1, Text("deep"))})});
        seeds.push_back(pack.Bytes());
    }
    {
        // Enough entries for the folder index.
        PackWriter pack;
        SubFileBuilder& sub = pack.AddSubFile(false);
        // The remainder spreads the entries over five folders of 22 each, for instance "/F2/7".
        // Their data is empty, which keeps the seed small.
        for (int i = 0; i < 110; ++i)
            sub.AddEntry("/F" + std::to_string(i % 5) + "/" + std::to_string(i), 2, {});
        seeds.push_back(pack.Bytes());
    }
    return seeds;
}

// Elements nested 50,000 deep once overflowed the XML reader's stack.
std::string DeeplyNested() {
    // No element is closed, so the text also ends in the middle of the document.
    std::string xml = "<Game><Locale lang=\"en\">";
    for (int i = 0; i < 50000; ++i)
        xml += "<a>";
    return xml;
}

// One large well-formed configuration among damaged or odd ones: a one-letter and a missing lang,
// an unknown when, a negative idx.
std::vector<std::string> ConfigSeeds() {
    return {
        DeeplyNested(),
        R"(<?xml version="1.0" encoding="utf-8"?>
<Game>
  <DefaultLocale>en</DefaultLocale>
  <Resource file="Data\Main.pak"/>
  <Splash>
    <Logo resource="internal" id="/Splash/Logo" when="start"/>
    <Logo resource="external" id="Logos\Maker.png" when="end"/>
  </Splash>
  <Locale lang="en" name="English">
    <Header>Fondarel</Header>
    <Resource file="Data\En.pak"/>
    <Text id="MainMenu" idx="0">Play</Text>
    <Text id="MainMenu" idx="1">Options|and more</Text>
    <Text id="Shop">ª%d</Text>
  </Locale>
  <Locale lang="de" name="Deutsch"><Header>Fondarel</Header><Text id="MainMenu">Spielen</Text></Locale>
</Game>)",
        "<Game><Locale lang=\"d\"/><Locale/></Game>",
        // Cut UTF-8 sequences at the very end once made the XML reader read past the text.
        "<Game><Splash><Logo resource=\"I" + std::string(52, '\xD4') + "oLre" +
            std::string(7, '\xCD') + "source" + std::string(11, '\xCD'),
        "<Game><Splash><Logo resource=\"Internal\" when=\"later\"/></Splash><Locale "
        "lang=\"fr\"><Text idx=\"-7\"/></Locale></Game>",
    };
}

// Low byte first, whatever the host's byte order. PutU16 below keeps the same order.
void PutU32(PackBytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutU16(PackBytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// One glyph as FontResource writes it, field by field in this order, 16 bytes in all. The struct
// itself is never copied out, so its padding doesn't matter.
struct GlyphRecord {
    std::uint32_t code, page;
    std::uint16_t x, y, w, h;
};

// The count is passed apart from the records so that a seed can claim more or fewer than it holds.
PackBytes FontResource(std::uint32_t count, const std::vector<GlyphRecord>& records) {
    PackBytes out;
    PutU32(out, count);
    for (const GlyphRecord& r : records) {
        PutU32(out, r.code);
        PutU32(out, r.page);
        PutU16(out, r.x);
        PutU16(out, r.y);
        PutU16(out, r.w);
        PutU16(out, r.h);
    }
    return out;
}

// The font fuzz target finds pages 0 and 1, an undecodable page 2 and no page 3.
std::vector<PackBytes> FontSeeds() {
    // The records use pages 0 and 1 and include a code above ASCII and a line break.
    const std::vector<GlyphRecord> sound = {{'A', 0, 0, 0, 10, 12},
                                            {'B', 0, 10, 0, 12, 12},
                                            {0xAA, 1, 4, 0, 7, 7},
                                            {'\n', 1, 0, 0, 1, 1}};
    std::vector<PackBytes> seeds = {FontResource(4, sound)};
    // The count is right here, so the page numbers alone make this seed unusual.
    seeds.push_back(
        FontResource(3, {{'x', 2, 0, 0, 5, 5}, {'y', 3, 1, 1, 5, 5}, {'z', 9, 0, 0, 1, 1}}));
    // A count above the records, a code too large, a page far past the slots.
    seeds.push_back(FontResource(
        1000, {{0x10041, 0, 0, 0, 3, 3}, {'q', 0xFFFFFFFFu, 65535, 65535, 65535, 65535}}));
    // Records cut off in the middle of the second one.
    const PackBytes whole = FontResource(2, sound);
    // The count takes 4 bytes and a record 16, so the second record starts at byte 20. Cutting at
    // 28 keeps its code and page but none of its 16-bit fields.
    seeds.emplace_back(whole.begin(), whole.begin() + 28);
    return seeds;
}

// PNG and JPEG headers the size reader knows, and near misses.
std::vector<PackBytes> PictureSeeds() {
    // The signature, then an IHDR chunk of 13 data bytes with width 256 and height 64; the
    // checksum is left zero.
    const PackBytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0,
                           13,   'I', 'H', 'D', 'R',  0,    0,    1,    0, 0, 0,
                           0,    64,  8,   6,   0,    0,    0,    0,    0, 0, 0};
    PackBytes jpeg = {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x10};
    // The segment length 0x0010 counts its own two bytes, which leaves 14 to fill.
    jpeg.resize(jpeg.size() + 14, 'e');
    // Extra 0xFF bytes may stand before a marker, so the reader must skip them. The frame header
    // that follows gives height 0x01E0 = 480 and width 0x0280 = 640; the 9 bytes added next
    // complete its length of 17.
    jpeg.insert(jpeg.end(), {0xFF, 0xFF, 0xFF, 0xC2, 0x00, 0x11, 8, 0x01, 0xE0, 0x02, 0x80, 3});
    jpeg.resize(jpeg.size() + 9, 0);
    jpeg.insert(jpeg.end(), {0xFF, 0xD9});
    PackBytes zeroWidth = png;
    // Byte 18 holds the 1 of the width 256, so clearing it makes the width 0.
    zeroWidth[18] = 0;
    // The segment claims 65535 bytes, though just two follow its length.
    PackBytes longSegment = {0xFF, 0xD8, 0xFF, 0xE0, 0xFF, 0xFF, 0, 0};
    return {png, jpeg, zeroWidth, longSegment};
}

// A small DDS picture of every format the reader knows, one with mip levels, and one cut short.
std::vector<PackBytes> DdsSeeds() {
    std::vector<std::uint32_t> pixels;
    // Pixel 1 is 0x80081020. Blue and green wrap and carry upwards as i grows, but at i = 29 red
    // has reached only 0xE9, so alpha stays 0x80 throughout.
    for (int i = 0; i < 6 * 5; ++i)
        pixels.push_back(0x80000000u + std::uint32_t(i) * 0x00081020u);
    std::vector<PackBytes> seeds;
    // Neither 6 nor 5 is a multiple of four, so the compressed formats get edge blocks that are
    // partly empty.
    for (DdsFormat format :
         {DdsFormat::Dxt1, DdsFormat::Dxt3, DdsFormat::Dxt5, DdsFormat::A8R8G8B8,
          DdsFormat::X8R8G8B8, DdsFormat::R5G6B5, DdsFormat::A1R5G5B5, DdsFormat::A4R4G4B4})
        seeds.push_back(WriteDds(format, 6, 5, pixels));
    // The levels 4x4, 2x2 and 1x1 take one 16-byte block each, so the whole is 128 + 48 = 176
    // bytes. The cut at 140 below ends inside the first block.
    const PackBytes whole = WriteDds(DdsFormat::Dxt5, 4, 4, std::vector<std::uint32_t>(16, 1), 3);
    seeds.push_back(whole);
    seeds.emplace_back(whole.begin(), whole.begin() + 140);
    return seeds;
}

// A file that can't be opened leaves the stream failed and the write does nothing, so the result
// at the end covers opening as well.
bool WriteSeed(const std::filesystem::path& file, const void* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    // With a wrong number of arguments kind stays empty, matches no name and leads to the usage
    // text, so argv[1] and argv[2] are read only when present.
    const std::string kind = argc == 3 ? argv[1] : "";
    if (kind != "pack" && kind != "config" && kind != "font" && kind != "picture" &&
        kind != "dds") {
        std::cerr << "usage: fondarel-fuzz-seeds pack|config|font|picture|dds FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[2];
    std::error_code ec;
    // With an error code this call doesn't throw. A folder that couldn't be made shows up as
    // failed writes below.
    std::filesystem::create_directories(folder, ec);
    bool ok = true;
    int n = 0;
    if (kind == "pack" || kind == "font" || kind == "picture" || kind == "dds") {
        const std::vector<PackBytes> seeds = kind == "pack"      ? PackSeeds()
                                             : kind == "font"    ? FontSeeds()
                                             : kind == "picture" ? PictureSeeds()
                                                                 : DdsSeeds();
        // &= still calls WriteSeed after a failure, so one bad file doesn't stop the others, and n
        // gives each seed its own number.
        for (const PackBytes& seed : seeds)
            ok &= WriteSeed(folder / ("seed-" + std::to_string(n++) + ".bin"), seed.data(),
                            seed.size());
    } else {
        for (const std::string& seed : ConfigSeeds())
            ok &= WriteSeed(folder / ("seed-" + std::to_string(n++) + ".xml"), seed.data(),
                            seed.size());
    }
    if (!ok) std::cerr << "fondarel-fuzz-seeds: cannot write into " << folder << '\n';
    return ok ? 0 : 1;
}
