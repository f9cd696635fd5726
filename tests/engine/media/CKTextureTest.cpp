/*
 * Checks how a texture is bound, made, drawn and released, using a fake kit that records each quad
 * and counts live textures, so a draw can be read back as plain numbers. A test binds a CKTexture
 * to a picture in a small pack, lets Draw or Initialize make the kit texture, then compares quads,
 * counts and log lines. The list of loaded textures and the decode-ahead switch are static and
 * outlive a test, so the fixtures reset them when they end. The later tests turn decoding ahead on
 * and hold the worker pool, which fixes the moment a decode can finish.
 */
#include "engine/media/CKTexture.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <thread>

#include "MediaFixture.h"
#include "engine/data/PackDamage.h"
#include "engine/media/DecodePool.h"

namespace {

// Construction and destruction order matter here: the base installs the fake kit before the pack
// is opened, and at the end the textures are unloaded first, then the pack closes, then the kit
// goes.
class TextureTest : public FakeKitTest {
  protected:
    TextureTest() {
        SubFileBuilder sub(true);
        sub.AddEntry("/Pic/Opaque", ResourceTypeImage, PngHeader(100, 50));
        sub.AddEntry("/Pic/Alpha", ResourceTypeAlphaImage, PngHeader(64, 32));
        sub.AddDouble("/Pic/Pair", PngHeader(40, 20), ResourceTypeImage, PngHeader(40, 20),
                      ResourceTypeImage);
        // The bytes are a PNG header like the others, so this entry is refused for its font type
        // and not for its content.
        sub.AddEntry("/Pic/Font", ResourceTypeFont, PngHeader(8, 8));
        sub.AddEntry("/Pic/Garbage", ResourceTypeAlphaImage, PackBytes(40, 0x5A));
        // The widths 10, 11 and 12 differ so that a test can tell from the width which part a
        // texture was bound to.
        sub.AddMulti("/Pic/Frames", {PackPart::Leaf(ResourceTypeAlphaImage, PngHeader(10, 10)),
                                     PackPart::Leaf(ResourceTypeAlphaImage, PngHeader(11, 11)),
                                     PackPart::Leaf(ResourceTypeAlphaImage, PngHeader(12, 12))});
        // OpenedPack copies the entries out and writes them to disk, so the builder may go at the
        // end of the constructor.
        pack = std::make_unique<OpenedPack>(sub);
    }
    ~TextureTest() override { CKTexture::UnloadAll(); }

    static TextureDrawParams At(float x, float y, float w, float h) {
        TextureDrawParams p;
        p.x = x;
        p.y = y;
        p.width = w;
        p.height = h;
        return p;
    }
    // Needs at least one recorded quad: back() on an empty list is undefined, hence the ASSERT on
    // the quad count in tests where a draw might have produced none.
    const KitQuad& LastQuad() const { return kit.quads.back(); }

