// Textures, fonts and sounds through the SDL kit under the dummy video and audio drivers:
// real decoding, the software renderer read back, and SDL_mixer channels.

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "MediaFixture.h"
#include "engine/kit/SdlKit.h"
#include "engine/media/CKFont.h"
#include "engine/media/CKSound.h"
#include "engine/media/CKTexture.h"
#include "engine/media/DecodePool.h"

namespace {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 120;

// A picture drawn by `paint` (x, y -> ARGB), saved as PNG bytes.
template <class Paint>
PackBytes MakePng(int width, int height, Paint paint) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_NE(surface, nullptr);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < width; ++x)
            row[x] = paint(x, y);
    }
    PackBytes buffer(1 << 20);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_EQ(IMG_SavePNG_RW(surface, out, 0), 0) << IMG_GetError();
    buffer.resize(static_cast<std::size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return buffer;
}

// A mono 16-bit WAV of a tone.
PackBytes MakeWav(int milliseconds) {
    const int rate = 22050;
    const int samples = rate * milliseconds / 1000;
    PackBytes b;
    auto text = [&](const char* s) { b.insert(b.end(), s, s + 4); };
    text("RIFF");
    PutU32(b, 36 + samples * 2);
    text("WAVE");
    text("fmt ");
    PutU32(b, 16);
    PutU16(b, 1);
    PutU16(b, 1);
    PutU32(b, rate);
    PutU32(b, rate * 2);
    PutU16(b, 2);
    PutU16(b, 16);
    text("data");
    PutU32(b, samples * 2);
    for (int i = 0; i < samples; ++i) {
        PutU16(b, static_cast<std::uint16_t>(
                      static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / rate))));
    }
    return b;
}

class RealKitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Headless unless the runner chose drivers.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        kit = std::make_unique<SdlKit>();
        kit->System_SetWindowClass(u"FondarelMediaTest" + WidenUtf8(std::to_string(getpid())));
        kit->System_SetStateInt(KitIntState::Width, kScreenWidth);
        kit->System_SetStateInt(KitIntState::Height, kScreenHeight);
        kit->System_SetStateBool(KitBoolState::Windowed, true);
        ASSERT_TRUE(kit->System_PreInitiate());
        ASSERT_TRUE(kit->System_CheckVideoMode());
        ASSERT_TRUE(kit->System_Initiate());
        SetKit(kit.get());
    }
    void TearDown() override {
        CKTexture::UnloadAll();
        SetKit(nullptr);
        if (kit != nullptr) kit->System_Shutdown();
    }

    // Draws with `draw` on a black frame and reads the frame back.
    template <class Draw>
    void RenderFrame(Draw draw) {
        ASSERT_TRUE(kit->Gfx_BeginScene());
        kit->Gfx_Clear(0);
        draw();
        kit->Graphics().Flush();
        pixels.assign(kScreenWidth * kScreenHeight, 0);
        ASSERT_EQ(SDL_RenderReadPixels(kit->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                       pixels.data(), kScreenWidth * 4),
                  0)
            << SDL_GetError();
        kit->Gfx_EndScene();
    }
    std::uint32_t Pixel(int x, int y) const { return pixels[y * kScreenWidth + x] | 0xFF000000u; }

    std::unique_ptr<SdlKit> kit;
    std::vector<std::uint32_t> pixels;
    LogCapture log;
};

