// fondarel-fuzz-seeds pack|config FOLDER: writes a seed corpus for the pack reader or the
// Config.xml fuzz target, made with the pack writer, into FOLDER.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/pack/PackWriter.h"

namespace {

PackBytes Text(const std::string& s) {
    return PackBytes(s.begin(), s.end());
}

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
        PackWriter pack;
        pack.AddSubFile(false)
            .AddEntry("NoSlash", 1, Text("x"))
            .AddEntry("/A/B/C", 3, PackBytes(20, 1));
        pack.AddSubFile(true).AddEntry("/A/B/C", 3, Text("locale"));
        seeds.push_back(pack.Bytes());
    }
    {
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
        for (int i = 0; i < 110; ++i)
            sub.AddEntry("/F" + std::to_string(i % 5) + "/" + std::to_string(i), 2, {});
        seeds.push_back(pack.Bytes());
    }
    return seeds;
}

std::vector<std::string> ConfigSeeds() {
    return {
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

bool WriteSeed(const std::filesystem::path& file, const void* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::string(argv[1]) != "pack" && std::string(argv[1]) != "config")) {
        std::cerr << "usage: fondarel-fuzz-seeds pack|config FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[2];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    bool ok = true;
    int n = 0;
    if (std::string(argv[1]) == "pack") {
        for (const PackBytes& seed : PackSeeds())
            ok &= WriteSeed(folder / ("seed-" + std::to_string(n++) + ".pak"), seed.data(),
                            seed.size());
    } else {
        for (const std::string& seed : ConfigSeeds())
            ok &= WriteSeed(folder / ("seed-" + std::to_string(n++) + ".xml"), seed.data(),
                            seed.size());
    }
    if (!ok) std::cerr << "fondarel-fuzz-seeds: cannot write into " << folder << '\n';
    return ok ? 0 : 1;
}
