// The SDL kit under the dummy video driver: quads drawn and read back, texture loading,
// batching and input from SDL events.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "KitTestMedia.h"
#include "engine/kit/SdlDds.h"
#include "engine/kit/SdlKit.h"
#include "support/LogCapture.h"
#include "tools/dds/DdsWriter.h"

namespace {

constexpr int kWidth = 128, kHeight = 96;

KitQuad Rect(float x, float y, float w, float h, KitTexture texture = 0,
             std::uint32_t colour = 0xFFFFFFFF) {
    KitQuad q;
    q.texture = texture;
    const float xs[4] = {x, x + w, x + w, x}, ys[4] = {y, y, y + h, y + h};
    const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i)
        q.v[i] = {xs[i], ys[i], 0.5f, colour, us[i], vs[i]};
    return q;
}

class SdlKitTest : public ::testing::Test {
  protected:
    explicit SdlKitTest(int width = kWidth, int height = kHeight)
        : width_(width), height_(height) {}
    void SetUp() override {
        kit.System_SetStateInt(KitIntState::Width, width_);
        kit.System_SetStateInt(KitIntState::Height, height_);
        kit.System_SetStateBool(KitBoolState::Windowed, true);
        ASSERT_TRUE(kit.System_PreInitiate());
        ASSERT_TRUE(kit.System_CheckVideoMode());
        ASSERT_TRUE(kit.System_Initiate());
        ASSERT_TRUE(kit.Gfx_BeginScene());
        kit.Gfx_Clear(0);
    }
    void TearDown() override { kit.System_Shutdown(); }

    std::uint32_t Pixel(int x, int y) {
        kit.Graphics().Flush();
        std::uint32_t pixel = 0;
        SDL_Rect rect{x, y, 1, 1};
        SDL_RenderReadPixels(kit.Renderer(), &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        return pixel & 0x00FFFFFF;
    }

    KitTexture Load(const Bytes& bytes, bool bits32 = true, bool grey = false) {
        return kit.Texture_LoadFromMemory(bytes.data(), bytes.size(), bits32, grey, false);
    }

    int width_, height_;
    SdlKit kit;
};

// Channel-wise closeness, for blending that rounds either way.
void ExpectColour(std::uint32_t actual, std::uint32_t expected, const char* what) {
    for (int shift : {16, 8, 0}) {
        int a = int((actual >> shift) & 0xFF), e = int((expected >> shift) & 0xFF);
        EXPECT_NEAR(a, e, 2) << what << std::hex << ": got " << actual << " want " << expected;
    }
}

// How far two pictures of the same size differ: the largest difference of a colour channel,
// and how many channels differ by more than 2 (the rounding of a blend).
struct PictureDifference {
    int worst = 0;
    int differing = 0;
};

PictureDifference Difference(const std::vector<std::uint32_t>& a,
                             const std::vector<std::uint32_t>& b) {
    PictureDifference d;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (int shift : {16, 8, 0}) {
            const int c = std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF));
            d.worst = std::max(d.worst, c);
            if (c > 2) ++d.differing;
        }
    return d;
}
TEST_F(SdlKitTest, DrawsTexturedTintedAndRotatedQuads) {
    // Left half red, right half blue.
    KitTexture halves =
        Load(MakePng(8, 8, [](int x, int) { return x < 4 ? 0xFFFF0000 : 0xFF0000FF; }));
    ASSERT_NE(halves, 0u);
    EXPECT_EQ(kit.Texture_GetWidth(halves), 8);
    EXPECT_EQ(kit.Texture_GetHeight(halves), 8);
    kit.Gfx_RenderQuad(Rect(8, 8, 32, 32, halves));
    ExpectColour(Pixel(14, 24), 0xFF0000, "left half");
    ExpectColour(Pixel(34, 24), 0x0000FF, "right half");
    ExpectColour(Pixel(50, 24), 0x000000, "outside");

    // White picture tinted green, and half transparent over black.
    KitTexture white = Load(MakePng(4, 4, [](int, int) { return 0xFFFFFFFF; }));
    kit.Gfx_RenderQuad(Rect(48, 8, 16, 16, white, 0xFF00FF00));
    kit.Gfx_RenderQuad(Rect(72, 8, 16, 16, white, 0x80FFFFFF));
    ExpectColour(Pixel(56, 16), 0x00FF00, "tinted");
    ExpectColour(Pixel(80, 16), 0x808080, "half transparent");

    // A square turned 45 degrees about (100, 60): a diamond of half-diagonal 14.
    KitQuad diamond = Rect(0, 0, 0, 0, 0, 0xFFFFFF00);
    for (int i = 0; i < 4; ++i) {
        double angle = i * M_PI / 2;
        diamond.v[i].x = float(100 + 14 * std::cos(angle));
        diamond.v[i].y = float(60 + 14 * std::sin(angle));
    }
    kit.Gfx_RenderQuad(diamond);
    ExpectColour(Pixel(100, 60), 0xFFFF00, "diamond centre");
    ExpectColour(Pixel(100, 48), 0xFFFF00, "diamond top tip");
    ExpectColour(Pixel(90, 50), 0x000000, "corner of its box");
    kit.Gfx_EndScene();
}

// The screen of the game at its usual size, where the dummy driver's desktop is as large.
class SdlKitFullSizeTest : public SdlKitTest {
  protected:
    SdlKitFullSizeTest() : SdlKitTest(1024, 768) {}

    // The whole screen, 0xRRGGBB row after row.
    std::vector<std::uint32_t> Screen() {
        kit.Graphics().Flush();
        std::vector<std::uint32_t> pixels(std::size_t(width_) * std::size_t(height_));
        SDL_RenderReadPixels(kit.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             width_ * 4);
        for (std::uint32_t& p : pixels)
            p &= 0x00FFFFFF;
        return pixels;
    }
};

// A picture a little larger than the screen turned by a thousandth of a radian, as the
// start-up splash draws its logo. The software renderer (the dummy driver's) once read far
// outside the texture for it and crashed at the first such frame.
TEST_F(SdlKitFullSizeTest, ALargeTurnedPictureIsDrawnWholeByTheSoftwareRenderer) {
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(kit.Renderer(), &info), 0);
    ASSERT_NE(info.flags & SDL_RENDERER_SOFTWARE, 0u) << "the dummy driver renders in software";

    constexpr int kW = 1048, kH = 1140;
    KitTexture halfWhite = Load(MakePng(kW, kH, [](int, int) { return 0x80FFFFFF; }));
    KitTexture quarters = Load(MakePng(kW, kH, [](int x, int y) -> std::uint32_t {
        if (y < kH / 2) return x < kW / 2 ? 0xFFFF0000 : 0xFF00FF00;
        return x < kW / 2 ? 0xFF0000FF : 0xFFFFFFFF;
    }));
    KitTexture white = Load(MakePng(kW, kH, [](int, int) { return 0xFFFFFFFF; }));
    ASSERT_NE(halfWhite, 0u);
    ASSERT_NE(quarters, 0u);
    ASSERT_NE(white, 0u);
    auto turned = [](KitTexture texture, std::uint32_t first = 0xFFFFFFFF,
                     std::uint32_t side = 0xFFFFFFFF, std::uint32_t opposite = 0xFFFFFFFF) {
        KitQuad q = Rect(0, 0, 0, 0, texture);
        const float xs[4] = {-30.4298f, 1017.57f, 1016.43f, -31.5698f};
        const float ys[4] = {-150.524f, -149.476f, 990.524f, 989.476f};
        const std::uint32_t colours[4] = {first, side, opposite, side};
        for (int i = 0; i < 4; ++i) {
            q.v[i].x = xs[i];
            q.v[i].y = ys[i];
            q.v[i].colour = colours[i];
        }
        return q;
    };

    // Half transparent over black: every pixel inside is grey once. A seam drawn twice or
    // left out between the parts it is drawn in would be lighter or black.
    kit.Gfx_RenderQuad(turned(halfWhite));
    std::vector<std::uint32_t> screen = Screen();
    int wrong = 0, firstX = -1, firstY = -1;
    std::uint32_t firstWrong = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < 1010; ++x) {
            std::uint32_t p = screen[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
            bool grey = true;
            for (int shift : {16, 8, 0})
                grey = grey && std::abs(int((p >> shift) & 0xFF) - 0x80) <= 2;
            if (!grey && wrong++ == 0) firstX = x, firstY = y, firstWrong = p;
        }
    EXPECT_EQ(wrong, 0) << "first at " << firstX << "," << firstY << ": " << std::hex << firstWrong;

    // Each quarter of the picture lands where it belongs, and the corners' colours shade
    // the picture along the diagonal from the first corner to the opposite one.
    const struct {
        KitQuad quad;
        int x, y;
        std::uint32_t expected;
        const char* what;
    } cases[] = {
        {turned(quarters), 232, 135, 0xFF0000, "top left quarter"},
        {turned(quarters), 756, 135, 0x00FF00, "top right quarter"},
        {turned(quarters), 232, 705, 0x0000FF, "bottom left quarter"},
        {turned(quarters), 756, 705, 0xFFFFFF, "bottom right quarter"},
        {turned(white, 0xFFFF0000, 0xFF000000, 0xFF0000FF), 232, 135, 0xBF0040, "a quarter way"},
        {turned(white, 0xFFFF0000, 0xFF000000, 0xFF0000FF), 493, 420, 0x800080, "half way"},
        {turned(white, 0xFFFF0000, 0xFF000000, 0xFF0000FF), 755, 705, 0x4000BF,
         "three quarters of the way"},
    };
    for (const auto& c : cases) {
        kit.Gfx_Clear(0);
        kit.Gfx_RenderQuad(c.quad);
        ExpectColour(Pixel(c.x, c.y), c.expected, c.what);
    }
    kit.Gfx_EndScene();
}

