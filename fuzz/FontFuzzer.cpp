// Feeds arbitrary bytes to the font reader as a font resource, with page pictures beside it
// in the pack (one of them undecodable, one missing), then measures and draws every
// character the bytes name. A glyph must never be drawn without its page texture.

#include <cstdint>
#include <string>

#include "engine/data/CKResourceFile.h"
#include "engine/kit/FakeKit.h"
#include "engine/media/CKFont.h"
#include "fuzz/MemoryFile.h"
#include "tools/pack/PackWriter.h"

namespace {

PackBytes PngHeader(std::uint32_t width, std::uint32_t height) {
    PackBytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            b.push_back(static_cast<std::uint8_t>(v >> shift));
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

MemoryFile& Pack() {
    static MemoryFile* pack = new MemoryFile("fondarel-fuzz-font");
    return *pack;
}

FakeKit& TheKit() {
    static FakeKit* kit = [] {
        auto* k = new FakeKit;
        SetKit(k);
        return k;
    }();
    return *kit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FakeKit& kit = TheKit();
    PackWriter pack;
    pack.AddSubFile(false)
        .AddEntry("/F", 3, PackBytes(data, data + size))
        .AddEntry("/F/00", 1, PngHeader(64, 64))
        .AddEntry("/F/01", 1, PngHeader(300, 7))
        .AddEntry("/F/02", 1, PackBytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
    const PackBytes bytes = pack.Bytes();
    if (!Pack().Write(bytes.data(), bytes.size())) return 0;

    // Every unit the records name, then a few the font may lack.
    WString text;
    for (std::size_t at = 4; at + 4 <= size && text.size() < 512; at += 16)
        text.push_back(static_cast<char16_t>(data[at] | data[at + 1] << 8));
    text += u"A\n\u00AA\uFFFF";

    CKResourceFile* file = OpenResourceFile(WidenUtf8(Pack().Path()), 0);
    {
        static CKFont* font = new CKFont;
        font->Initialize(1);
        font->LoadFromResourcePath(u"/F");
        font->GetStringWidth(text, 1.5f);
        kit.ClearRecords();
        font->DrawString(text, 2.0f, 10.0f, 20.0f, 200, KColor{1, 2, 3});
        font->DrawString(text, 0.5f, -3.0f, 0.0f, 255, KColor{});
        for (const KitQuad& quad : kit.quads)
            if (quad.texture == 0 || !kit.TextureExists(quad.texture)) __builtin_trap();
        font->FreePages();
        kit.ClearRecords();
    }
    CloseResourceFile(file);
    return 0;
}
