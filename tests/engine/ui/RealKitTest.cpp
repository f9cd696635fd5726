// Components drawn by the real kit under SDL's dummy video driver, read back as pixels.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/kit/SdlKit.h"
#include "engine/ui/CKCButton.h"
#include "engine/ui/CKCFrame.h"
#include "engine/ui/CKCImage.h"
#include "engine/ui/CKCLabel.h"
#include "engine/ui/PointerDriver.h"
#include "engine/ui/UiFixture.h"

namespace {

// Most significant byte first, as PNG stores its integers: 16 goes out as 00 00 00 10.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(v >> shift));
}

// The length counts the data alone, but the checksum covers the four type letters as well, so both
// are joined in one body before crc32 runs over it. The type must have at least four characters.
void PutChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBigEndian(out, static_cast<std::uint32_t>(crc32(0, body.data(), body.size())));
}

// A w x h RGBA picture as PNG bytes; argb(x, y) gives each pixel.
std::vector<std::uint8_t> MakePng(int w, int h,
                                  const std::function<std::uint32_t(int, int)>& argb) {
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = argb(x, y);
            // The shifts pick red, green, blue and then alpha out of the ARGB word, the order PNG
            // wants for RGBA: 0xFF804020 becomes 80 40 20 FF.
            for (int shift : {16, 8, 0, 24})
                raw.push_back(std::uint8_t(p >> shift));
        }
    }
    // compressBound gives room for the worst case, and compress then overwrites packedSize with
    // the real length. The resize has to follow it, or the unused tail would end up in the IDAT
    // chunk.
    uLongf packedSize = compressBound(raw.size());
    std::vector<std::uint8_t> packed(packedSize);
    EXPECT_EQ(compress(packed.data(), &packedSize, raw.data(), raw.size()), Z_OK);
    packed.resize(packedSize);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(w));
    PutBigEndian(header, static_cast<std::uint32_t>(h));
    // Eight bits a channel, colour type 6 (RGBA), then the standard compression and filter methods
    // and no interlacing.
    for (std::uint8_t b : {8, 6, 0, 0, 0})
        header.push_back(b);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return png;
}

std::vector<std::uint8_t> Plain(int w, int h, std::uint32_t argb) {
    return MakePng(w, h, [argb](int, int) { return argb; });
}

class RealKitTest : public ::testing::Test {
  protected:
    // Size and window mode are set before the video starts. The scene opened here stays open
    // through the test body, so components can render straight into it. A failed ASSERT here keeps
    // the body from running.
    void SetUp() override {
        kit.System_SetStateInt(KitIntState::Width, 128);
        kit.System_SetStateInt(KitIntState::Height, 96);
        kit.System_SetStateBool(KitBoolState::Windowed, true);
        ASSERT_TRUE(kit.System_PreInitiate());
        ASSERT_TRUE(kit.System_CheckVideoMode());
        ASSERT_TRUE(kit.System_Initiate());
        SetKit(&kit);
        ASSERT_TRUE(kit.Gfx_BeginScene());
        kit.Gfx_Clear(0);
    }
    void TearDown() override {
        // Textures go while the kit is still installed and running; the global pointer is cleared
        // before the kit shuts down, so it does not lead to a stopped kit.
        CKTexture::UnloadAll();
        SetKit(nullptr);
        kit.System_Shutdown();
    }
    std::uint32_t Pixel(int x, int y) {
        // Quads still queued have to be drawn before the read, or the pixel would show the state
        // before them. The mask then drops alpha, so the expected colours are plain RGB.
        kit.Graphics().Flush();
        std::uint32_t pixel = 0;
        SDL_Rect rect{x, y, 1, 1};
        SDL_RenderReadPixels(kit.Renderer(), &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        return pixel & 0x00FFFFFF;
    }
    void Clear() { kit.Gfx_Clear(0); }
    static void ExpectColour(std::uint32_t actual, std::uint32_t expected, const char* what) {
        // Channels are compared one by one with room for blending and rounding: for 0x80, values
        // from 0x7D to 0x83 pass.
        for (int shift : {16, 8, 0}) {
            const int a = int((actual >> shift) & 0xFF), e = int((expected >> shift) & 0xFF);
            EXPECT_NEAR(a, e, 3) << what << std::hex << ": got " << actual << " want " << expected;
        }
    }

    SdlKit kit;
    LogCapture log;
};

}  // namespace