TEST_F(SdlKitTest, RunsOfOneTextureAndBlendAreOneGeometryCall) {
    KitTexture a = Load(MakePng(4, 4, [](int, int) { return 0xFFFFFFFF; }));
    KitTexture b = Load(MakePng(4, 4, [](int, int) { return 0xFF000000; }));
    kit.Graphics().ResetGeometryCalls();
    for (int i = 0; i < 50; ++i)
        kit.Gfx_RenderQuad(Rect(float(i), 0, 4, 4, a));
    kit.Graphics().Flush();
    EXPECT_EQ(kit.Graphics().GeometryCalls(), 1);

    kit.Graphics().ResetGeometryCalls();
    kit.Gfx_RenderQuad(Rect(0, 0, 4, 4, a));
    kit.Gfx_RenderQuad(Rect(0, 0, 4, 4, b));
    kit.Gfx_RenderQuad(Rect(0, 0, 4, 4, b));
    kit.Gfx_RenderQuad(Rect(0, 0, 4, 4));  // colours alone
    KitQuad added = Rect(0, 0, 4, 4);
    added.blend = KitBlendAlphaAdd;
    kit.Gfx_RenderQuad(added);
    kit.Gfx_EndScene();
    EXPECT_EQ(kit.Graphics().GeometryCalls(), 4);
}

TEST_F(SdlKitTest, SixteenBitLoadsDropAlphaAndGreyscaleAverages) {
    Bytes translucent = MakePng(4, 4, [](int, int) { return 0x40123456; });
    KitTexture reduced = Load(translucent, false);
    kit.Gfx_RenderQuad(Rect(0, 0, 16, 16, reduced));
    ExpectColour(Pixel(8, 8), 0x103452, "16-bit: opaque and banded");

    KitTexture grey = Load(MakePng(4, 4, [](int, int) { return 0xFF306090; }), true, true);
    kit.Gfx_RenderQuad(Rect(20, 0, 16, 16, grey));
    ExpectColour(Pixel(28, 8), 0x606060, "32-bit greyscale");

    KitTexture jpeg = Load(MakeJpeg(16, 8, [](int, int) { return 0xFF808080; }), false);
    ASSERT_NE(jpeg, 0u);
    EXPECT_EQ(kit.Texture_GetWidth(jpeg), 16);
    kit.Gfx_RenderQuad(Rect(40, 0, 16, 16, jpeg));
    ExpectColour(Pixel(48, 8), 0x848484, "jpeg in 16 bits");
}

TEST_F(SdlKitTest, MaskGivesAlphaFromBlueAndASmallerMaskLeavesTheRestClear) {
    kit.Gfx_Clear(0xFF00FF00);
    Bytes colour = MakePng(8, 8, [](int, int) { return 0xFFFF0000; });
    Bytes mask = MakePng(4, 8, [](int x, int) { return x < 2 ? 0xFF000000 : 0xFF0000FF; });
    KitTexture masked = kit.Texture_LoadWithMaskFromMemory(colour.data(), colour.size(),
                                                           mask.data(), mask.size(), false, false);
    ASSERT_NE(masked, 0u);
    EXPECT_EQ(kit.Texture_GetWidth(masked), 8);
    kit.Gfx_RenderQuad(Rect(0, 0, 32, 32, masked));
    ExpectColour(Pixel(3, 16), 0x00FF00, "mask blue 0");
    ExpectColour(Pixel(12, 16), 0xFF0000, "mask blue 255");
    ExpectColour(Pixel(24, 16), 0x00FF00, "beyond the mask");

    // In greyscale the mask is averaged too: pure blue gives alpha 85 of 255.
    kit.Gfx_Clear(0xFF000000);
    Bytes white = MakePng(4, 4, [](int, int) { return 0xFFFFFFFF; });
    Bytes blueMask = MakePng(4, 4, [](int, int) { return 0xFF0000FF; });
    KitTexture grey = kit.Texture_LoadWithMaskFromMemory(
        white.data(), white.size(), blueMask.data(), blueMask.size(), true, false);
    kit.Gfx_RenderQuad(Rect(0, 0, 16, 16, grey));
    ExpectColour(Pixel(8, 8), 0x555555, "alpha from the averaged blue");
}

Bytes Dds(DdsFormat format, int w, int h, std::uint32_t argb) {
    const DdsBytes bytes =
        WriteDds(format, w, h, std::vector<std::uint32_t>(std::size_t(w) * std::size_t(h), argb));
    return Bytes(bytes.begin(), bytes.end());
}

TEST_F(SdlKitTest, DdsPicturesLoadInTheirOwnFormat) {
    kit.Gfx_Clear(0xFF00FF00);
    // A translucent DXT5 picture asked for in 16 bits keeps its alpha: half red over green.
    KitTexture dxt = Load(Dds(DdsFormat::Dxt5, 8, 8, 0x80FF0000), false);
    ASSERT_NE(dxt, 0u);
    EXPECT_EQ(kit.Texture_GetWidth(dxt), 8);
    EXPECT_EQ(kit.Texture_GetHeight(dxt), 8);
    kit.Gfx_RenderQuad(Rect(0, 0, 16, 16, dxt));
    ExpectColour(Pixel(8, 8), 0x807F00, "DXT5 alpha kept");

    // An R5G6B5 picture asked for in 32 bits is a 16-bit one; its greyscale is that of
    // R5G6B5: 0xFF, 0x00, 0x08 average to 0x57, narrowed to 5 and 6 bits and widened again.
    KitTexture reduced = Load(Dds(DdsFormat::R5G6B5, 4, 4, 0xFFFF0008), true, true);
    ASSERT_NE(reduced, 0u);
    kit.Gfx_RenderQuad(Rect(20, 0, 16, 16, reduced));
    ExpectColour(Pixel(28, 8), 0x525552, "R5G6B5 greyscale");

    // A pair of DDS pictures: the mask's blue is the alpha.
    Bytes colour = Dds(DdsFormat::A8R8G8B8, 4, 4, 0xFFFF0000);
    Bytes mask = Dds(DdsFormat::Dxt1, 4, 4, 0xFF000000);
    KitTexture hidden = kit.Texture_LoadWithMaskFromMemory(colour.data(), colour.size(),
                                                           mask.data(), mask.size(), false, false);
    ASSERT_NE(hidden, 0u);
    kit.Gfx_RenderQuad(Rect(40, 0, 16, 16, hidden));
    ExpectColour(Pixel(48, 8), 0x00FF00, "mask blue 0 over the clear colour");

    // A DDS picture cut short is refused by its reader; nothing else decodes it.
    LogCapture log;
    Bytes cut = Dds(DdsFormat::Dxt3, 8, 8, 0xFFFFFFFF);
    cut.pop_back();
    EXPECT_EQ(Load(cut), 0u);
    EXPECT_EQ(log.Count(u"DDS picture refused: first level cut short"), 1);
    EXPECT_EQ(log.Count(u"Can't create texture"), 1);

    // A renderer's own bound is kept as well as the picture bound.
    Bytes wide = Dds(DdsFormat::A8R8G8B8, 8, 4, 0xFFFFFFFF);
    EXPECT_EQ(DecodeDdsSurface(wide.data(), wide.size(), 4, 4), nullptr);
    EXPECT_EQ(log.Count(u"DDS picture refused: 8x4 is larger than 4x4"), 1);
}

TEST_F(SdlKitTest, UndecodableBytesGiveNoTextureAndNothingIsDrawn) {
    Bytes dds = {'D', 'D', 'S', ' ', 124, 0, 0, 0, 7, 0, 0, 0};
    Bytes png = MakePng(4, 4, [](int, int) { return 0xFFFFFFFF; });
    Bytes cut(png.begin(), png.begin() + long(png.size() / 2));
    EXPECT_EQ(Load(dds), 0u);
    EXPECT_EQ(Load(cut), 0u);
    EXPECT_EQ(kit.Texture_LoadWithMaskFromMemory(png.data(), png.size(), cut.data(), cut.size(),
                                                 false, false),
              0u);
    EXPECT_EQ(kit.Texture_GetWidth(0), 0);

    KitTexture freed = Load(png);
    kit.Texture_Free(freed);
    kit.Gfx_RenderQuad(Rect(0, 0, 16, 16, freed));
    ExpectColour(Pixel(8, 8), 0x000000, "a freed texture is not drawn");
}

