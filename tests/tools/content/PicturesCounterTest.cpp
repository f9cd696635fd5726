// The dragon's animations move what they say they move, and the kitchen items the player
// sees carry no names.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/ListedPictures.h"
#include "tools/content/Pictures.h"
#include "tools/content/ResourceList.h"

namespace {

TEST(DragonPictures, EveryFrameOfAnAnimationDiffersFromTheNext) {
    std::vector<std::string> paths;
    for (const char* name :
         {"Eat", "Fire", "FlyDown", "FlyUp", "LeftToRight", "LeftToRunleft", "MoveFront",
          "RightToLeft", "RightToRunright", "Runleft", "RunleftToFront", "Runright",
          "RunrightToFront", "Sitdown", "Sitting", "Standup", "StopLeft", "StopRight", "Throw"})
        paths.push_back(std::string("/Location/Dragon/") + name);
    const auto frames = ListedFrames(paths);
    for (const std::string& path : paths) {
        const std::vector<Canvas>& animation = frames.at(path);
        ASSERT_GT(animation.size(), 1u) << path;
        for (std::size_t f = 0; f + 1 < animation.size(); ++f) {
            EXPECT_GT(ChangedPixels(animation[f], animation[f + 1], 0, 1 << 20), 20)
                << path << " frames " << f << " and " << f + 1;
        }
    }
}

TEST(DragonPictures, TheRunMovesTheLegsTheThrowTheArmTheFlightTheWings) {
    // The feet stride: the bottom rows change most between two steps of a run.
    const Canvas run0 = ListedFrame("/Location/Dragon/Runright", 0);
    const Canvas run2 = ListedFrame("/Location/Dragon/Runright", 2);
    const int h = run0.Height();
    EXPECT_GT(ChangedPixels(run0, run2, h - 30, h), 150);
    // The paw goes up over the shoulder: the upper right changes from rest to the wind-up.
    const Canvas rest = ListedFrame("/Location/Dragon/Throw", 0);
    const Canvas wound = ListedFrame("/Location/Dragon/Throw", 10);
    EXPECT_GT(ChangedPixels(rest, wound, 0, rest.Height() / 2, rest.Width() / 2), 150);
    // In flight the wings beat while the dragon rises from the lower row to the upper.
    const Canvas up0 = ListedFrame("/Location/Dragon/FlyUp", 0);
    const Canvas up1 = ListedFrame("/Location/Dragon/FlyUp", 1);
    EXPECT_GT(ChangedPixels(up0, up1, 0, up0.Height()), 300);
    EXPECT_GT(LowestRow(up0) - LowestRow(ListedFrame("/Location/Dragon/FlyUp", 25)), 120);
    const Canvas down0 = ListedFrame("/Location/Dragon/FlyDown", 0);
    EXPECT_GT(LowestRow(ListedFrame("/Location/Dragon/FlyDown", 25)) - LowestRow(down0), 80);
}

TEST(KitchenPictures, ItemsInTheKitchenCarryNoNames) {
    // A name is written in white: these pictures have no white text on them.
    auto whitePixels = [](const Canvas& c) {
        int n = 0;
        for (Argb p : c.Pixels())
            n += (p >> 24) > 200 && ((p >> 16) & 0xFF) > 245 && ((p >> 8) & 0xFF) > 245 &&
                 (p & 0xFF) > 245;
        return n;
    };
    for (const char* path :
         {"/Objects/Addition/OnShelf/Cherry", "/Objects/Addition/OnShelf/Lemon",
          "/Objects/Addition/OnShelf/Nut", "/Objects/Addition/OnShelf/Strawberry", "/Rune/0m",
          "/Rune/1m", "/Objects/RightCake/Wave"}) {
        EXPECT_LT(whitePixels(ListedFrame(path, 0)), 12) << path;
    }
}

}  // namespace
