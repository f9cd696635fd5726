// The glasses shelf on the fake kit: the nearest glass taken, the refill tick by tick, the
// put-back, the hints while refilling.

#include "game/actors/CCOGlasses.h"

#include <gtest/gtest.h>

#include "KitchenFixture.h"

namespace {

class ShelfTest : public KitchenTest {
  protected:
    ShelfTest() {
        Prepare(shelf, ObjectGlasses, 1);
        sounds.Bind(shelf.TakeSound(), shelf.PutBackSound());
    }
    // Points at the centre of glass i.
    void PointAt(int glass) {
        CKCImage& image = shelf.GlassImage(glass);
        MouseX = shelf.GetX() + image.GetX() + image.GetWidth() / 2;
        MouseY = shelf.GetY() + image.GetY() + image.GetHeight() / 2;
    }
    CCOGlasses shelf;
};

TEST_F(ShelfTest, FiveTakesThenARefillGlassByGlass) {
    for (int glass : {2, 0, 4, 1}) {
        PointAt(glass);
        EXPECT_TRUE(SameItem(shelf.GetContent(), EmptyGlass()));
        EXPECT_FALSE(shelf.IsPresent(glass));
        EXPECT_FALSE(shelf.GlassImage(glass).IsVisible());
        EXPECT_EQ(shelf.GetLastTaken(), glass);
    }
    EXPECT_EQ(sounds.Plays(shelf.TakeSound()), 4);
    PointAt(0);  // glass 0 is gone: the nearest left is taken
    EXPECT_TRUE(SameItem(shelf.GetContent(), EmptyGlass()));
    EXPECT_FALSE(shelf.IsPresent(3));
    EXPECT_TRUE(shelf.IsBusy());
    EXPECT_TRUE(shelf.PeekContent().IsEmpty());
    EXPECT_EQ(shelf.GetLastTaken(), kNoGlass);  // the fifth cannot go back

    // A sixth click gets a hint, 54 until glass 0 is back, then 55.
    EXPECT_TRUE(shelf.GetContent().IsEmpty());
    EXPECT_EQ(tip.LastFirst(), 54);
    EXPECT_EQ(tip.requests.back().candidates, (std::vector<std::int32_t>{19, 20}));
    for (int glass = 0; glass < kShelfGlasses; ++glass) {
        Run(shelf, (glass == 0 ? 88 : 8) - 1);
        EXPECT_FALSE(shelf.GlassImage(glass).IsVisible()) << glass;
        shelf.Update();
        EXPECT_TRUE(shelf.GlassImage(glass).IsVisible()) << glass;
    }
    EXPECT_TRUE(shelf.GetContent().IsEmpty());  // seen but not to be taken yet
    EXPECT_EQ(tip.LastFirst(), 55);
    Run(shelf, 7);
    EXPECT_TRUE(shelf.IsBusy());
    shelf.Update();  // tick 128
    EXPECT_FALSE(shelf.IsBusy());
    EXPECT_EQ(shelf.GetGlassesLeft(), 5);
    EXPECT_TRUE(SameItem(shelf.PeekContent(), EmptyGlass()));
    EXPECT_TRUE(SameItem(shelf.GetContent(), EmptyGlass()));
}

TEST_F(ShelfTest, OnlyTheGlassTakenLastGoesBack) {
    PointAt(1);
    shelf.GetContent();
    PointAt(3);
    shelf.GetContent();
    shelf.PutBack();
    EXPECT_EQ(sounds.Plays(shelf.PutBackSound()), 1);
    EXPECT_TRUE(shelf.IsPresent(3));
    EXPECT_TRUE(shelf.GlassImage(3).IsVisible());
    EXPECT_FALSE(shelf.IsPresent(1));
    EXPECT_EQ(shelf.GetGlassesLeft(), 4);
    shelf.PutBack();  // nothing remembered any more
    EXPECT_EQ(sounds.Plays(shelf.PutBackSound()), 1);
    EXPECT_EQ(shelf.GetGlassesLeft(), 4);
}

TEST_F(ShelfTest, ATieGoesToTheLowerIndexAndTheShelfTakesNothing) {
    // Halfway between the centres of glasses 0 and 1.
    PointAt(0);
    const float x0 = MouseX, y0 = MouseY;
    PointAt(1);
    MouseX = (MouseX + x0) / 2;
    MouseY = (MouseY + y0) / 2;
    shelf.GetContent();
    EXPECT_FALSE(shelf.IsPresent(0));
    EXPECT_TRUE(shelf.IsPresent(1));

    EXPECT_FALSE(shelf.PutContent(Cake(FormRing, {GlazeJam})));
    EXPECT_FALSE(shelf.PutContent(EmptyGlass()));
    EXPECT_EQ(shelf.GetGlassesLeft(), 4);

    shelf.Dim();
    EXPECT_TRUE(Tinted(shelf.GlassImage(4), DimTint));
    shelf.Undim();
    EXPECT_TRUE(Tinted(shelf.GlassImage(4), NormalTint));

    shelf.Reset();
    EXPECT_EQ(shelf.GetGlassesLeft(), 5);
    EXPECT_TRUE(shelf.IsPresent(0));
    shelf.SetLevel(0);
    EXPECT_FALSE(shelf.GlassImage(2).IsVisible());
    EXPECT_TRUE(shelf.GetContent().IsEmpty());
    EXPECT_PLACED(shelf, 132, 300);
    EXPECT_PLACED(shelf.GlassImage(3), 128, 0);
    EXPECT_EQ(shelf.GetChildren().At(0), &shelf.GlassImage(1));
    EXPECT_TRUE(shelf.GlassTexture().IsPair());
}

}  // namespace