    // Stays open for the whole test, because binding reads only the size and the picture itself is
    // decoded at a later draw.
    std::unique_ptr<OpenedPack> pack;
};

// The tolerance is for rotated corners: pi / 2 as a float is not exact, so its cosine is a tiny
// number and not 0.
void ExpectCorner(const KitVertex& v, float x, float y) {
    EXPECT_NEAR(v.x, x, 1e-3) << "corner x";
    EXPECT_NEAR(v.y, y, 1e-3) << "corner y";
}

TEST_F(TextureTest, BindingReadsThePictureSizeAndDrawingMakesTheTextureLazily) {
    CKTexture t;
    t.LoadFromResourcePath(u"/Pic/Opaque");
    EXPECT_TRUE(t.HasSource());
    EXPECT_EQ(t.GetImageWidth(), 100);
    EXPECT_EQ(t.GetImageHeight(), 50);
    EXPECT_FALSE(t.IsLoaded());
    // The size came from the picture's header alone; no kit texture has been made for it.
    EXPECT_EQ(kit.LiveTextureCount(), 0);

    CKTexture::Draw(At(10, 20, 100, 50), 255, &t);
    ASSERT_EQ(kit.quads.size(), 1u);
    EXPECT_TRUE(t.IsLoaded());
    EXPECT_EQ(CKTexture::CountListed(), 1);
    const KitQuad& q = LastQuad();
    EXPECT_NE(q.texture, 0u);
    EXPECT_FALSE(kit.TextureBits32(q.texture)) << "type 0 loads as 16 bits";
    EXPECT_EQ(q.blend, KitBlendDefault);
    // Corners run clockwise from the top left: x 10 to 10 + 100, y 20 to 20 + 50.
    ExpectCorner(q.v[0], 10, 20);
    ExpectCorner(q.v[1], 110, 20);
    ExpectCorner(q.v[2], 110, 70);
    ExpectCorner(q.v[3], 10, 70);
    EXPECT_FLOAT_EQ(q.v[2].u, 1);
    EXPECT_FLOAT_EQ(q.v[2].v, 1);
    for (const KitVertex& v : q.v) {
        // The colour holds alpha in the top byte, then red, green and blue. Alpha 255 with the
        // untouched default tint gives all ones.
        EXPECT_EQ(v.colour, 0xFFFFFFFFu);
        EXPECT_FLOAT_EQ(v.z, 0.5f);
    }

    CKTexture alpha;
    alpha.LoadFromResourcePath(u"/Pic/Alpha");
    CKTexture::Draw(At(0, 0, 64, 32), 255, &alpha);
    EXPECT_TRUE(kit.TextureBits32(LastQuad().texture)) << "type 1 loads with alpha";
}

TEST_F(TextureTest, AJpegSizeIsFoundBehindLargeMetadata) {
    // Two full-length APP1 segments push the frame header past the first 64 KB.
    PackBytes jpeg = {0xFF, 0xD8};
    for (int segment = 0; segment < 2; ++segment) {
        jpeg.insert(jpeg.end(), {0xFF, 0xE1, 0xFF, 0xFF});
        // A segment's length counts its own two bytes, so 0xFFFF is followed by 65533 bytes of
        // content. With the marker that is 65537 bytes a segment, which puts the frame header at 2
        // + 2 * 65537 = 131076.
        jpeg.insert(jpeg.end(), 0xFFFF - 2, 0);
    }
    // A progressive frame header of length 11: 8 bits a sample, then the height before the width,
    // 0x012C = 300 and 0x0258 = 600, then one component.
    jpeg.insert(jpeg.end(), {0xFF, 0xC2, 0, 11, 8, 0x01, 0x2C, 0x02, 0x58, 1, 1, 0x11, 0});
    jpeg.insert(jpeg.end(), {0xFF, 0xD9});
    SubFileBuilder sub(false);
    sub.AddEntry("/Pic/Photo", ResourceTypeImage, jpeg);
    // Opened beside the fixture's own pack; the path lookup has to find the picture with both
    // open.
    OpenedPack photos(sub);
    CKTexture t;
    t.LoadFromResourcePath(u"/Pic/Photo");
    EXPECT_EQ(t.GetImageWidth(), 600);
    EXPECT_EQ(t.GetImageHeight(), 300);
}

TEST_F(TextureTest, ScalingAndRotationKeepTheHotSpotInPlace) {
    CKTexture t;
    t.LoadFromResourcePath(u"/Pic/Opaque");  // 100 x 50
    TextureDrawParams p = At(300, 100, 200, 50);
    p.hotX = 50;
    p.hotY = 25;
    CKTexture::Draw(p, 255, &t);
    // The hot spot is in picture pixels and stays at x = 300 + 50 = 350. Width 200 over 100
    // doubles the distances to it, so the left edge is 50 * 2 = 100 away from it and lands on 250.
    // The height is unscaled, so y stays 100 to 150.
    ExpectCorner(LastQuad().v[0], 300 + 50 - 100, 100);
    ExpectCorner(LastQuad().v[2], 300 + 50 + 100, 150);

    // A quarter turn about (350, 125) at the picture's own size.
    p = At(300, 100, 100, 50);
    p.hotX = 50;
    p.hotY = 25;
    p.angle = std::numbers::pi_v<float> / 2;
    CKTexture::Draw(p, 255, &t);
    ExpectCorner(LastQuad().v[0], 350 + 25, 125 - 50);  // top-left (-50, -25) turns to (25, -50)
    // The turn takes (x, y) to (-y, x) about the hot spot: top-right (50, -25) becomes (25, 50),
    // which is (375, 175) on screen.
    ExpectCorner(LastQuad().v[1], 350 + 25, 125 + 50);
    ExpectCorner(LastQuad().v[2], 350 - 25, 125 + 50);
    ExpectCorner(LastQuad().v[3], 350 - 25, 125 - 50);

    // The same rectangle and angle about another hot spot must move the corners.
    p.hotX = 0;
    p.hotY = 0;
    CKTexture::Draw(p, 255, &t);
    // The pivot is now the top-left corner, which therefore stays put, while the opposite corner
    // (100, 50) turns to (-50, 100).
    ExpectCorner(LastQuad().v[0], 300, 100);
    ExpectCorner(LastQuad().v[2], 300 - 50, 200);
}

TEST_F(TextureTest, SourceRectangleAndColourAreKeptUntilChanged) {
    CKTexture t;
    t.LoadFromResourcePath(u"/Pic/Opaque");
    TextureDrawParams p = At(0, 0, 32, 32);
    p.sourceRect = KRect(0, 0, 32, 32);
    p.red = 0x10;
    p.green = 0x20;
    p.blue = 0x30;
    CKTexture::Draw(p, 0x80, &t);
    // An empty rectangle means "leave it as it is": the next two draws must still show the 32 x 32
    // part, with u = 32 / 100, and not fall back to the whole picture with u = 1.
    p.sourceRect = KRect();
    CKTexture::Draw(p, 0x80, &t);
    CKTexture::Draw(p, 0x80, &t);
    ASSERT_EQ(kit.quads.size(), 3u);
    for (const KitQuad& q : kit.quads) {
        EXPECT_FLOAT_EQ(q.v[0].u, 0);
        EXPECT_FLOAT_EQ(q.v[2].u, 32.0f / 100);
        EXPECT_FLOAT_EQ(q.v[2].v, 32.0f / 50);
        for (const KitVertex& v : q.v)
            EXPECT_EQ(v.colour, 0x80102030u);
    }
    // Left, top, width and height: (50 + 50) / 100 gives u = 1 at the right edge. Read as two
    // corners, these numbers would give an empty rectangle.
    p.sourceRect = KRect(50, 25, 50, 25);
    CKTexture::Draw(p, 255, &t);
    EXPECT_FLOAT_EQ(LastQuad().v[0].u, 0.5f);
    EXPECT_FLOAT_EQ(LastQuad().v[0].v, 0.5f);
    EXPECT_FLOAT_EQ(LastQuad().v[2].u, 1);
    EXPECT_EQ(LastQuad().v[3].colour, 0xFF102030u);
}

TEST_F(TextureTest, SceneSwitchReleasesEveryTextureAndTheNextDrawMakesItAgain) {
    CKTexture a, b;
    a.LoadFromResourcePath(u"/Pic/Opaque");
    b.LoadFromResourcePath(u"/Pic/Alpha");
    CKTexture::Draw(At(0, 0, 100, 50), 255, &a);
    // Made without a draw, yet it must be listed too, or the switch below would leave its kit
    // texture alive.
    b.Initialize();
    EXPECT_EQ(CKTexture::CountListed(), 2);
    EXPECT_EQ(kit.LiveTextureCount(), 2);

    CKTexture::UnloadAll();
    EXPECT_EQ(CKTexture::CountListed(), 0);
    EXPECT_EQ(kit.LiveTextureCount(), 0);
    EXPECT_FALSE(a.IsLoaded());
    EXPECT_TRUE(a.HasSource());
    a.Unload(true);  // finds nothing to remove

    CKTexture::Draw(At(0, 0, 100, 50), 255, &a);
    EXPECT_TRUE(a.IsLoaded());
    // Only the texture that was drawn comes back; the other stays released until something asks
    // for it.
    EXPECT_EQ(CKTexture::CountListed(), 1);
    EXPECT_EQ(kit.LiveTextureCount(), 1);
    EXPECT_EQ(kit.quads.size(), 2u);
}

TEST_F(TextureTest, AnUnloadedButListedTextureLeavesTheListWhenDestroyed) {
    {
        CKTexture t;
        t.LoadFromResourcePath(u"/Pic/Opaque");
        t.Initialize();
        // Releases the kit texture but keeps the list entry, so the destructor has to take the
        // entry out even though nothing is loaded.
        t.Unload(false);
        EXPECT_EQ(CKTexture::CountListed(), 1);
    }
    EXPECT_EQ(CKTexture::CountListed(), 0);
    CKTexture::UnloadAll();  // would touch the destroyed texture otherwise
}

TEST_F(TextureTest, PairsGreyscaleAndLists) {
    CKResource* pair = FindResource(u"/Pic/Pair");
    ASSERT_NE(pair, nullptr);
    CKTexture t;
    t.LoadFromResource(pair);
    EXPECT_TRUE(t.IsPair());
    EXPECT_EQ(t.GetImageWidth(), 40);
    t.SetGrayscale(true);
    CKTexture::Draw(At(0, 0, 40, 20), 255, &t);
    ASSERT_EQ(kit.quads.size(), 1u);
    // Both halves are type 0, which on its own loads as 16 bits; the greyscale pair has to come
    // out as 32 bits all the same.
    EXPECT_TRUE(kit.TextureBits32(LastQuad().texture));
    EXPECT_TRUE(kit.TextureGreyscale(LastQuad().texture));

    // Rebinding a former pair to a single picture forgets the mask.
    t.LoadFromResourcePath(u"/Pic/Alpha");
    EXPECT_FALSE(t.IsPair());

    CKTexture frames[4];
    // Asks for four textures from a list of three: the fourth stays unbound, and no message is
    // logged for it.
    CKTexture::LoadFromMultiResourcePath(frames, u"/Pic/Frames", 4);
    EXPECT_EQ(frames[0].GetImageWidth(), 10);
    EXPECT_EQ(frames[2].GetImageWidth(), 12);
    EXPECT_FALSE(frames[3].HasSource());

    // A single picture is not treated as a list of one: nothing is bound, again without a log
    // line.
    CKTexture notAList[2];
    CKTexture::LoadFromMultiResourcePath(notAList, u"/Pic/Opaque", 2);
    EXPECT_FALSE(notAList[0].HasSource());
    EXPECT_TRUE(log.texts.empty());
}

TEST_F(TextureTest, MissingOrBadPicturesAreLoggedAndDrawNothing) {
    CKTexture missing;
    missing.LoadFromResourcePath(u"/Pic/Nowhere");
    EXPECT_EQ(log.Count(u"CKTexture::LoadFromResource: Trying to load resource, which doesn't "
                        u"exist - /Pic/Nowhere"),
              1);
    CKTexture pairMissing;
    // The colour half exists, but a missing mask leaves the whole texture unbound.
    pairMissing.LoadFromDoubleResourcePath(u"/Pic/Opaque", u"/Pic/NoMask");
    EXPECT_EQ(log.Count(u"CKTexture::LoadFromDoubleResource: Trying to load resource (mask), "
                        u"which doesn't exist - /Pic/NoMask"),
              1);
    EXPECT_FALSE(pairMissing.HasSource());

    // A picture that fails is marked failed once: later draws (also after a scene switch)
    // neither read nor decode it again, and nothing more is logged.
    CKTexture font;
    font.LoadFromResourcePath(u"/Pic/Font");
    for (int i = 0; i < 3; ++i) {
        CKTexture::Draw(At(0, 0, 8, 8), 255, &font);
        CKTexture::UnloadAll();
    }
    EXPECT_EQ(log.Count(u"CKTexture::Initialize: Resource is not png or jpeg"), 1);

    std::vector<WString> damage;
    // The hook writes into a local vector by reference, so the previous hook has to be put back
    // before that vector goes out of scope.
    const PackDamageHook previousHook =
        SetPackDamageHook([&](const WString& packName, std::int32_t subFile, const WString& what) {
            EXPECT_TRUE(packName.empty());
            EXPECT_EQ(subFile, -1);
            damage.push_back(what);
        });
    CKTexture garbage;
    garbage.LoadFromResourcePath(u"/Pic/Garbage");
    // A header that can't be read gives width 0 at binding; the decode error is logged only once,
    // however often the picture is asked for.
    EXPECT_EQ(garbage.GetImageWidth(), 0);
    for (int i = 0; i < 3; ++i) {
        CKTexture::Draw(At(0, 0, 8, 8), 255, &garbage);
        garbage.Initialize();
    }
    EXPECT_EQ(log.CountContaining(u"CKTexture::Initialize: Can't decode"), 1) << "once per binding";
    EXPECT_EQ(damage, std::vector<WString>{u"CKTexture::Initialize: Can't decode the picture (40 "
                                           u"bytes)"})
        << "told as damage, once";
    SetPackDamageHook(previousHook);

    // Bound anew, a picture is tried again.
    CKTexture later;
    later.LoadFromResourcePath(u"/Pic/Opaque");
    kit.ScriptDecodeFailure(true);
    CKTexture::Draw(At(0, 0, 100, 50), 255, &later);
    kit.ScriptDecodeFailure(false);
    // Decoding would work again by now, but the failure belongs to the binding, so this draw must
    // not retry.
    CKTexture::Draw(At(0, 0, 100, 50), 255, &later);
    EXPECT_FALSE(later.IsLoaded());
    later.LoadFromResourcePath(u"/Pic/Opaque");
    CKTexture::Draw(At(0, 0, 100, 50), 255, &later);

    CKTexture::Draw(At(0, 0, 8, 8), 255, &missing);
    CKTexture::Draw(At(0, 0, 8, 8), 255, nullptr);
    // The one quad is from the draw after the rebinding; the failed, unbound and null textures
    // added none.
    ASSERT_EQ(kit.quads.size(), 1u);
    EXPECT_TRUE(later.IsLoaded());
}

TEST_F(TextureTest, BindingOnAnotherThreadWhileTheMainThreadSwitchesScenes) {
    constexpr int kCount = 200;
    // Sized once before the thread starts and not resized after, so the list can hold the
    // textures' addresses.
    std::vector<CKTexture> textures(kCount);
    std::thread loader([&] {
        for (CKTexture& t : textures) {
            t.LoadFromResourcePath(u"/Pic/Alpha");
            t.Initialize();
        }
    });
    for (int i = 0; i < 50; ++i) {
        // Races with Initialize on the loader thread. Which textures survive a pass depends on
        // timing, so the checks after the join cover just what holds in any order: sizes stay, and
        // a last unload leaves no kit texture behind.
        CKTexture::UnloadAll();
        (void)CKTexture::CountListed();
    }
    loader.join();
    for (CKTexture& t : textures)
        EXPECT_EQ(t.GetImageWidth(), 64);
    CKTexture::UnloadAll();
    EXPECT_EQ(kit.LiveTextureCount(), 0);
}

}  // namespace