// A picture's header is its promise of memory: one wider or higher than the renderer takes
// (and than 8192) is refused before its pixels are decoded.
TEST_F(SdlKitTest, PicturesLargerThanTheBoundAreRefusedBeforeDecoding) {
    const auto white = [](int, int) { return 0xFFFFFFFFu; };
    for (const Bytes& wide : {MakePng(16000, 1, white), MakePng(1, kMaxPictureSide + 1, white),
                              MakeJpeg(kMaxPictureSide + 8, 8, white)}) {
        EXPECT_EQ(Load(wide), 0u);
        EXPECT_EQ(DecodePicture(wide.data(), wide.size(), true), nullptr);
    }
    const Bytes most = MakePng(kMaxPictureSide, 1, white);
    SDL_Surface* taken = DecodePicture(most.data(), most.size(), true);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->w, kMaxPictureSide);
    SDL_FreeSurface(taken);
    // A renderer's own smaller bound holds too.
    const Bytes picture = MakePng(64, 4, white);
    EXPECT_EQ(DecodePicture(picture.data(), picture.size(), true, 32, 32), nullptr);
    EXPECT_EQ(DecodePicture(picture.data(), picture.size(), true, 64, 3), nullptr);
    taken = DecodePicture(picture.data(), picture.size(), false, 64, 4);
    ASSERT_NE(taken, nullptr);
    SDL_FreeSurface(taken);
}

// What the picture libraries say of damaged bytes goes to the game's log, never straight to
// standard error, however often such a picture is met.
TEST_F(SdlKitTest, DamagedPicturesSayNothingOnStandardError) {
    Bytes png = MakePng(16, 16, [](int x, int y) { return 0xFF000000u | std::uint32_t(x * y); });
    Bytes flipped = png;
    flipped[flipped.size() / 2] ^= 0x5A;  // inside the pixel data: its check sum fails
    const Bytes cut(png.begin(), png.begin() + long(png.size() - 16));
    Bytes jpeg = MakeJpeg(16, 16, [](int, int) { return 0xFF808080u; });
    const Bytes cutJpeg(jpeg.begin(), jpeg.begin() + long(jpeg.size() / 2));
    ::testing::internal::CaptureStderr();
    for (const Bytes* bytes : std::initializer_list<const Bytes*>{&flipped, &cut, &cutJpeg}) {
        SDL_Surface* surface = DecodePicture(bytes->data(), bytes->size(), true);
        SDL_FreeSurface(surface);
        EXPECT_EQ(Load(*bytes), 0u);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(SdlKitTest, AReleasedPictureComesBackForTheSameBytesLoadedTheSameWay) {
    Bytes red = MakePng(8, 8, [](int, int) { return 0xFFFF0000; });
    Bytes blue = MakePng(8, 8, [](int, int) { return 0xFF0000FF; });
    SdlGraphics& g = kit.Graphics();
    KitTexture first = Load(red);
    kit.Gfx_RenderQuad(Rect(0, 0, 16, 16, first));
    ExpectColour(Pixel(8, 8), 0xFF0000, "first picture");
    SDL_Texture* native = g.NativeTexture(first);
    // Freed while its quads wait to be drawn: they are drawn with it first.
    kit.Gfx_RenderQuad(Rect(16, 0, 16, 16, first));
    kit.Texture_Free(first);
    EXPECT_EQ(g.ReleasedCount(), 1);
    ExpectColour(Pixel(24, 8), 0xFF0000, "drawn before its release");

    // Other bytes of the same size, and the same bytes loaded another way, are decoded.
    KitTexture second = Load(blue);
    KitTexture grey = Load(red, true, true);
    EXPECT_EQ(g.ReleasedCount(), 1);
    kit.Gfx_RenderQuad(Rect(32, 0, 16, 16, second, 0x80FFFFFF));
    kit.Gfx_RenderQuad(Rect(48, 0, 16, 16, grey));
    ExpectColour(Pixel(40, 8), 0x000080, "the new picture, blended");
    ExpectColour(Pixel(56, 8), 0x555555, "the grey one");
    // The same bytes the same way: the picture kept, at once, under a new handle; freed
    // twice over (two loads of one picture) it is kept once.
    KitTexture again = Load(red);
    EXPECT_NE(again, first);
    EXPECT_EQ(g.ReleasedCount(), 0);
    EXPECT_EQ(g.NativeTexture(again), native);
    KitTexture twin = kit.Texture_TakeReleased(red.data(), red.size(), nullptr, 0, true, false);
    EXPECT_EQ(twin, 0u) << "taken already";
    twin = Load(red);
    kit.Gfx_RenderQuad(Rect(64, 0, 16, 16, again, 0xFF00FFFF));
    ExpectColour(Pixel(72, 8), 0x000000, "drawn as a new texture would be: tinted by its quad");
    kit.Texture_Free(again);
    kit.Texture_Free(twin);
    EXPECT_EQ(g.ReleasedCount(), 1);
    EXPECT_EQ(g.ReleasedBytes(), 8u * 8 * 4);
    EXPECT_NE(kit.Texture_TakeReleased(red.data(), red.size(), nullptr, 0, true, false), 0u);
    ExpectColour(Pixel(8, 8), 0xFF0000, "what was drawn stays");
}

// Past the budget, released pictures that never came back go before those that did: a run
// of pictures released once (an opening animation) does not push out what a scene comes back
// to, and the budget holds.
TEST_F(SdlKitTest, ReleasedPicturesThatCameBackOutlastThoseReleasedOnce) {
    Bytes shared = MakePng(64, 64, [](int, int) { return 0xFF00FF00; });
    Bytes once = MakePng(64, 64, [](int, int) { return 0xFFFF0000; });
    SdlGraphics& g = kit.Graphics();
    kit.Texture_Free(Load(shared));
    const KitTexture back =
        kit.Texture_TakeReleased(shared.data(), shared.size(), nullptr, 0, true, false);
    ASSERT_NE(back, 0u);
    kit.Texture_Free(back);
    kit.Texture_Free(Load(once));
    // Twenty pictures of 4 MB, each released once: 80 MB through a 64 MB budget.
    for (std::uint32_t i = 0; i < 20; ++i) {
        Bytes big = MakePng(1024, 1024, [i](int x, int y) {
            return x == 0 && y == 0 ? 0xFF000000u | i : 0xFF202020u;
        });
        kit.Texture_Free(Load(big));
        EXPECT_LE(g.ReleasedBytes(), std::size_t(64) << 20);
    }
    EXPECT_NE(kit.Texture_TakeReleased(shared.data(), shared.size(), nullptr, 0, true, false), 0u)
        << "the picture that came back is kept";
    EXPECT_EQ(kit.Texture_TakeReleased(once.data(), once.size(), nullptr, 0, true, false), 0u)
        << "the oldest released once went first";
}

TEST_F(SdlKitTest, TexturesDecodedOnAnotherThreadDrawOnTheMainThread) {
    Bytes png = MakePng(4, 4, [](int, int) { return 0xFF00FFFF; });
    KitTexture texture = 0;
    std::thread loader([&] { texture = Load(png); });
    loader.join();
    ASSERT_NE(texture, 0u);
    kit.Gfx_RenderQuad(Rect(0, 0, 16, 16, texture));
    ExpectColour(Pixel(8, 8), 0x00FFFF, "drawn");
    std::thread freer([&] { kit.Texture_Free(texture); });
    freer.join();
    kit.Gfx_EndScene();
    EXPECT_TRUE(kit.Gfx_BeginScene());  // the texture freed off-thread is destroyed here
}

void Push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

SDL_Event Key(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

TEST_F(SdlKitTest, InputStateComesFromEvents) {
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a));
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT));
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT));
    Push(Key(SDL_KEYUP, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "a\xC3\xA9", sizeof text.text.text);  // "aé"
    Push(text);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    Push(wheel);
    wheel.wheel.y = 2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Push(wheel);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_RIGHT;
    down.button.x = 30;
    down.button.y = 40;
    Push(down);
    ASSERT_TRUE(kit.PumpEvents());

    EXPECT_TRUE(kit.Input_GetKeyState('A'));
    EXPECT_TRUE(kit.Input_GetKeyState(KitKeyShift));  // the right Shift still holds it
    EXPECT_TRUE(kit.Input_GetKeyState(KitKeyRShift));
    EXPECT_FALSE(kit.Input_GetKeyState(KitKeyLShift));
    EXPECT_TRUE(kit.Input_GetKeyState(KitKeyRButton));
    EXPECT_FALSE(kit.Input_GetKeyState(KitKeyLButton));
    EXPECT_EQ(kit.Input_GetChar(), u'\u00E9');  // the last unit typed
    EXPECT_EQ(kit.Input_GetMouseWheel(), -1);
    float x, y;
    kit.Input_GetMousePos(&x, &y);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);

    kit.EndFrameInput();
    EXPECT_EQ(kit.Input_GetChar(), 0);
    EXPECT_EQ(kit.Input_GetMouseWheel(), 0);
    EXPECT_TRUE(kit.Input_GetKeyState('A'));

    // Control keys give the characters the original platform gives for them.
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE));
    ASSERT_TRUE(kit.PumpEvents());
    EXPECT_EQ(kit.Input_GetChar(), 8);
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
    Push(Key(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a));
    ASSERT_TRUE(kit.PumpEvents());
    EXPECT_EQ(kit.Input_GetChar(), 27);
    EXPECT_TRUE(kit.Input_GetKeyState(KitKeyEscape));
    EXPECT_FALSE(kit.Input_GetKeyState('A'));
}

TEST_F(SdlKitTest, ClickPressedAndReleasedWithinOneFrameIsHeldForThatFrame) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    Push(e);
    e.type = SDL_MOUSEBUTTONUP;
    Push(e);
    ASSERT_TRUE(kit.PumpEvents());
    // A tap shorter than a frame still gives the engine one press and one release.
    EXPECT_TRUE(kit.Input_GetKeyState(KitKeyLButton));
    kit.EndFrameInput();
    EXPECT_FALSE(kit.Input_GetKeyState(KitKeyLButton));
}