TEST_F(RealKitTest, ALineOfTextLandsWhereItsGlyphsStand) {
    // Page 0: 'I' is a white 6 x 16 bar at (0, 0); 'L' a white 10 x 16 block at (16, 0)
    // with its top-right 6 x 12 part transparent.
    PackBytes page = MakePng(32, 16, [](int x, int y) -> std::uint32_t {
        if (x < 6) return 0xFFFFFFFF;
        if (x >= 16 && x < 26) return (x >= 20 && y < 12) ? 0x00FFFFFF : 0xFFFFFFFF;
        return 0x00000000;
    });
    SubFileBuilder sub(true);
    sub.AddEntry("/Fonts/Real", ResourceTypeFont,
                 FontBytes({{'I', 0, 0, 0, 6, 16}, {'L', 0, 16, 0, 10, 16}}));
    sub.AddEntry("/Fonts/Real/00", ResourceTypeAlphaImage, page);
    OpenedPack pack(sub);

    CKFont font;
    font.Initialize(2);
    font.LoadFromResourcePath(u"/Fonts/Real");
    ASSERT_FLOAT_EQ(font.GetStringWidth(u"ILI", 1), 8 + 12 + 8);
    RenderFrame([&] { font.DrawString(u"ILI", 1, 40, 50, 255, KColor{255, 0, 0}); });
    EXPECT_EQ(log.CountContaining(u"CKFont::"), 0);

    const std::uint32_t red = 0xFFFF0000;
    const std::uint32_t black = 0xFF000000;
    EXPECT_EQ(Pixel(42, 58), red) << "first I";
    EXPECT_EQ(Pixel(47, 58), black) << "spacing after I";
    EXPECT_EQ(Pixel(50, 64), red) << "foot of L";
    EXPECT_EQ(Pixel(55, 52), black) << "transparent corner of L";
    EXPECT_EQ(Pixel(57, 64), red) << "right end of L's foot";
    EXPECT_EQ(Pixel(59, 64), black) << "spacing after L";
    EXPECT_EQ(Pixel(62, 58), red) << "second I";
    EXPECT_EQ(Pixel(67, 58), black) << "after the text";
    EXPECT_EQ(Pixel(42, 48), black) << "above the line";

    // An outline as labels draw it: an offset copy in another colour, then the text.
    RenderFrame([&] {
        font.DrawString(u"I", 1, 101, 51, 255, KColor{0, 0, 255});
        font.DrawString(u"I", 1, 100, 50, 255, KColor{255, 255, 255});
    });
    EXPECT_EQ(Pixel(103, 58), 0xFFFFFFFFu) << "text over its outline";
    EXPECT_EQ(Pixel(106, 58), 0xFF0000FFu) << "outline beside the text";
    EXPECT_EQ(Pixel(103, 66), 0xFF0000FFu) << "outline below the text";
    EXPECT_EQ(Pixel(108, 58), black);
    font.FreePages();
}

TEST_F(RealKitTest, PicturesDrawOpaqueWithAlphaAndThroughTheirMask) {
    // Green with a transparent right half; the mask is blue on its left half only.
    PackBytes colour =
        MakePng(8, 8, [](int x, int) -> std::uint32_t { return x < 4 ? 0xFF00FF00 : 0x0000FF00; });
    PackBytes mask =
        MakePng(8, 8, [](int x, int) -> std::uint32_t { return x < 4 ? 0xFF0000FF : 0xFF000000; });
    PackBytes solid = MakePng(8, 8, [](int, int) -> std::uint32_t { return 0xFF00FF00; });
    SubFileBuilder sub(false);
    sub.AddEntry("/Pic/Opaque", ResourceTypeImage, colour);
    sub.AddEntry("/Pic/Alpha", ResourceTypeAlphaImage, colour);
    sub.AddDouble("/Pic/Pair", solid, ResourceTypeImage, mask, ResourceTypeImage);
    OpenedPack pack(sub);

    CKTexture opaque, alpha, pair, grey;
    opaque.LoadFromResourcePath(u"/Pic/Opaque");
    alpha.LoadFromResourcePath(u"/Pic/Alpha");
    pair.LoadFromResourcePath(u"/Pic/Pair");
    grey.LoadFromResourcePath(u"/Pic/Pair");
    grey.SetGrayscale(true);
    auto at = [](float x, float y) {
        TextureDrawParams p;
        p.x = x;
        p.y = y;
        p.width = 8;
        p.height = 8;
        return p;
    };
    RenderFrame([&] {
        CKTexture::Draw(at(0, 0), 255, &opaque);
        CKTexture::Draw(at(20, 0), 255, &alpha);
        CKTexture::Draw(at(40, 0), 255, &pair);
        CKTexture::Draw(at(60, 0), 255, &grey);
        TextureDrawParams tinted = at(80, 0);
        tinted.green = 0x80;
        CKTexture::Draw(tinted, 255, &alpha);
    });
    EXPECT_EQ(Pixel(6, 4) & 0xFF000000, 0xFF000000u);
    EXPECT_NE(Pixel(6, 4), 0xFF000000u) << "a 16-bit picture drops its alpha";
    EXPECT_EQ(Pixel(22, 4), 0xFF00FF00u);
    EXPECT_EQ(Pixel(26, 4), 0xFF000000u) << "alpha kept";
    EXPECT_EQ(Pixel(42, 4), 0xFF00FF00u) << "mask blue 255";
    EXPECT_EQ(Pixel(46, 4), 0xFF000000u) << "mask blue 0";
    const std::uint32_t g = Pixel(62, 4);
    EXPECT_EQ((g >> 16) & 0xFF, (g >> 8) & 0xFF) << "greyscale";
    EXPECT_EQ(g & 0xFF, (g >> 8) & 0xFF);
    EXPECT_EQ(Pixel(66, 4), 0xFF000000u);
    EXPECT_NEAR(static_cast<int>((Pixel(82, 4) >> 8) & 0xFF), 0x80, 2) << "tint";
}

