// The shop's pictures: each item card shows something and moves from frame to frame, the
// lamps of owned and missing steps are told apart at a glance, and the cards carry no
// names. With FONDAREL_SHOP_PNG set, the whole shop wall is also saved there for a look.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include "game/rules/ShopZoneRules.h"
#include "support/ListedPictures.h"
#include "tools/content/Pictures.h"
#include "tools/content/ResourceList.h"

namespace {

double Brightness(const Canvas& c, int x, int y) {
    const Argb p = c.Pixel(x, y);
    return ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255);
}

void Paste(Canvas& target, const Canvas& picture, int x, int y) {
    SDL_Surface* surface = picture.ToSurface(false, 256);
    ASSERT_NE(surface, nullptr);
    target.Blend(surface, x, y);
    SDL_FreeSurface(surface);
}

TEST(ShopPictures, EveryItemCardShowsItsItemAndMoves) {
    for (const char16_t* path16 : ShopItemGroupPaths) {
        const std::string path = ToUtf8(path16);
        const Canvas first = ListedFrame(path, 0);
        const Canvas later = ListedFrame(path, 5);
        ASSERT_EQ(first.Width(), 160) << path;
        EXPECT_GT(ChangedPixels(first, later), 20) << path;
        // The middle of the card holds the item, not bare card.
        const Argb card = first.Pixel(first.Width() / 2, 12);
        int item = 0;
        for (int y = 40; y < 120; ++y)
            for (int x = 40; x < 120; ++x)
                item += first.Pixel(x, y) != card;
        EXPECT_GT(item, 600) << path;
    }
    // The plates of the left and the right come on ribbons of their own colours.
    EXPECT_NE(ListedFrame("/Shop/LeftPlate/0", 0).Pixel(80, 130),
              ListedFrame("/Shop/RightPlate/0", 0).Pixel(80, 130));
}

TEST(ShopPictures, OwnedLampsShineAndMissingOnesDoNot) {
    const Canvas blue = ListedFrame("/Shop/Blue", 0);
    const Canvas green = ListedFrame("/Shop/Green", 0);
    // Below and right of the highlight: the bulb's own colour.
    EXPECT_GT(Brightness(green, 13, 13), Brightness(blue, 13, 13) + 100);
    EXPECT_GT((green.Pixel(13, 13) >> 8) & 255, 180u);
    EXPECT_GT(blue.Pixel(13, 13) & 255, (blue.Pixel(13, 13) >> 8) & 255);
}

TEST(ShopPictures, TheShopWallForALook) {
    const char* out = std::getenv("FONDAREL_SHOP_PNG");
    if (out == nullptr) GTEST_SKIP() << "set FONDAREL_SHOP_PNG to save the picture";
    Canvas wall = ListedFrame("/Shop/Back", 0);
    UpgradeBytes owned{};
    owned[ObjectWaterBottle] = 2;
    owned[ObjectChocolateMachine] = 1;
    owned[ObjectCherry] = 1;
    owned[ObjectLeftPlate] = 1;
    const Canvas blue = ListedFrame("/Shop/Blue", 0);
    const Canvas green = ListedFrame("/Shop/Green", 0);
    for (int z = 0; z < kShopZoneCount; ++z) {
        const ShopZoneInfo& info = ShopZones[z];
        Paste(wall, ListedFrame(ToUtf8(ShopItemGroupPaths[z]), info.restFrame),
              static_cast<int>(info.x), static_cast<int>(info.y));
        for (int step = 0; step < info.steps && z < ShopZoneTeachBeasty; ++step) {
            Paste(wall, ZoneStepOwned(z, step, owned) ? green : blue,
                  static_cast<int>(info.x + 8 + 25 * step), static_cast<int>(info.y + info.lampDy));
        }
    }
    SDL_Surface* surface = wall.ToSurface(true, 256);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(IMG_SavePNG(surface, out), 0);
    SDL_FreeSurface(surface);
}

}  // namespace