TEST_F(SdlKitTest, AltEnterGoesToTheSwitchCallbackAndIsNoKeyPress) {
    int switches = 0;
    kit.System_SetStateFunc(KitFuncState::SwitchMode, [&] {
        ++switches;
        return false;
    });
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT));
    ASSERT_TRUE(kit.PumpEvents());
    EXPECT_EQ(switches, 1);
    EXPECT_FALSE(kit.Input_GetKeyState(KitKeyReturn));
    EXPECT_EQ(kit.Input_GetChar(), 0);
}

TEST_F(SdlKitTest, CloseRequestAsksTheExitCallbackAndFrameEndsTheLoop) {
    int exits = 0, frames = 0, renders = 0;
    kit.System_SetStateFunc(KitFuncState::Exit, [&] {
        ++exits;
        return false;  // refused: the loop goes on
    });
    kit.System_SetStateFunc(KitFuncState::Frame, [&] {
        if (frames == 1) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        return ++frames == 4;
    });
    kit.System_SetStateFunc(KitFuncState::Render, [&] {
        ++renders;
        return false;
    });
    Uint64 start = SDL_GetTicks64();
    EXPECT_TRUE(kit.System_Start());
    EXPECT_EQ(frames, 4);
    // One picture a frame but the last; a busy machine that falls behind skips some.
    EXPECT_GE(renders, 1);
    EXPECT_LE(renders, 3);
    EXPECT_EQ(exits, 1);
    EXPECT_GE(SDL_GetTicks64() - start, 60u);  // four frames on the 16 ms schedule
    // The steps add up to the timetable's: the fourth frame is due at 64 ms at the earliest
    // (one step alone varies with how late a loaded machine wakes the loop).
    EXPECT_GE(kit.Timer_GetTime(), 0.0639f);
    EXPECT_GT(kit.Timer_GetDelta(), 0.0f);
}

TEST_F(SdlKitTest, FocusEventsCallTheCallbacksAndStopTheFrames) {
    EXPECT_TRUE(kit.IsActive());
    std::vector<std::string> calls;
    kit.System_SetStateFunc(KitFuncState::FocusLost, [&] {
        calls.push_back("lost");
        return false;
    });
    kit.System_SetStateFunc(KitFuncState::FocusGain, [&] {
        calls.push_back("gained");
        return false;
    });
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.windowID = SDL_GetWindowID(kit.Window());
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    ASSERT_TRUE(kit.PumpEvents());
    EXPECT_FALSE(kit.IsActive());
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Push(focus);
    ASSERT_TRUE(kit.PumpEvents());
    EXPECT_TRUE(kit.IsActive());
    EXPECT_EQ(calls, (std::vector<std::string>{"lost", "gained"}));
}

TEST_F(SdlKitTest, AFrameLikeTheOnePresentedIsNeitherDrawnNorPresented) {
    Bytes png = MakePng(4, 4, [](int, int) { return 0xFF00FFFF; });
    KitTexture texture = Load(png), other = Load(png);
    SdlGraphics& g = kit.Graphics();
    auto frame = [&](std::uint32_t colour, KitTexture second, int blend = KitBlendDefault) {
        ASSERT_TRUE(kit.Gfx_BeginScene());
        kit.Gfx_Clear(0);
        kit.Gfx_RenderQuad(Rect(0, 0, 16, 16, texture));
        KitQuad q = Rect(20, 0, 16, 16, second, colour);
        q.blend = blend;
        kit.Gfx_RenderQuad(q);
        kit.Gfx_EndScene();
    };
    kit.Gfx_EndScene();  // the fixture's frame
    const int presented = g.FramesPresented();
    frame(0xFFFFFFFF, texture);
    frame(0xFFFFFFFF, texture);
    EXPECT_EQ(g.FramesPresented(), presented + 1) << "the same frame again";
    g.ResetGeometryCalls();
    frame(0xFFFFFFFF, texture);
    EXPECT_EQ(g.GeometryCalls(), 0) << "nothing drawn";
    // Any change of colour, texture or blend is drawn and presented.
    frame(0xFFFFFFFE, texture);
    frame(0xFFFFFFFE, other);
    frame(0xFFFFFFFE, other, KitBlendColorAdd | KitBlendAlphaBlend);
    EXPECT_EQ(g.FramesPresented(), presented + 4);
    // A window that was exposed gets its picture again.
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.windowID = SDL_GetWindowID(kit.Window());
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    Push(exposed);
    ASSERT_TRUE(kit.PumpEvents());
    frame(0xFFFFFFFE, other, KitBlendColorAdd | KitBlendAlphaBlend);
    EXPECT_EQ(g.FramesPresented(), presented + 5);
    // Pixels read within a frame need it drawn, and so is it presented.
    ASSERT_TRUE(kit.Gfx_BeginScene());
    kit.Gfx_Clear(0);
    kit.Gfx_RenderQuad(Rect(0, 0, 16, 16, texture));
    kit.Gfx_RenderQuad(Rect(20, 0, 16, 16, other, 0xFFFFFFFE));
    ExpectColour(Pixel(8, 8), 0x00FFFF, "drawn for reading");
    kit.Gfx_EndScene();
    EXPECT_EQ(g.FramesPresented(), presented + 6);
    // Drawing every frame, as a comparison does, presents the same frame again.
    g.SetSkipUnchanged(false);
    frame(0xFFFFFFFF, texture);
    frame(0xFFFFFFFF, texture);
    EXPECT_EQ(g.FramesPresented(), presented + 8);
}

TEST_F(SdlKitTest, FramesCountTheirPixelsAndSkipTheClearUnderAnOpaqueScreen) {
    const double screen = double(kWidth) * kHeight;
    Bytes opaque = MakePng(kWidth, kHeight, [](int x, int) { return 0xFF000000 | (x * 2); });
    Bytes seeThrough = MakePng(kWidth, kHeight, [](int x, int) { return x < 8 ? 0 : 0xFF00FF00; });
    KitTexture background = Load(opaque), glass = Load(seeThrough);
    SdlGraphics& g = kit.Graphics();
    g.SetSkipUnchanged(false);
    kit.Gfx_EndScene();
    struct Case {
        KitTexture picture;
        std::uint32_t colour;
        double total, blended;  // in screens, with a 16 x 16 blended quad on top
    } cases[] = {
        // The clear goes: the picture covers it.
        {background, 0xFFFFFFFF, 1 + 256 / screen, 256 / screen},
        // A tint keeps it opaque; a faded one is blended over the clear.
        {background, 0xFF808080, 1 + 256 / screen, 256 / screen},
        {background, 0x80FFFFFF, 2 + 256 / screen, 1 + 256 / screen},
        // A picture with see-through pixels is drawn over the clear: not where it is
        // see-through, and blended only beside that (filtering reads a texel's neighbours).
        {glass, 0xFFFFFFFF, 2 - 7.0 / kWidth + 256 / screen, 2.0 / kWidth + 256 / screen},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(kit.Gfx_BeginScene());
        kit.Gfx_Clear(0xFF202020);
        kit.Gfx_RenderQuad(Rect(0, 0, kWidth, kHeight, c.picture, c.colour));
        // Half off the screen: only what is on it counts.
        kit.Gfx_RenderQuad(Rect(-16, 8, 32, 16, 0, 0x80FF0000));
        kit.Gfx_EndScene();
        EXPECT_NEAR(g.LastFramePixels().total / screen, c.total, 1e-9) << std::hex << c.colour;
        EXPECT_NEAR(g.LastFramePixels().blended / screen, c.blended, 1e-9) << std::hex << c.colour;
    }
    // A quad leaving part of the screen to the clear keeps it: what it shows stays cleared.
    ASSERT_TRUE(kit.Gfx_BeginScene());
    kit.Gfx_Clear(0xFF102030);
    kit.Gfx_RenderQuad(Rect(0, 0, kWidth - 1, kHeight, background));
    ExpectColour(Pixel(kWidth - 1, 5), 0x102030, "cleared beside the picture");
    ExpectColour(Pixel(10, 5), 0x000014, "the picture");
    kit.Gfx_EndScene();
    // A turned quad of a scaled picture counts the part on the screen.
    ASSERT_TRUE(kit.Gfx_BeginScene());
    KitQuad diamond = Rect(0, 0, 0, 0);
    const float xs[4] = {0, 32, 0, -32}, ys[4] = {-32, 0, 32, 0};
    for (int i = 0; i < 4; ++i) {
        diamond.v[i].x = xs[i];
        diamond.v[i].y = ys[i];
    }
    kit.Gfx_RenderQuad(diamond);
    kit.Gfx_EndScene();
    EXPECT_NEAR(g.LastFramePixels().total, 32 * 32 / 2, 1e-6) << "a quarter of the diamond";
}