// After a scene switch releases every texture, pictures decoded ahead come back from what
// the kit kept of them at their first draw: no frame waits for them, and they look the same.
TEST_F(RealKitTest, PicturesReleasedAtASwitchAreTakenBackAtOnceWhenDecodedAhead) {
    PackBytes colour =
        MakePng(8, 8, [](int x, int) -> std::uint32_t { return x < 4 ? 0xFF00FF00 : 0x800000FFu; });
    SubFileBuilder sub(false);
    sub.AddEntry("/Pic/Alpha", ResourceTypeAlphaImage, colour);
    sub.AddEntry("/Pic/Opaque", ResourceTypeImage, colour);
    OpenedPack pack(sub);
    CKTexture alpha, opaque;
    alpha.LoadFromResourcePath(u"/Pic/Alpha");
    opaque.LoadFromResourcePath(u"/Pic/Opaque");
    TextureDrawParams p;
    p.width = p.height = 8;
    auto draw = [&] {
        p.x = 0;
        CKTexture::Draw(p, 255, &alpha);
        p.x = 20;
        CKTexture::Draw(p, 255, &opaque);
    };
    CKTexture::SetDecodeAhead(true);
    DecodePool::Hold(true);  // a worker could finish so small a picture before the draw looks
    RenderFrame(draw);
    EXPECT_TRUE(CKTexture::TakeIncompleteFrame()) << "the first draw waits for its decoding";
    DecodePool::Hold(false);
    CKTexture::WaitForDecoding();
    RenderFrame(draw);
    EXPECT_FALSE(CKTexture::TakeIncompleteFrame());
    const std::vector<std::uint32_t> before = pixels;
    CKTexture::UnloadAll();
    EXPECT_FALSE(alpha.IsLoaded());
    RenderFrame(draw);
    CKTexture::SetDecodeAhead(false);
    EXPECT_FALSE(CKTexture::TakeIncompleteFrame()) << "kept: nothing to wait for";
    EXPECT_TRUE(alpha.IsLoaded());
    EXPECT_TRUE(opaque.IsLoaded());
    EXPECT_EQ(CKTexture::CountListed(), 2);
    EXPECT_EQ(pixels, before);
}