// Offsets add up: frame (20, 10) plus image (4, 4) puts the 16 x 16 picture on x 24 to 39 and y 14
// to 29, and the probes sit on its corners and just outside. White tinted red at alpha 128 over
// black gives 0x800000.
TEST_F(RealKitTest, FramedImageIsPlacedTintedFadedAndGreyed) {
    TestTexture white(Plain(16, 16, 0xFFFFFFFF));
    CKCImage image;
    image.InitializeWithTexture(white.get());
    image.SetPosition(4, 4);
    image.SetColor(KColor{255, 0, 0});
    CKCFrame frame;
    frame.SetRect(KRect(20, 10, 64, 64));
    frame.AddChild(&image);
    frame.SetAlpha(128);
    frame.Render();
    ExpectColour(Pixel(24, 14), 0x800000, "top-left of the image");
    ExpectColour(Pixel(39, 29), 0x800000, "bottom-right of the image");
    ExpectColour(Pixel(40, 30), 0x000000, "beyond it");
    ExpectColour(Pixel(23, 14), 0x000000, "before it");

    Clear();
    TestTexture red(Plain(16, 16, 0xFFFF0000));
    image.SetTexture(red.get());
    // Tint and alpha go back to neutral so that the grey conversion is the one effect left. Red's
    // 255 shared over three channels is 85, which is 0x55.
    image.SetColor(KColor{255, 255, 255});
    image.EnableGrayscale();
    frame.SetAlpha(255);
    frame.Render();
    ExpectColour(Pixel(30, 20), 0x555555, "grey of red");
}

TEST_F(RealKitTest, ButtonFadesFromItsNormalToItsHoverPicture) {
    TestTexture green(Plain(32, 16, 0xFF00FF00)), blue(Plain(32, 16, 0xFF0000FF));
    CKCButton button;
    button.SetRect(KRect(10, 10, 32, 16));
    button.Initialize();
    button.SetStateLook(ButtonNormal, green.get(), KColor{}, 255, 0, KColor{}, 0);
    button.SetStateLook(ButtonHover, blue.get(), KColor{}, 255, 0, KColor{}, 0);
    PointerDriver pointer;
    pointer.Add(&button);
    button.Render();
    ExpectColour(Pixel(20, 15), 0x00FF00, "normal");

    pointer.MoveTo(20, 15);
    // The highlight moves by 20 a frame, so 12 frames would reach 240 and the thirteenth reaches
    // the cap of 255. On the way back, six frames take 255 to 135.
    pointer.Tick(13);
    Clear();
    button.Render();
    ExpectColour(Pixel(20, 15), 0x0000FF, "hover after a full fade");

    pointer.MoveTo(100, 80);
    pointer.Tick(6);  // highlight 135: about half of each
    Clear();
    button.Render();
    const std::uint32_t mixed = Pixel(20, 15);
    // The mixed colour is checked loosely: both pictures must contribute clearly, whatever the
    // exact blend.
    EXPECT_GT((mixed >> 8) & 0xFF, 0x30u);
    EXPECT_GT(mixed & 0xFF, 0x30u);
}

TEST_F(RealKitTest, LabelDrawsItsGlyphsInItsColour) {
    // A page whose glyph 'I' is a solid 6 x 10 block.
    const auto page =
        MakePng(16, 16, [](int x, int y) { return x < 6 && y < 10 ? 0xFFFFFFFF : 0x00000000; });
    // Each glyph advances by 6 + 2 = 8 pixels. From x 44 the first block covers 44 to 49, the gap
    // 50 and 51, and the second block 52 to 57, all on rows 30 to 39; the probes below hit each of
    // these parts and the outside.
    TestFont font({{u'I', 0, 0, 6, 10}}, 2, page);
    CKCLabel label;
    label.InitializeAndSetup(font.get(), 1, 255, KColor{0, 255, 0}, AlignRight, u"II");
    label.SetPosition(20, 30);
    label.SetWidth(40);  // text 16 wide: it starts at x 44
    label.Render();
    ExpectColour(Pixel(46, 35), 0x00FF00, "first glyph");
    ExpectColour(Pixel(51, 35), 0x000000, "letter spacing");
    ExpectColour(Pixel(54, 35), 0x00FF00, "second glyph");
    ExpectColour(Pixel(43, 35), 0x000000, "before the text");
    ExpectColour(Pixel(46, 41), 0x000000, "below the glyph");
}