// A see-through picture drawn 1:1 leaves out its clear rows and the clear part of each row,
// and draws its opaque rows without blending: the same pixels as drawing it whole, fewer of
// them blended. Scaled it is drawn whole.
TEST_F(SdlKitTest, ClearAndOpaqueRowsOfALargePictureAreSpared) {
    // 256 rows: clear to 112, opaque to 136, half alpha to 152, clear and opaque halves to
    // 168, opaque after; drawn 100 rows up and 64 columns left, so rows 100-195 and columns
    // 64-191 show.
    Bytes rows = MakePng(256, 256, [](int x, int y) -> std::uint32_t {
        const std::uint32_t colour = std::uint32_t(x) << 16 | std::uint32_t(y);
        if (y < 112) return colour;
        if (y < 136 || y >= 168) return 0xFF000000 | colour;
        if (y < 152) return 0x80000000 | colour;
        return x < 128 ? colour : 0xFF000000 | colour;
    });
    KitTexture picture = Load(rows);
    SdlGraphics& g = kit.Graphics();
    g.SetSkipUnchanged(false);
    kit.Gfx_EndScene();
    auto draw = [&](const KitQuad& quad) {
        std::vector<std::uint32_t> pixels(std::size_t(kWidth) * kHeight);
        EXPECT_TRUE(kit.Gfx_BeginScene());
        kit.Gfx_Clear(0xFF203040);
        kit.Gfx_RenderQuad(quad);
        kit.Gfx_EndScene();
        SDL_RenderReadPixels(kit.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             kWidth * 4);
        return pixels;
    };
    const double screen = double(kWidth) * kHeight;
    // Rows 111-195 drawn (the last clear row is read by filtering), less the clear half of
    // rows 153-166 but for its column beside the opaque half.
    const double shown = 85 * kWidth - 14 * 63;
    struct Case {
        const char* what;
        KitQuad quad;
        double drawn, blended;  // the picture's pixels
    } cases[] = {
        // Blended: rows 111-112, 135-152 and 167-168, where a neighbour is not opaque, and
        // two columns beside the clear halves.
        {"1:1", Rect(-64, -100, 256, 256, picture), shown, 22 * kWidth + 14 * 2},
        {"tinted", Rect(-64, -100, 256, 256, picture, 0xFF80FF80), shown, 22 * kWidth + 14 * 2},
        {"faded", Rect(-64, -100, 256, 256, picture, 0xC0FFFFFF), shown, shown},
        {"scaled", Rect(-64, -100, 256, 257, picture), 96 * kWidth, 96 * kWidth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.SetSparingDraws(false);
        const std::vector<std::uint32_t> whole = draw(c.quad);
        g.SetSparingDraws(true);
        const std::vector<std::uint32_t> spared = draw(c.quad);
        EXPECT_NEAR(g.LastFramePixels().total, screen + c.drawn, 1e-6);
        EXPECT_NEAR(g.LastFramePixels().blended, c.blended, 1e-6);
        EXPECT_LE(Difference(whole, spared).worst, 1);
    }
}

// Frames of steps that stay put (a background and layers over it) and steps that move, one
// of them under a layer that stays: drawn with the savings (the steps that stay composed
// into one picture once they held for a while, the rest drawn again over it within the
// rectangles they touch) and without, pixel by pixel alike.
TEST_F(SdlKitTest, ComposedStepsShowWhatDrawingEachStepShows) {
    Bytes wall = MakePng(kWidth, kHeight, [](int x, int y) {
        return 0xFF000000 | std::uint32_t((x * 2) << 16) | std::uint32_t(y * 2);
    });
    Bytes shade =
        MakePng(64, 64, [](int x, int y) { return std::uint32_t((x + y) * 2) << 24 | 0x00FFFF00; });
    KitTexture background = Load(wall), layer = Load(shade), sprite = Load(shade);
    SdlGraphics& g = kit.Graphics();
    kit.Gfx_EndScene();
    auto draw = [&](int frame) {
        std::vector<std::uint32_t> pixels(std::size_t(kWidth) * kHeight);
        EXPECT_TRUE(kit.Gfx_BeginScene());
        kit.Gfx_Clear(0);
        kit.Gfx_RenderQuad(Rect(0, 0, kWidth, kHeight, background));
        // A cloud moving under what stays, and a customer who comes and goes.
        kit.Gfx_RenderQuad(Rect(float(frame * 3 % 40), 4, 24, 12, sprite, 0xFF8080FF));
        if (frame % 4 < 2) kit.Gfx_RenderQuad(Rect(90, 60, 20, 20, 0, 0xFF00FF00));
        // Layers over it, tinted, scaled and turned.
        kit.Gfx_RenderQuad(Rect(0, 0, kWidth, kHeight, layer, 0xC0FF8080));
        KitQuad turned = Rect(20, 10, 50, 40, layer, 0xFF80FF80);
        turned.v[1].y += 6;
        turned.v[2].y += 6;
        kit.Gfx_RenderQuad(turned);
        // What moves on top: a sprite and a coloured bar.
        kit.Gfx_RenderQuad(Rect(float(frame * 7 % 90), 50, 32, 32, sprite));
        kit.Gfx_RenderQuad(Rect(10, float(frame * 5 % 70), 40, 8, 0, 0x800000FF));
        kit.Gfx_EndScene();
        SDL_RenderReadPixels(kit.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             kWidth * 4);
        return pixels;
    };
    // The last frames of two seconds' worth, when what stays has stayed long enough.
    constexpr int kFrames = 120, kCompared = 10;
    std::vector<std::vector<std::uint32_t>> plain;
    g.SetSparingDraws(false);
    for (int frame = kFrames - kCompared; frame < kFrames; ++frame)
        plain.push_back(draw(frame));
    g.SetSparingDraws(true);
    const int before = g.Compositions();
    for (int frame = 0; frame < kFrames - kCompared; ++frame)
        draw(frame);
    double most = 0;
    for (int frame = kFrames - kCompared; frame < kFrames; ++frame) {
        const std::vector<std::uint32_t> spared = draw(frame);
        const std::vector<std::uint32_t>& drawn = plain[std::size_t(frame - (kFrames - kCompared))];
        const auto [worst, differing] = Difference(drawn, spared);
        // Rounding of the blends differs now and then by a step or two.
        EXPECT_LE(worst, 4) << "frame " << frame;
        EXPECT_LE(differing, int(spared.size()) / 500) << "frame " << frame;
        most = std::max(most, g.LastFramePixels().total / g.ScreenPixels());
    }
    EXPECT_EQ(g.Compositions(), before + 1) << "composed once, then drawn from it";
    EXPECT_LT(most, 2.0) << "against 3 screens and more drawn plain";
    // Drawn as it comes (pixels read within the frame), a frame is drawn whole.
    ASSERT_TRUE(kit.Gfx_BeginScene());
    kit.Gfx_Clear(0);
    kit.Gfx_RenderQuad(Rect(0, 0, kWidth, kHeight, background));
    ExpectColour(Pixel(10, 5), 0x14000A, "the picture");
    kit.Gfx_EndScene();
}

// Over a background that stays: an animation swapping its pictures, a layer fading in and
// out, and a sprite, each under small steps that stay (buttons, one of them over the
// animation), and a cloud that moves once. Drawn over the composition, the steps that stay
// under a new one are not drawn again where nothing that stays lies over it, and the cloud
// is composed again once it holds; the frames look as drawn step by step.
TEST_F(SdlKitTest, NewStepsOverComposedOnesRedrawOnlyWhatLiesOverThem) {
    Bytes wall = MakePng(kWidth, kHeight, [](int x, int y) {
        return 0xFF000000 | std::uint32_t((x * 2) << 16) | std::uint32_t((y * 2) << 8);
    });
    auto scene = [](std::uint32_t tone) {
        return MakePng(48, 40, [tone](int x, int y) -> std::uint32_t {
            if (x < 4 || y < 4) return 0;
            return (x < 8 || y < 8 ? 0x80000000u : 0xFF000000u) | tone | std::uint32_t(x * 5);
        });
    };
    Bytes mist = MakePng(kWidth, 48,
                         [](int x, int y) { return std::uint32_t(x + y + 40) << 24 | 0xE0E0FF; });
    Bytes knob =
        MakePng(12, 12, [](int x, int y) { return std::uint32_t(x * y + 60) << 24 | 0xFF40; });
    KitTexture background = Load(wall),
               frames[2] = {Load(scene(0x00C00000)), Load(scene(0x0000C000))}, button = Load(knob),
               haze = Load(mist);
    SdlGraphics& g = kit.Graphics();
    kit.Gfx_EndScene();
    auto draw = [&](int frame) {
        std::vector<std::uint32_t> pixels(std::size_t(kWidth) * kHeight);
        EXPECT_TRUE(kit.Gfx_BeginScene());
        kit.Gfx_Clear(0);
        kit.Gfx_RenderQuad(Rect(0, 0, kWidth, kHeight, background));
        kit.Gfx_RenderQuad(Rect(0, 0, kWidth, 48, haze));
        // A cloud that moves once, then holds: composed anew once it has held.
        kit.Gfx_RenderQuad(Rect(frame < 60 ? 0 : 1, 56, kWidth, 20, haze, 0xFFFF8080));
        kit.Gfx_RenderQuad(Rect(10, 10, 48, 40, frames[frame / 6 % 2]));
        kit.Gfx_RenderQuad(Rect(20, 30, 12, 12, button));
        kit.Gfx_RenderQuad(
            Rect(60, 50, 60, 30, 0, std::uint32_t(frame * 8 % 256) << 24 | 0x2040FF));
        kit.Gfx_RenderQuad(Rect(100, 70, 12, 12, button));
        kit.Gfx_RenderQuad(Rect(90, 4, 12, 12, button));
        kit.Gfx_RenderQuad(Rect(float(frame % 60), 80, 16, 12, button, 0xFFFF8080));
        kit.Gfx_EndScene();
        SDL_RenderReadPixels(kit.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             kWidth * 4);
        return pixels;
    };
    constexpr int kFrames = 120, kCompared = 12;
    std::vector<std::vector<std::uint32_t>> plain;
    g.SetSparingDraws(false);
    for (int frame = kFrames - kCompared; frame < kFrames; ++frame)
        plain.push_back(draw(frame));
    g.SetSparingDraws(true);
    const int before = g.Compositions();
    for (int frame = 0; frame < kFrames - kCompared; ++frame)
        draw(frame);
    double most = 0;
    for (int frame = kFrames - kCompared; frame < kFrames; ++frame) {
        const std::vector<std::uint32_t> spared = draw(frame);
        const std::vector<std::uint32_t>& drawn = plain[std::size_t(frame - (kFrames - kCompared))];
        EXPECT_LE(Difference(drawn, spared).worst, 4) << "frame " << frame;
        most = std::max(most, g.LastFramePixels().total / g.ScreenPixels());
    }
    // Composed, then again without the cloud when it moved, and with it once it held.
    EXPECT_EQ(g.Compositions(), before + 3);
    // Drawing the background again under the new steps would take 1.6 screens.
    EXPECT_LT(most, 1.45);
}

// The frame in which the steps that stay are composed is itself drawn over the
// composition, as those after it are, and shows what drawing each step shows: composing
// them after drawing them all would make that frame cost both.
TEST_F(SdlKitTest, TheFrameThatComposesIsDrawnOverItsComposition) {
    Bytes wall = MakePng(kWidth, kHeight, [](int x, int y) {
        return 0xFF000000 | std::uint32_t((x * 2) << 16) | std::uint32_t(y * 2);
    });
    Bytes shade =
        MakePng(64, 64, [](int x, int y) { return std::uint32_t((x + y) * 2) << 24 | 0x00FFFF00; });
    KitTexture background = Load(wall), layer = Load(shade);
    SdlGraphics& g = kit.Graphics();
    kit.Gfx_EndScene();
    auto draw = [&](int frame) {
        std::vector<std::uint32_t> pixels(std::size_t(kWidth) * kHeight);
        EXPECT_TRUE(kit.Gfx_BeginScene());
        kit.Gfx_Clear(0);
        kit.Gfx_RenderQuad(Rect(0, 0, kWidth, kHeight, background));
        kit.Gfx_RenderQuad(Rect(0, 0, kWidth, kHeight, layer, 0xC0FF8080));
        kit.Gfx_RenderQuad(Rect(float(frame % 60), 30, 16, 16, 0, 0xFF00FF00));
        kit.Gfx_EndScene();
        SDL_RenderReadPixels(kit.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             kWidth * 4);
        return pixels;
    };
    const int before = g.Compositions();
    int frame = 0;
    std::vector<std::uint32_t> spared;
    for (; frame < 60 && g.Compositions() == before; ++frame)
        spared = draw(frame);
    ASSERT_EQ(g.Compositions(), before + 1) << "the steps that stay are composed";
    EXPECT_LT(g.LastFramePixels().total, 1.5 * g.ScreenPixels())
        << "against more than 2 screens drawn step by step";
    g.SetSparingDraws(false);
    const std::vector<std::uint32_t> plain = draw(frame - 1);
    g.SetSparingDraws(true);
    EXPECT_LE(Difference(plain, spared).worst, 4);
}

// Steps that stay over one that changes under them: drawing over their composition would
// draw more than drawing each step, so they are not composed at all (rather than composed,
// found useless and dropped, one costly frame each time).
TEST_F(SdlKitTest, StepsThatStayOverAChangingOneAreNotComposed) {
    Bytes wall = MakePng(kWidth, kHeight, [](int x, int y) {
        return 0xFF000000 | std::uint32_t((x * 2) << 16) | std::uint32_t(y * 2);
    });
    Bytes veil = MakePng(kWidth, kHeight, [](int, int) { return 0x80202020u; });
    KitTexture background = Load(wall), over = Load(veil);
    SdlGraphics& g = kit.Graphics();
    kit.Gfx_EndScene();
    const int before = g.Compositions();
    for (int frame = 0; frame < 60; ++frame) {
        EXPECT_TRUE(kit.Gfx_BeginScene());
        kit.Gfx_Clear(0);
        kit.Gfx_RenderQuad(Rect(0, 0, kWidth, kHeight, background));
        kit.Gfx_RenderQuad(Rect(float(frame % 8), 8, kWidth - 16, kHeight - 24, 0,
                                0x80000000u | std::uint32_t(frame * 4)));
        kit.Gfx_RenderQuad(Rect(0, 0, kWidth, kHeight, over));
        kit.Gfx_EndScene();
    }
    EXPECT_EQ(g.Compositions(), before);
}

// Pictures with see-through borders, a half-seen rim and an opaque middle, drawn 1:1, on
// half pixels, scaled, turned, tinted, faded, in part and half off the screen over a
// background overhanging the screen and under a counter across it: cut to what they show
// (their middle drawn unblended, what the counter hides left out) or drawn whole, pixel by
// pixel alike.
TEST_F(SdlKitTest, PicturesCutToWhatTheyShowLookAsDrawnWhole) {
    // Wider than the screen, overhanging it on both sides.
    Bytes wall = MakePng(kWidth + 32, kHeight, [](int x, int y) {
        return 0xFF000000 | std::uint32_t((x * 2) << 16) | std::uint32_t((y * 2) << 8) | 0x40;
    });
    Bytes framed = MakePng(48, 40, [](int x, int y) -> std::uint32_t {
        if (x < 6 || x >= 44 || y < 9 || y >= 37) return 0x00FF00FF;
        const std::uint32_t rgb = std::uint32_t(x * 5) << 16 | std::uint32_t(y * 6) << 8 | 0x80;
        const bool rim = x < 9 || x >= 41 || y < 12 || y >= 34;
        return (rim ? 0x80000000u : 0xFF000000u) | rgb;
    });
    // A counter: see-through above, opaque below; the background is left out behind it.
    Bytes board = MakePng(kWidth, 60, [](int x, int y) -> std::uint32_t {
        return y < 20 ? 0 : 0xFF000000 | std::uint32_t(y * 3) << 16 | std::uint32_t(x);
    });
    KitTexture background = Load(wall), picture = Load(framed), counter = Load(board);
    SdlGraphics& g = kit.Graphics();
    kit.Gfx_EndScene();
    auto turned = [&](float cx, float cy, float angle, float scale) {
        KitQuad q = Rect(0, 0, 0, 0, picture);
        const float xs[4] = {-24, 24, 24, -24}, ys[4] = {-20, -20, 20, 20};
        for (int i = 0; i < 4; ++i) {
            q.v[i].x = cx + scale * (xs[i] * std::cos(angle) - ys[i] * std::sin(angle));
            q.v[i].y = cy + scale * (xs[i] * std::sin(angle) + ys[i] * std::cos(angle));
        }
        return q;
    };
    KitQuad part = Rect(70, 50, 24, 20, picture);  // the picture's lower right quarter, 1:1
    for (KitVertex& v : part.v) {
        v.u = v.u * 0.5f + 0.5f;
        v.v = v.v * 0.5f + 0.5f;
    }
    const KitQuad quads[] = {
        Rect(2, 3, 48, 40, picture),
        Rect(52.5f, 1.25f, 48, 40, picture),
        Rect(96, 60, 72, 60, picture),
        Rect(-20, 50, 48, 40, picture, 0xFF80FF80),
        Rect(30, 40, 48, 40, picture, 0x80FFFFFF),
        turned(40, 60, 0.5f, 1),
        turned(100, 30, -1.1f, 0.8f),
        part,
        Rect(0, 36, kWidth, 60, counter),
        Rect(10, 80, 48, 40, picture),
        Rect(-20.5f, -10.75f, 48, 40, picture),
        Rect(-30.25f, 70.5f, 48, 40, picture, 0xFF8080FF),
        Rect(-3.5f, -5.5f, 48, 40, picture, 0xFF8080FF),
    };
    // Recorded before they are drawn, as the game's frames are (what is hidden is left out
    // then); the same frame again is drawn, not skipped.
    auto draw = [&](bool sparing) {
        g.SetSparingDraws(sparing);
        g.Invalidate();
        std::vector<std::uint32_t> pixels(std::size_t(kWidth) * kHeight);
        EXPECT_TRUE(kit.Gfx_BeginScene());
        kit.Gfx_Clear(0);
        kit.Gfx_RenderQuad(Rect(-16, 0, kWidth + 32, kHeight, background));
        for (const KitQuad& q : quads)
            kit.Gfx_RenderQuad(q);
        kit.Gfx_EndScene();
        SDL_RenderReadPixels(kit.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             kWidth * 4);
        return std::pair{pixels, g.LastFramePixels()};
    };
    const auto [whole, plain] = draw(false);
    const auto [cut, spared] = draw(true);
    const auto [worst, differing] = Difference(whole, cut);
    EXPECT_LE(worst, 4);
    EXPECT_LE(differing, int(whole.size()) / 500);
    EXPECT_LT(spared.blended, plain.blended - 2000) << "borders left out, middles unblended";
    EXPECT_LT(spared.total, plain.total - kWidth * kHeight - kWidth * 30)
        << "no clear, and the background not behind the counter";
    // The counter alone over the background: rows 0-56 of the background (the counter's
    // first opaque row, whose neighbour above is see-through, is blended over it), then the
    // counter from its last see-through row on.
    ASSERT_TRUE(kit.Gfx_BeginScene());
    kit.Gfx_Clear(0);
    kit.Gfx_RenderQuad(Rect(-16, 0, kWidth + 32, kHeight, background));
    kit.Gfx_RenderQuad(Rect(0, 36, kWidth, 60, counter));
    kit.Gfx_EndScene();
    EXPECT_NEAR(g.LastFramePixels().total, 57 * kWidth + 41 * kWidth, 1e-6);
}

// Lamps turning on their cords (a picture clear but for a cord and a cone of light), turned
// and scaled, mirrored, half off the screen, over a background that stays (composed after a while,
// so that they are drawn again within the rectangles they touch): drawn within the strips of the
// screen where they show, pixel by pixel as drawn whole.
class SdlKitWideTest : public SdlKitTest {
  protected:
    SdlKitWideTest() : SdlKitTest(320, 240) {}
};

TEST_F(SdlKitWideTest, TurnedPicturesAreDrawnOnlyWhereTheyShow) {
    const int w = width_, h = height_;
    Bytes wall = MakePng(w, h, [](int x, int y) {
        return 0xFF000000 | std::uint32_t((x * 2) << 16) | std::uint32_t((y * 2) << 8) | 0x40;
    });
    Bytes haze = MakePng(
        w, h, [](int x, int y) { return 0x60000000 | std::uint32_t((x + y) & 0xFF) << 8 | 0x80; });
    Bytes lampBytes = MakePng(120, 100, [](int x, int y) -> std::uint32_t {
        if (y < 40) return x >= 58 && x < 62 ? 0xFF202020 : 0;
        const int reach = 6 + (y - 40) * 2 / 3;
        if (std::abs(x - 60) > reach) return 0;
        return std::uint32_t(0x30 + (y - 40)) << 24 | 0x00FFFF00 | std::uint32_t(x);
    });
    KitTexture background = Load(wall), layer = Load(haze), lamp = Load(lampBytes);
    SdlGraphics& g = kit.Graphics();
    g.SetSkipUnchanged(false);
    kit.Gfx_EndScene();
    // The lamp hung at (cx, cy) by the middle of its top row.
    auto hung = [&](float cx, float cy, float angle, float scale, std::uint32_t colour) {
        KitQuad q = Rect(0, 0, 0, 0, lamp, colour);
        const float xs[4] = {-60, 60, 60, -60}, ys[4] = {0, 0, 100, 100};
        for (int i = 0; i < 4; ++i) {
            q.v[i].x = cx + scale * (xs[i] * std::cos(angle) - ys[i] * std::sin(angle));
            q.v[i].y = cy + scale * (xs[i] * std::sin(angle) + ys[i] * std::cos(angle));
        }
        return q;
    };
    auto draw = [&](int frame) {
        std::vector<std::uint32_t> pixels(std::size_t(w) * h);
        EXPECT_TRUE(kit.Gfx_BeginScene());
        kit.Gfx_Clear(0);
        kit.Gfx_RenderQuad(Rect(0, 0, float(w), float(h), background));
        kit.Gfx_RenderQuad(Rect(0, 0, float(w), float(h), layer));
        const float swing = 0.9f * std::sin(float(frame) * 0.3f);
        kit.Gfx_RenderQuad(hung(60, -4, swing, 1, 0xFFFFFFFF));
        kit.Gfx_RenderQuad(hung(250.5f, 6.25f, -swing, 0.8f, 0xFF80FF40));
        kit.Gfx_RenderQuad(hung(160, 250, 3.1f + swing, 0.6f, 0xC0FFFFFF));
        // Mirrored, and pulled out of a parallelogram (drawn whole).
        KitQuad mirrored = hung(200, 120, swing, 0.5f, 0xFFFFFFFF);
        for (auto [a, b] : {std::pair{0, 1}, std::pair{3, 2}}) {
            std::swap(mirrored.v[a].x, mirrored.v[b].x);
            std::swap(mirrored.v[a].y, mirrored.v[b].y);
        }
        KitQuad pulled = hung(120, 130, -swing, 0.5f, 0xFFFFFFFF);
        pulled.v[2].x += 9;
        kit.Gfx_RenderQuad(mirrored);
        kit.Gfx_RenderQuad(pulled);
        kit.Gfx_EndScene();
        SDL_RenderReadPixels(kit.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             w * 4);
        return std::pair{pixels, g.LastFramePixels()};
    };
    constexpr int kFrames = 24;
    std::vector<std::pair<std::vector<std::uint32_t>, SdlGraphics::FramePixels>> plain;
    g.SetSparingDraws(false);
    for (int frame = 0; frame < kFrames; ++frame)
        plain.push_back(draw(frame));
    g.SetSparingDraws(true);
    const int before = g.Compositions();
    for (int frame = 0; frame < kFrames; ++frame) {
        const auto [cut, spared] = draw(frame);
        const auto& [whole, drawn] = plain[std::size_t(frame)];
        const auto [worst, differing] = Difference(whole, cut);
        // Composed, the background's blend may round otherwise by a step or two.
        EXPECT_LE(worst, 4) << "frame " << frame;
        EXPECT_LE(differing, int(whole.size()) / 500) << "frame " << frame;
        // Of the lamps' 24000 pixels, the clear ones left out (until the background is
        // composed, which spares more).
        EXPECT_GT(drawn.blended - spared.blended, 8000) << "frame " << frame;
    }
    EXPECT_GT(g.Compositions(), before) << "the lamps drawn over a composition too";
}

TEST_F(SdlKitTest, AFrameFreeingATextureItDrewStillShowsIt) {
    Bytes png = MakePng(4, 4, [](int, int) { return 0xFF00FFFF; });
    KitTexture texture = Load(png);
    kit.Gfx_RenderQuad(Rect(0, 0, 16, 16, texture));
    kit.Texture_Free(texture);
    ExpectColour(Pixel(8, 8), 0x00FFFF, "drawn before it went");
}

TEST_F(SdlKitTest, PicturesShownOneToOneAreSampledNearest) {
    Bytes png = MakePng(8, 8, [](int x, int) { return x < 4 ? 0xFFFF0000 : 0xFF0000FF; });
    KitTexture texture = Load(png);
    SDL_Texture* native = kit.Graphics().NativeTexture(texture);
    ASSERT_NE(native, nullptr);
    SDL_ScaleMode mode = SDL_ScaleModeBest;
    struct Case {
        const char* what;
        KitQuad quad;
        SDL_ScaleMode expected;
    };
    KitQuad part = Rect(10, 10, 4, 8, texture);  // the texture's right half, 1:1
    for (KitVertex& v : part.v)
        v.u = v.u * 0.5f + 0.5f;
    KitQuad half = Rect(3.5f, 3, 8, 8, texture);
    KitQuad turned = Rect(3, 3, 8, 8, texture);
    turned.v[1].y += 1;
    const Case cases[] = {
        {"1:1 on whole pixels", Rect(3, 3, 8, 8, texture), SDL_ScaleModeNearest},
        {"part of it, 1:1", part, SDL_ScaleModeNearest},
        {"scaled", Rect(3, 3, 16, 8, texture), SDL_ScaleModeLinear},
        {"on half pixels", half, SDL_ScaleModeLinear},
        {"turned", turned, SDL_ScaleModeLinear},
    };
    for (const Case& c : cases) {
        kit.Gfx_RenderQuad(c.quad);
        kit.Graphics().Flush();
        ASSERT_EQ(SDL_GetTextureScaleMode(native, &mode), 0);
        EXPECT_EQ(mode, c.expected) << c.what;
    }
    // One run of a texture drawn both ways is drawn in two calls, each sampled its way.
    kit.Graphics().ResetGeometryCalls();
    kit.Gfx_RenderQuad(Rect(3, 3, 8, 8, texture));
    kit.Gfx_RenderQuad(Rect(3, 3, 16, 8, texture));
    kit.Graphics().Flush();
    EXPECT_EQ(kit.Graphics().GeometryCalls(), 2);
}

std::string Queued(SdlKit& kit) {
    std::string out;
    KitInputEvent e;
    while (kit.Input_GetEvent(&e)) {
        if (!out.empty()) out += ' ';
        if (e.kind == KitInputKind::Char)
            out += "c" + std::to_string(int(e.character));
        else
            out += (e.kind == KitInputKind::KeyDown ? "d" : "u") + std::to_string(e.key);
    }
    return out;
}

TEST_F(SdlKitTest, EveryKeyAndCharacterOfAFrameIsQueuedInOrder) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a));
    SDL_strlcpy(text.text.text, "a", sizeof text.text.text);
    Push(text);
    Push(Key(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a));
    SDL_strlcpy(text.text.text, "b\xC3\xA9", sizeof text.text.text);  // "bé" at once
    Push(text);
    // Return tapped within the frame, as xdotool does it.
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN));
    Push(Key(SDL_KEYUP, SDL_SCANCODE_RETURN, SDLK_RETURN));
    // Either Shift gives the generic code first; the second Shift changes nothing of it.
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT));
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT));
    Push(Key(SDL_KEYUP, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT));
    SDL_Event repeat = Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
    Push(repeat);
    repeat.key.repeat = 1;  // a held Backspace types again, but is one press
    Push(repeat);
    SDL_Event side{};
    side.type = SDL_MOUSEBUTTONDOWN;
    side.button.button = SDL_BUTTON_X1;
    Push(side);
    side.button.button = SDL_BUTTON_LEFT;  // the pointer's buttons are not key events
    Push(side);
    ASSERT_TRUE(kit.PumpEvents());
    EXPECT_EQ(Queued(kit), "d65 c97 u65 c98 c233 d13 c13 u13 d16 d160 d161 u160 d8 c8 c8 d5");
    EXPECT_EQ(kit.Input_GetChar(), 8);  // the last one

    // The frame's end drops what the frame did not take.
    Push(Key(SDL_KEYUP, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT));
    ASSERT_TRUE(kit.PumpEvents());
    kit.EndFrameInput();
    EXPECT_EQ(Queued(kit), "");
}