namespace {

// Decoding ahead: the draws while a picture decodes on a worker draw nothing and mark the
// frame incomplete; once decoded, the next draw uploads and draws it.
class DecodeAheadTest : public TextureTest {
  protected:
    DecodeAheadTest() {
        CKTexture::SetDecodeAhead(true);
        // The mark is static, so one left by an earlier test is dropped before this one starts.
        CKTexture::TakeIncompleteFrame();
    }
    ~DecodeAheadTest() override {
        // The hold must be lifted before the wait, since held workers could not finish what it
        // waits for. The wait in turn comes before the base destructor, while the pack and the kit
        // are still there for the workers.
        DecodePool::Hold(false);
        CKTexture::WaitForDecoding();
        CKTexture::SetDecodeAhead(false);
        CKTexture::TakeIncompleteFrame();
    }
};

TEST_F(DecodeAheadTest, AFirstDrawWaitsForTheWorkerAndTheNextDrawsThePicture) {
    CKTexture t;
    t.LoadFromResourcePath(u"/Pic/Opaque");
    DecodePool::Hold(true);
    CKTexture::Draw(At(10, 20, 100, 50), 255, &t);
    CKTexture::Draw(At(10, 20, 100, 50), 255, &t);  // the same decode, not a second one
    EXPECT_TRUE(kit.quads.empty());
    EXPECT_FALSE(t.IsLoaded());
    // Taking the mark also clears it, so a second call reports false until another draw has to
    // wait.
    EXPECT_TRUE(CKTexture::TakeIncompleteFrame());
    EXPECT_FALSE(CKTexture::TakeIncompleteFrame()) << "taken";
    DecodePool::Hold(false);
    CKTexture::WaitForDecoding();
    // A finished decode counts as live before a draw has picked it up. One and not two shows that
    // both draws shared it.
    EXPECT_EQ(kit.LiveTextureCount(), 1);
    CKTexture::Draw(At(10, 20, 100, 50), 255, &t);
    ASSERT_EQ(kit.quads.size(), 1u);
    EXPECT_TRUE(t.IsLoaded());
    EXPECT_EQ(CKTexture::CountListed(), 1);
    EXPECT_FALSE(CKTexture::TakeIncompleteFrame());
    ExpectCorner(LastQuad().v[2], 110, 70);
}

TEST_F(DecodeAheadTest, InitializeOnTheMainThreadDecodesAheadAndElsewhereAtOnce) {
    CKTexture ahead, loader;
    ahead.LoadFromResourcePath(u"/Pic/Opaque");
    loader.LoadFromResourcePath(u"/Pic/Alpha");
    DecodePool::Hold(true);
    ahead.Initialize();
    EXPECT_FALSE(ahead.IsLoaded());
    // The pool is held, so this can only succeed by decoding on the calling thread.
    std::thread([&] { loader.Initialize(); }).join();
    EXPECT_TRUE(loader.IsLoaded());
    EXPECT_EQ(kit.LiveTextureCount(), 1);
    DecodePool::Hold(false);
    CKTexture::WaitForDecoding();
    CKTexture::Draw(At(0, 0, 100, 50), 255, &ahead);
    EXPECT_TRUE(ahead.IsLoaded());
    EXPECT_EQ(kit.quads.size(), 1u);
    // The mark was not taken since Initialize ran under the hold, so this also shows that asking
    // for a picture without drawing it marks no frame.
    EXPECT_FALSE(CKTexture::TakeIncompleteFrame());
}

TEST_F(DecodeAheadTest, UnloadedOrGoneWhileDecodingLeavesNoTextureBehind) {
    // On the heap so that it can be destroyed while its decode is still held.
    auto gone = std::make_unique<CKTexture>();
    gone->LoadFromResourcePath(u"/Pic/Alpha");
    CKTexture unloaded, rebound;
    unloaded.LoadFromResourcePath(u"/Pic/Opaque");
    rebound.LoadFromResourcePath(u"/Pic/Opaque");
    DecodePool::Hold(true);
    CKTexture::Draw(At(0, 0, 64, 32), 255, gone.get());
    CKTexture::Draw(At(0, 0, 100, 50), 255, &unloaded);
    CKTexture::Draw(At(0, 0, 100, 50), 255, &rebound);
    gone.reset();
    unloaded.Unload();
    DecodePool::Hold(false);
    CKTexture::WaitForDecoding();
    rebound.LoadFromResourcePath(u"/Pic/Alpha");  // its decode of the old binding is done
    // Three decodes were started and none may stay: one texture was destroyed, one unloaded, and
    // one bound anew after its old picture had finished but was not yet drawn.
    EXPECT_EQ(kit.LiveTextureCount(), 0);
    EXPECT_FALSE(rebound.IsLoaded());
}

TEST_F(DecodeAheadTest, APictureThatFailsNeverHoldsAFrameBack) {
    CKTexture t;
    t.LoadFromResourcePath(u"/Pic/Opaque");
    kit.ScriptDecodeFailure(true);
    CKTexture::Draw(At(0, 0, 100, 50), 255, &t);
    // Waits while the failure is still scripted; if it were switched off first, a slow worker
    // could decode the picture after all.
    CKTexture::WaitForDecoding();
    // Whether the first draw was marked depends on how fast the worker failed, so the result is
    // dropped and the draws below start clean.
    CKTexture::TakeIncompleteFrame();
    for (int i = 0; i < 3; ++i) {
        CKTexture::Draw(At(0, 0, 100, 50), 255, &t);
        EXPECT_FALSE(CKTexture::TakeIncompleteFrame()) << i;
    }
    EXPECT_EQ(log.CountContaining(u"CKTexture::Initialize: Can't decode"), 1);
    // Failed once, it is not decoded again until it is bound anew.
    kit.ScriptDecodeFailure(false);
    CKTexture::Draw(At(0, 0, 100, 50), 255, &t);
    EXPECT_EQ(kit.quads.size(), 0u);
    // Bound anew, it is decoded again and drawn: by the second draw at the latest (the first
    // draws too when the decode was quicker than it).
    t.LoadFromResourcePath(u"/Pic/Opaque");
    CKTexture::Draw(At(0, 0, 100, 50), 255, &t);
    CKTexture::WaitForDecoding();
    CKTexture::Draw(At(0, 0, 100, 50), 255, &t);
    EXPECT_GE(kit.quads.size(), 1u);
    EXPECT_LE(kit.quads.size(), 2u);
}

}  // namespace