// An animation's first frame drawn has the next ones decoded ahead: when the animation moves
// on, no frame waits. A scene switch lets go of the guesses not drawn.
TEST_F(RealKitTest, AnAnimationsNextFramesAreDecodedAheadOfTheirDraw) {
    constexpr int kFrames = 12;
    std::vector<PackPart> frames;
    for (int i = 0; i < kFrames; ++i)
        frames.push_back(PackPart::Leaf(
            ResourceTypeAlphaImage,
            MakePng(8, 8, [i](int, int) -> std::uint32_t { return 0xFF000000u | (i * 20u); })));
    SubFileBuilder sub(false);
    sub.AddMulti("/Anim", std::move(frames));
    OpenedPack pack(sub);
    std::vector<CKTexture> textures(kFrames);
    CKTexture::LoadFromMultiResourcePath(textures.data(), u"/Anim", kFrames);
    auto drawFrame = [&](int i) {
        TextureDrawParams p;
        p.width = p.height = 8;
        RenderFrame([&] { CKTexture::Draw(p, 255, &textures[std::size_t(i)]); });
    };
    CKTexture::SetDecodeAhead(true);
    drawFrame(0);  // it may wait for its own decode, or find it done already
    CKTexture::TakeIncompleteFrame();
    EXPECT_EQ(CKTexture::BytesDecodedAhead(), 8u * 8 * 8 * 4) << "eight frames ahead";
    CKTexture::WaitForDecoding();
    for (int i = 0; i < kFrames; ++i) {
        drawFrame(i);
        EXPECT_FALSE(CKTexture::TakeIncompleteFrame()) << "frame " << i;
        EXPECT_EQ(Pixel(1, 1) & 0xFF, std::uint32_t(i * 20)) << "frame " << i;
        CKTexture::WaitForDecoding();  // what the frame asked ahead, before the next
    }
    EXPECT_EQ(CKTexture::BytesDecodedAhead(), 0u) << "every guess was drawn";

    for (CKTexture& t : textures)
        t.Unload();  // as an animation lets its frames go after use
    drawFrame(0);
    EXPECT_GT(CKTexture::BytesDecodedAhead(), 0u);
    CKTexture::UnloadAll();
    CKTexture::SetDecodeAhead(false);
    CKTexture::TakeIncompleteFrame();
    EXPECT_EQ(CKTexture::BytesDecodedAhead(), 0u);
    CKTexture::WaitForDecoding();
}