TEST_F(SdlKitTest, AltOfAltEnterReachesTheGameNeitherPressedNorReleased) {
    kit.System_SetStateFunc(KitFuncState::SwitchMode, [] { return false; });
    // Alt goes down a frame before Enter, as a player presses them: nothing is queued yet.
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT));
    ASSERT_TRUE(kit.PumpEvents());
    EXPECT_EQ(Queued(kit), "");
    EXPECT_TRUE(kit.Input_GetKeyState(KitKeyMenu));  // held all the same
    kit.EndFrameInput();
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT));
    Push(Key(SDL_KEYUP, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT));
    ASSERT_TRUE(kit.PumpEvents());
    kit.EndFrameInput();
    Push(Key(SDL_KEYUP, SDL_SCANCODE_LALT, SDLK_LALT));
    ASSERT_TRUE(kit.PumpEvents());
    EXPECT_EQ(Queued(kit), "");
    kit.EndFrameInput();

    // Alt alone, and Alt with a key of the game, are the game's keys: in order.
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT));
    ASSERT_TRUE(kit.PumpEvents());
    kit.EndFrameInput();
    Push(Key(SDL_KEYUP, SDL_SCANCODE_LALT, SDLK_LALT));
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_RALT, SDLK_RALT, KMOD_RALT));
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, KMOD_RALT));
    ASSERT_TRUE(kit.PumpEvents());
    EXPECT_EQ(Queued(kit), "d18 d164 u18 u164 d18 d165 d65");
}

