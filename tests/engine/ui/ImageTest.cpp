/*
 * Covers the image, which draws one texture, and the animation, which is an image that swaps its
 * texture as updates count down. Setting a texture fits the size and resets alpha and angle, and a
 * frame change in an animation does the same. Textures belong to the tests, while images only
 * point at them: drawing loads the GPU copy, and Pause or Free releases it. The checks read the
 * recorded quads, and textures of different sizes make it plain which one is in use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/CKResourceFile.h"
#include "engine/ui/CKCAnimation.h"
#include "engine/ui/CKCImage.h"
#include "engine/ui/UiFixture.h"
#include "tools/pack/PackWriter.h"

using ImageTest = UiTest;

TEST_F(ImageTest, SetTextureFitsTheImageButKeepsPositionAndHotSpot) {
    TestTexture picture(64, 32);
    CKCImage image;
    image.SetPosition(10, 20);
    image.SetHotSpot(5, 6);
    image.SetAlpha(9);
    image.SetAngle(1);
    image.SetTexture(picture.get());
    EXPECT_EQ(image.GetRect().x, 10);
    EXPECT_EQ(image.GetRect().w, 64);
    EXPECT_EQ(image.GetRect().h, 32);
    // The 9 and the angle of 1 set above are overwritten, so alpha and angle have to be set after
    // the texture, not before.
    EXPECT_EQ(image.GetAlpha(), 255);
    EXPECT_EQ(image.GetAngle(), 0);
    EXPECT_EQ(image.GetHotSpotX(), 5);
    EXPECT_EQ(image.GetSourceRect().w, 64);
    EXPECT_TRUE(log.texts.empty());

    // A null texture only detaches.
    image.SetAlpha(9);
    image.SetTexture(nullptr);
    EXPECT_EQ(image.GetTexture(), nullptr);
    EXPECT_EQ(image.GetAlpha(), 9);
    // The size of the detached texture stays behind, as does the alpha set just before.
    EXPECT_EQ(image.GetRect().w, 64);

    TestTexture tiny(3, 8);
    image.SetTexture(tiny.get());
    // The warning does not reject the texture: the image still takes its width of 3.
    EXPECT_EQ(log.Count(u"Texture size is too low: 3.000000x8.000000"), 1);
    EXPECT_EQ(image.GetRect().w, 3);
}

TEST_F(ImageTest, RenderDrawsTheTextureWithTintAndAlpha) {
    TestTexture picture(64, 32);
    CKCImage image;
    image.InitializeWithTexture(picture.get());
    EXPECT_EQ(image.GetState(), ComponentInitialized);
    // Follows the texture on purpose, since attaching one would reset the alpha set below.
    image.SetPosition(10, 20);
    image.SetColor(KColor{0x10, 0x20, 0x30});
    image.SetAlpha(0x80);
    image.Render();
    ASSERT_EQ(kit.quads.size(), 1u);
    const KitQuad& q = kit.quads[0];
    EXPECT_EQ(q.v[0].x, 10);
    EXPECT_EQ(q.v[0].y, 20);
    EXPECT_EQ(q.v[2].x, 74);
    EXPECT_EQ(q.v[2].y, 52);
    // Alpha is the top byte, followed by red, green and blue.
    EXPECT_EQ(q.v[0].colour, 0x80102030u);
    // The image was never resumed, so drawing is what loaded the texture.
    EXPECT_NE(q.texture, 0u);

    kit.ClearRecords();
    image.SetAlpha(0);
    image.Render();
    // Has a size but no texture, and so draws nothing, just like alpha 0 above.
    CKCImage empty;
    empty.SetSize(10, 10);
    empty.Render();
    EXPECT_TRUE(kit.quads.empty());
}

TEST_F(ImageTest, ReplaceTextureKeepsTheSizeSoTheNewPictureStretches) {
    TestTexture small(16, 16), large(64, 32);
    CKCImage image;
    image.SetTexture(small.get());
    image.SetAlpha(50);
    // Unlike SetTexture, this swaps only the picture. The 64 by 32 texture is then squeezed into
    // the 16 by 16 rectangle.
    image.ReplaceTexture(large.get());
    EXPECT_EQ(image.GetTexture(), large.get());
    EXPECT_EQ(image.GetWidth(), 16);
    EXPECT_EQ(image.GetAlpha(), 50);
    image.Render();
    ASSERT_EQ(kit.quads.size(), 1u);
    EXPECT_EQ(kit.quads[0].v[2].x, 16);
    EXPECT_EQ(kit.quads[0].v[2].y, 16);
}

TEST_F(ImageTest, GreyscaleChangeReloadsTheTextureInTheOtherColours) {
    TestTexture picture(8, 8);
    CKCImage image;
    image.SetTexture(picture.get());
    image.Render();
    const KitTexture colour = kit.quads.back().texture;
    EXPECT_FALSE(kit.TextureGreyscale(colour));

    // Only sets the flag. The texture is replaced at the next Render, when its colours no longer
    // agree with the flag.
    image.EnableGrayscale();
    image.Render();
    const KitTexture grey = kit.quads.back().texture;
    EXPECT_TRUE(kit.TextureGreyscale(grey));
    // The colour copy is released rather than kept beside the grey one, so the old handle must not
    // be used after the switch.
    EXPECT_FALSE(kit.TextureExists(colour));
    image.Render();
    EXPECT_EQ(kit.quads.back().texture, grey);  // no reload while the flag agrees

    image.DisableGrayscale();
    image.Render();
    EXPECT_FALSE(kit.TextureGreyscale(kit.quads.back().texture));
}

TEST_F(ImageTest, PauseAndFreeReleaseTheGpuCopyOnly) {
    TestTexture picture(8, 8);
    CKCImage image;
    image.InitializeWithTexture(picture.get());
    image.Resume();
    image.Render();
    ASSERT_TRUE(picture->IsLoaded());
    EXPECT_TRUE(image.Pause());
    EXPECT_FALSE(picture->IsLoaded());
    // The source survives, which lets the texture be loaded again after the next Resume.
    EXPECT_TRUE(picture->HasSource());

    // Loaded and open again, so that Free has to release, close and detach in one call.
    image.Resume();
    image.Open();
    image.Render();
    image.Free();
    EXPECT_FALSE(picture->IsLoaded());
    EXPECT_EQ(image.GetTexture(), nullptr);
    EXPECT_FALSE(image.IsOpen());
    EXPECT_EQ(image.GetState(), ComponentNotInitialized);
}

// The three frames differ in size, so a width or height is enough to identify the current one.
class AnimationTest : public UiTest {
  protected:
    // The texture shown after each of `updates` updates.
    std::vector<CKTexture*> Run(CKCAnimation& played, int updates) {
        // Entry 0 is the texture after the first update. The one shown before any update is not in
        // the list.
        std::vector<CKTexture*> shown;
        for (int i = 0; i < updates; ++i) {
            played.Update();
            shown.push_back(played.GetTexture());
        }
        return shown;
    }
    TestTexture a{10, 10}, b{20, 20}, c{30, 30};
    CKCAnimation animation;
};

TEST_F(AnimationTest, OnceThroughThenBackToTheFirstFrameAndStopped) {
    animation.Initialize();
    animation.AddFrame(a.get(), 2);
    animation.AddFrame(b.get(), 3);
    animation.Reset();
    animation.Play();
    EXPECT_EQ(animation.GetTexture(), a.get());
    // The first frame lasts two updates, counting the one that leaves it, so the list shows it
    // once. Update 5 = 2 + 3 ends the run, returns to the first frame and stops.
    EXPECT_EQ(Run(animation, 6),
              (std::vector<CKTexture*>{a.get(), b.get(), b.get(), b.get(), a.get(), a.get()}));
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(animation.GetCurrentFrame(), 0u);
}

TEST_F(AnimationTest, LoopingWrapsAndZeroTicksHoldForEver) {
    animation.Initialize();
    animation.AddFrame(a.get(), 1);
    animation.AddFrame(b.get(), 1);
    animation.AddFrame(c.get(), 0);
    animation.SetLoop(true);
    animation.Reset();
    animation.Play();
    // The third frame has 0 ticks and is never left, so the loop does not come round. The
    // animation still counts as playing.
    EXPECT_EQ(Run(animation, 5),
              (std::vector<CKTexture*>{b.get(), c.get(), c.get(), c.get(), c.get()}));
    EXPECT_TRUE(animation.IsPlaying());

    animation.ClearFrames();
    animation.AddFrame(a.get(), 1);
    animation.AddFrame(b.get(), 1);
    // No Reset is needed: after ClearFrames the run begins at the first of the new frames.
    animation.Play();
    EXPECT_EQ(Run(animation, 3), (std::vector<CKTexture*>{b.get(), a.get(), b.get()}));
    EXPECT_TRUE(animation.IsPlaying());

    animation.Stop();
    // Stop holds the current frame, whereas a run that ends by itself goes back to the first.
    EXPECT_EQ(Run(animation, 2), (std::vector<CKTexture*>{b.get(), b.get()}));
}

TEST_F(AnimationTest, FrameChangeResetsAlphaAndAngleButNotTheDrawSize) {
    animation.Initialize();
    animation.AddFrame(a.get(), 1);
    animation.AddFrame(b.get(), 1);
    animation.Reset();
    animation.SetAlpha(100);
    animation.SetAngle(0.5f);
    animation.Play();
    animation.Update();
    EXPECT_EQ(animation.GetAlpha(), 255);
    EXPECT_EQ(animation.GetAngle(), 0);
    EXPECT_EQ(animation.GetWidth(), 20);

    animation.SetDrawSize(50, 40);
    animation.SetPosition(0, 0);
    // The second frame's single tick is used up and looping is off, so the first frame, 10 wide,
    // comes back.
    animation.Update();
    EXPECT_EQ(animation.GetWidth(), 10);  // the frame's own size until drawn
    animation.Render();
    ASSERT_EQ(kit.quads.size(), 1u);
    // The draw size replaces the frame's size only in the quad.
    EXPECT_EQ(kit.quads[0].v[2].x, 50);
    EXPECT_EQ(kit.quads[0].v[2].y, 40);
}

TEST_F(AnimationTest, PauseReleasesEveryFrameAndFreeForgetsThem) {
    animation.Initialize();
    animation.AddFrame(a.get(), 1);
    animation.AddFrame(b.get(), 1);
    animation.Resume();
    // Both textures are loaded by hand, so the pause has to release a frame that was never shown
    // as well as the current one.
    a->Initialize();
    b->Initialize();
    EXPECT_TRUE(animation.Pause());
    EXPECT_FALSE(a->IsLoaded());
    EXPECT_FALSE(b->IsLoaded());
    animation.Free();
    EXPECT_EQ(animation.CountFrames(), 0u);
    EXPECT_EQ(animation.GetState(), ComponentNotInitialized);
}

TEST_F(AnimationTest, FramesFromNeighbouringEntriesAndFromAListResource) {
    // The process id in the name keeps test processes running at the same time from overwriting
    // each other's pack.
    const auto path =
        std::filesystem::current_path() / ("ui_anim_" + std::to_string(::getpid()) + ".pak");
    // Two ways to store frames: separate entries in a row, and one entry with a list of parts.
    // Each picture has its own size, which later proves the order.
    PackWriter writer;
    writer.AddSubFile(true)
        .AddEntry("/Walk/00", 1, PngHeader(10, 11))
        .AddEntry("/Walk/01", 1, PngHeader(12, 13))
        .AddEntry("/Walk/02", 1, PngHeader(14, 15))
        .AddMulti("/Spin",
                  {PackPart::Leaf(1, PngHeader(20, 21)), PackPart::Leaf(1, PngHeader(22, 23))});
    ASSERT_TRUE(writer.Write(path));
    CKResourceFile* pack = OpenResourceFile(WidenUtf8(path.string()), 0);
    ASSERT_NE(pack, nullptr);

    CKTexture walk[3];
    CKResource* first = FindResource(u"/Walk/00");
    ASSERT_NE(first, nullptr);
    // Neighbour 0 is the entry itself, 1 and 2 are the ones that follow it in the pack.
    for (int i = 0; i < 3; ++i)
        walk[i].LoadFromResource(first->GetNeighbour(i));
    CKTexture spin[2];
    // Fills both textures from the parts of one entry, in their stored order.
    CKTexture::LoadFromMultiResourcePath(spin, u"/Spin", 2);

    CKCAnimation walking;
    walking.Initialize();
    for (CKTexture& t : walk)
        walking.AddFrame(&t, 2);
    walking.SetLoop(true);
    walking.Reset();
    walking.Play();
    std::vector<float> widths;
    for (int i = 0; i < 6; ++i) {
        walking.Update();
        widths.push_back(walking.GetWidth());
    }
    // Two updates per frame: the second, fourth and sixth change the picture, and the sixth wraps
    // back to the first.
    EXPECT_EQ(widths, (std::vector<float>{10, 12, 12, 14, 14, 10}));

    animation.Initialize();
    for (CKTexture& t : spin)
        animation.AddFrame(&t, 1);
    animation.Reset();
    animation.Play();
    EXPECT_EQ(animation.GetWidth(), 20);
    animation.Update();
    EXPECT_EQ(animation.GetHeight(), 23);

    // Taken down in reverse: the animations let go of their textures, then the pack is closed, and
    // only then is its file deleted.
    walking.Free();
    animation.Free();
    CloseResourceFile(pack);
    std::filesystem::remove(path);
}