// A scene's pictures (those it drew last time, or those bound while it was built) are
// decoded ahead all at once when it opens: what the kit still keeps of them is taken out of
// its keeping before the scene that goes releases its own, the rest decodes on the workers,
// and the first frame waits for none. Another scene's guesses go at the switch.
TEST_F(RealKitTest, AScenesPicturesAreDecodedAheadTogetherWhenItOpens) {
    constexpr int kMenu = 3, kMap = 5, kBuilt = 7;
    auto picture = [](std::uint32_t colour) {
        return MakePng(8, 8, [colour](int, int) { return colour; });
    };
    SubFileBuilder sub(false);
    sub.AddEntry("/Pic/Castle", ResourceTypeAlphaImage, picture(0xFF0000C0));
    sub.AddEntry("/Pic/Flag", ResourceTypeAlphaImage, picture(0xFF00C000));
    sub.AddEntry("/Pic/Road", ResourceTypeAlphaImage, picture(0xFFC00000));
    sub.AddEntry("/Pic/Shop", ResourceTypeAlphaImage, picture(0xFFC0C000));
    OpenedPack pack(sub);
    for (int set : {kMenu, kMap, kBuilt})
        CKTexture::RenewSet(set);
    CKTexture castle, flag, road, shop;
    castle.LoadFromResourcePath(u"/Pic/Castle");
    flag.LoadFromResourcePath(u"/Pic/Flag");
    road.LoadFromResourcePath(u"/Pic/Road");
    CKTexture::SetBindingSet(kBuilt);
    shop.LoadFromResourcePath(u"/Pic/Shop");
    CKTexture::SetBindingSet(CKTexture::kNoPictureSet);
    EXPECT_EQ(CKTexture::CountInSet(kBuilt), 1) << "bound while its scene was built";
    TextureDrawParams p;
    p.width = p.height = 8;
    auto draw = [&](int set, std::initializer_list<CKTexture*> textures) {
        RenderFrame([&] {
            CKTexture::SetDrawingSet(set);
            p.x = 0;
            for (CKTexture* t : textures) {
                CKTexture::Draw(p, 255, t);
                p.x += 10;
            }
            CKTexture::SetDrawingSet(CKTexture::kNoPictureSet);
        });
    };
    CKTexture::SetDecodeAhead(true);
    draw(kMenu, {&castle, &flag, &castle});
    CKTexture::WaitForDecoding();
    draw(kMenu, {&castle, &flag});
    const std::vector<std::uint32_t> menu = pixels;
    EXPECT_EQ(CKTexture::CountInSet(kMenu), 2) << "each picture once";

    // Menu -> map: the map has nothing to take back; the menu's pictures go to the kit.
    CKTexture::DecodeSet(kMap);
    CKTexture::UnloadAll(kMap);
    draw(kMap, {&road});
    CKTexture::TakeIncompleteFrame();
    CKTexture::WaitForDecoding();
    draw(kMap, {&road});
    // Map -> menu: its pictures come back from the kit at once, held across the switch.
    CKTexture::DecodeSet(kMenu);
    EXPECT_EQ(CKTexture::BytesDecodedAhead(), 2u * 8 * 8 * 4);
    CKTexture::UnloadAll(kMenu);
    EXPECT_EQ(CKTexture::BytesDecodedAhead(), 2u * 8 * 8 * 4) << "the opening scene's stay";
    castle.Initialize();  // as a scene's Open may ask: the picture decoded ahead stays
    EXPECT_EQ(CKTexture::BytesDecodedAhead(), 2u * 8 * 8 * 4);
    CKTexture::RenewSet(kMenu);
    EXPECT_EQ(CKTexture::CountInSet(kMenu), 0);
    draw(kMenu, {&castle, &flag});
    EXPECT_FALSE(CKTexture::TakeIncompleteFrame()) << "nothing to wait for";
    EXPECT_EQ(pixels, menu);
    EXPECT_EQ(CKTexture::CountInSet(kMenu), 2) << "the visit's draws";
    EXPECT_EQ(CKTexture::BytesDecodedAhead(), 0u);

    // A scene never drawn has what was bound for it decoded on the workers; a switch to
    // another scene lets that guess go.
    DecodePool::Hold(true);
    CKTexture::DecodeSet(kBuilt);
    EXPECT_EQ(CKTexture::BytesDecodedAhead(), 8u * 8 * 4);
    CKTexture::UnloadAll(kMap);
    EXPECT_EQ(CKTexture::BytesDecodedAhead(), 0u);
    DecodePool::Hold(false);
    CKTexture::WaitForDecoding();
    CKTexture::DecodeSet(kBuilt);
    CKTexture::WaitForDecoding();
    draw(kBuilt, {&shop});
    EXPECT_FALSE(CKTexture::TakeIncompleteFrame()) << "decoded ahead on a worker";
    EXPECT_EQ(Pixel(1, 1), 0xFFC0C000u);
    CKTexture::SetDecodeAhead(false);

    // A texture that goes leaves its sets.
    {
        CKTexture passing;
        passing.LoadFromResourcePath(u"/Pic/Road");
        draw(kMap, {&passing});
        EXPECT_EQ(CKTexture::CountInSet(kMap), 2);
    }
    EXPECT_EQ(CKTexture::CountInSet(kMap), 1);
    for (int set : {kMenu, kMap, kBuilt})
        CKTexture::RenewSet(set);
}