TEST_F(SdlKitTest, FramesRunWhileInactiveOnlyWhenNotSuspended) {
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.windowID = SDL_GetWindowID(kit.Window());
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    ASSERT_TRUE(kit.PumpEvents());
    ASSERT_FALSE(kit.IsActive());
    int frames = 0, renders = 0;
    kit.System_SetStateFunc(KitFuncState::Frame, [&] { return ++frames == 3; });
    kit.System_SetStateFunc(KitFuncState::Render, [&] {
        // Inactive, the loop draws but runs no frame; a close under way asks for frames.
        if (++renders == 4) kit.System_SetStateBool(KitBoolState::DontSuspend, true);
        return false;
    });
    EXPECT_TRUE(kit.System_Start());
    EXPECT_EQ(frames, 3);
    // Four pictures without frames, then one a frame but the last, unless a busy machine
    // falls behind and skips some.
    EXPECT_GE(renders, 4);
    EXPECT_LE(renders, 6);
    EXPECT_FALSE(kit.IsActive());
}

TEST(SdlKitStartUp, FullScreenNeedsADesktopAsLargeAsThePicture) {
    SdlKit kit;
    KitDesktopMetrics desktop = kit.System_GetDesktopMetrics();
    ASSERT_GT(desktop.desktopWidth, 0);
    kit.System_SetStateInt(KitIntState::Width, desktop.desktopWidth + 1);
    kit.System_SetStateInt(KitIntState::Height, desktop.desktopHeight);
    kit.System_SetStateBool(KitBoolState::Windowed, false);
    EXPECT_FALSE(kit.System_CheckVideoMode());  // not pre-initiated yet
    ASSERT_TRUE(kit.System_PreInitiate());
    EXPECT_FALSE(kit.System_CheckVideoMode());
    kit.System_SetStateBool(KitBoolState::Windowed, true);
    EXPECT_TRUE(kit.System_CheckVideoMode());
    kit.System_SetStateInt(KitIntState::Width, desktop.desktopWidth);
    kit.System_SetStateBool(KitBoolState::Windowed, false);
    EXPECT_TRUE(kit.System_CheckVideoMode());
    EXPECT_EQ(kit.System_GetStateInt(KitIntState::Bpp), 32);
    ASSERT_TRUE(kit.System_Initiate());
    EXPECT_FALSE(kit.System_GetStateBool(KitBoolState::Windowed));
    kit.System_SetStateBool(KitBoolState::Windowed, true);
    EXPECT_TRUE(kit.System_GetStateBool(KitBoolState::Windowed));
    EXPECT_EQ(SDL_GetWindowFlags(kit.Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    kit.System_Shutdown();
}

TEST(SdlKitStartUp, NoModeOfAnEmptySizeExists) {
    // A withdrawn second mode is 0 x 0: neither a window nor full screen can take it.
    SdlKit kit;
    ASSERT_TRUE(kit.System_PreInitiate());
    kit.System_SetStateInt(KitIntState::Width, 0);
    kit.System_SetStateInt(KitIntState::Height, 0);
    for (bool windowed : {true, false}) {
        kit.System_SetStateBool(KitBoolState::Windowed, windowed);
        EXPECT_FALSE(kit.System_CheckVideoMode()) << windowed;
    }
    kit.System_Shutdown();
}

}  // namespace

// The kit on SDL's OpenGL renderer over Mesa's software GL, off screen: what each side
// draws, compared channel by channel. Drawn in a child process, which ends without the leak
// check: Mesa keeps blocks until its driver is unloaded.
struct SoftwareGlComparison {
    bool onSoftwareGl = false, drawn = false;
    int worst = 255;
};

SoftwareGlComparison CompareStorageOnSoftwareGl() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "opengl", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    SoftwareGlComparison result;
    SdlKit kit;
    kit.System_SetStateInt(KitIntState::Width, kWidth);
    kit.System_SetStateInt(KitIntState::Height, kHeight);
    kit.System_SetStateBool(KitBoolState::Windowed, true);
    if (!kit.System_PreInitiate() || !kit.System_CheckVideoMode() || !kit.System_Initiate())
        return result;
    SdlGraphics& g = kit.Graphics();
    result.onSoftwareGl = g.SoftwareGl();
    g.SetSkipUnchanged(false);
    const Bytes wall = MakePng(kWidth, kHeight, [](int x, int y) {
        return 0xFF000000 | std::uint32_t((x * 2) << 16) | std::uint32_t((y * 2) << 8) | 0x40;
    });
    // Odd width: rows of the picture are not a power of two apart.
    const Bytes glass = MakePng(37, 29, [](int x, int y) {
        return std::uint32_t((x * 7) & 0xFF) << 24 | std::uint32_t(x * 6) << 16 |
               std::uint32_t(y * 8) << 8 | 0x90;
    });
    // Each side loads its own textures (none freed, so none is taken again from the other).
    auto draw = [&](bool stored) {
        g.SetStoreForSoftwareGl(stored);
        const KitTexture background =
            kit.Texture_LoadFromMemory(wall.data(), wall.size(), true, false, false);
        const KitTexture picture =
            kit.Texture_LoadFromMemory(glass.data(), glass.size(), true, false, false);
        std::vector<std::uint32_t> pixels(std::size_t(kWidth) * kHeight);
        kit.Gfx_BeginScene();
        kit.Gfx_Clear(0);
        kit.Gfx_RenderQuad(Rect(0, 0, kWidth, kHeight, background));
        KitQuad turned = Rect(60, 40, 50, 40, picture, 0xC0FF80FF);
        turned.v[1].y -= 12;
        turned.v[2].x += 9;
        for (const KitQuad& q : {Rect(3, 4, 37, 29, picture), Rect(40.5f, 2.25f, 60, 45, picture),
                                 Rect(-10, 60, 37, 29, picture, 0xFF40FF40), turned})
            kit.Gfx_RenderQuad(q);
        kit.Graphics().Flush();
        SDL_RenderReadPixels(kit.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             kWidth * 4);
        kit.Gfx_EndScene();
        return pixels;
    };
    const std::vector<std::uint32_t> own = draw(false), stored = draw(true);
    result.worst = Difference(own, stored).worst;
    result.drawn = (own[std::size_t(10 * kWidth + 10)] & 0xFFFFFF) != 0;
    kit.System_Shutdown();
    return result;
}

TEST(SdlKitSoftwareGl, PicturesStoredForSoftwareGlLookAsInSdlsOwnTextures) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        const SoftwareGlComparison result = CompareStorageOnSoftwareGl();
        const bool sent = write(fds[1], &result, sizeof result) == ssize_t(sizeof result);
        _exit(sent ? 0 : 1);
    }
    close(fds[1]);
    SoftwareGlComparison result;
    const bool received = read(fds[0], &result, sizeof result) == ssize_t(sizeof result);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(received && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the drawing process failed";
    if (!result.onSoftwareGl) GTEST_SKIP() << "no OpenGL renderer on Mesa's llvmpipe here";
    EXPECT_TRUE(result.drawn);
    EXPECT_LE(result.worst, 1);
}
