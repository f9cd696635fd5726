// Feeds arbitrary bytes to the picture-size reader and to texture binding and drawing: the
// whole bytes, and their second half as a picture at an offset.

#include <cstdint>
#include <memory>

#include "engine/data/DataSource.h"
#include "engine/kit/FakeKit.h"
#include "engine/kit/ImageSize.h"
#include "engine/media/CKTexture.h"

namespace {

FakeKit& TheKit() {
    static FakeKit* kit = [] {
        auto* k = new FakeKit;
        SetKit(k);
        return k;
    }();
    return *kit;
}

void DrawOnce(CKTexture& texture) {
    TextureDrawParams params;
    params.width = texture.GetImageWidthF() * 2;
    params.height = texture.GetImageHeightF();
    params.hotX = 3;
    params.angle = 0.5f;
    params.sourceRect = KRect(1, 1, 2, 2);
    CKTexture::Draw(params, 128, &texture);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FakeKit& kit = TheKit();
    int width = 0, height = 0;
    if (ReadImageSize(data, size, &width, &height) && (width <= 0 || height <= 0)) __builtin_trap();

    // The texture reads through a byte source, as it does from a pack.
    auto bytes = std::make_unique<std::uint8_t[]>(size + 1);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = data[i];
    KDataPointer source(bytes.get(), static_cast<std::uint32_t>(size));
    const std::uint32_t half = static_cast<std::uint32_t>(size / 2);
    {
        CKTexture single;
        single.SetSource(&source, size > 0 ? data[0] % 2 : 0, 0, 0);
        DrawOnce(single);
        CKTexture fromOffset;
        fromOffset.SetSource(&source, 0, half, 0);
        DrawOnce(fromOffset);
        CKTexture::UnloadAll();
        DrawOnce(single);
    }
    kit.ClearRecords();
    return 0;
}