// A scene's pictures decoded ahead and not drawn yet (here 52 MB, still queued) leave the
// budget of its animations' next frames whole.
TEST_F(RealKitTest, AScenesPicturesDecodedAheadLeaveItsAnimationsTheirOwnBudget) {
    constexpr int kSet = 9, kLarge = 13, kFrames = 12;
    const PackBytes large = MakePng(1024, 1024, [](int, int) { return 0xFF406080u; });
    std::vector<PackPart> frames;
    for (int i = 0; i < kFrames; ++i)
        frames.push_back(PackPart::Leaf(ResourceTypeAlphaImage,
                                        MakePng(8, 8, [](int, int) { return 0xFF000000u; })));
    SubFileBuilder sub(false);
    for (int i = 0; i < kLarge; ++i)
        sub.AddEntry("/Wall/" + std::to_string(i), ResourceTypeAlphaImage, large);
    sub.AddMulti("/Anim", std::move(frames));
    OpenedPack pack(sub);
    CKTexture::RenewSet(kSet);
    std::vector<CKTexture> walls(kLarge), animation(kFrames);
    CKTexture::SetBindingSet(kSet);
    for (int i = 0; i < kLarge; ++i)
        walls[std::size_t(i)].LoadFromResourcePath(u"/Wall/" + WidenUtf8(std::to_string(i)));
    CKTexture::SetBindingSet(CKTexture::kNoPictureSet);
    CKTexture::LoadFromMultiResourcePath(animation.data(), u"/Anim", kFrames);
    CKTexture::SetDecodeAhead(true);
    DecodePool::Hold(true);
    CKTexture::DecodeSet(kSet);
    const std::size_t scene = std::size_t(kLarge) * 1024 * 1024 * 4;
    EXPECT_EQ(CKTexture::BytesDecodedAhead(), scene);
    TextureDrawParams p;
    p.width = p.height = 8;
    RenderFrame([&] { CKTexture::Draw(p, 255, &animation[0]); });
    EXPECT_EQ(CKTexture::BytesDecodedAhead(), scene + 8u * 8 * 8 * 4) << "eight frames ahead";
    CKTexture::UnloadAll();
    DecodePool::Hold(false);
    CKTexture::WaitForDecoding();
    CKTexture::SetDecodeAhead(false);
    CKTexture::TakeIncompleteFrame();
    CKTexture::RenewSet(kSet);
}

TEST_F(RealKitTest, ASoundPlaysPausesResumesAndSlides) {
    if (kit->Sound_IsSilent()) GTEST_SKIP() << "no sound device";
    SubFileBuilder sub(false);
    sub.AddEntry("/Sounds/Tone", 2, MakeWav(3000));
    OpenedPack pack(sub);
    CKSound::SetGroupVolume(SoundGroupMusic, 100);

    CKSound tone;
    tone.Initialize(u"/Sounds/Tone", SoundGroupMusic, true, 100, true);
    pack.Close();
    tone.Play();
    EXPECT_TRUE(tone.IsPlaying());
    tone.Pause();
    EXPECT_FALSE(tone.IsPlaying());
    tone.Resume();
    EXPECT_TRUE(tone.IsPlaying());

    kit->Sound().SetClock(0);
    tone.FadeOut(0.05f);
    kit->Sound().SetClock(120);
    kit->Sound().Update();
    EXPECT_TRUE(tone.IsPlaying()) << "a slide to 0 keeps the channel playing";

    CKSound::SetGroupVolume(SoundGroupMusic, 40);
    tone.FadeIn(0.05f);
    kit->Sound().SetClock(240);
    kit->Sound().Update();
    EXPECT_TRUE(tone.IsPlaying());

    CKSound::PauseAll();
    EXPECT_FALSE(tone.IsPlaying());
    CKSound::ResumeAll();
    EXPECT_TRUE(tone.IsPlaying());
    tone.Stop();
    EXPECT_FALSE(tone.IsPlaying());
    tone.Resume();
    EXPECT_TRUE(tone.IsPlaying()) << "resume starts a stopped stream";
    tone.Play();
    EXPECT_TRUE(tone.IsPlaying()) << "play restarts";
    tone.Free();
    CKSound::SetGroupVolume(SoundGroupMusic, 0);
}

}  // namespace
