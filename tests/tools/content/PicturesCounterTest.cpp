// The dragon's animations move what they say they move, and the kitchen items the player
// sees carry no names.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tools/content/Pictures.h"
#include "tools/content/ResourceList.h"

namespace {

const PictureMaker& Maker() {
    static PictureMaker* maker = new PictureMaker(FONDAREL_CONTENT_FONT);
    return *maker;
}

const ResourceSpec& Entry(const std::string& path) {
    static ResourceList list = [] {
        ResourceList loaded;
        std::string error;
        EXPECT_TRUE(LoadResourceList(std::string(FONDAREL_CONTENT_DATA_DIR) + "/resources.tsv",
                                     loaded, error))
            << error;
        return loaded;
    }();
    for (const ResourceSpec& spec : list.entries)
        if (spec.path == path) return spec;
    static ResourceSpec none;
    ADD_FAILURE() << path << " is not listed";
    return none;
}

Canvas Frame(const std::string& path, int frame) {
    const ResourceSpec& spec = Entry(path);
    return Maker().Draw(spec, frame, spec.frames);
}

// Pixels that differ between two pictures of one size inside a band of rows.
int Changed(const Canvas& a, const Canvas& b, int fromRow, int toRow, int fromCol = 0,
            int toCol = -1) {
    if (toCol < 0) toCol = a.Width();
    int n = 0;
    for (int y = std::max(0, fromRow); y < std::min(a.Height(), toRow); ++y)
        for (int x = std::max(0, fromCol); x < std::min(a.Width(), toCol); ++x)
            n += a.Pixel(x, y) != b.Pixel(x, y);
    return n;
}

// The lowest row with something drawn on it.
int LowestRow(const Canvas& c) {
    for (int y = c.Height() - 1; y >= 0; --y)
        for (int x = 0; x < c.Width(); ++x)
            if ((c.Pixel(x, y) >> 24) > 128) return y;
    return -1;
}

TEST(DragonPictures, EveryFrameOfAnAnimationDiffersFromTheNext) {
    for (const char* name :
         {"Eat", "Fire", "FlyDown", "FlyUp", "LeftToRight", "LeftToRunleft", "MoveFront",
          "RightToLeft", "RightToRunright", "Runleft", "RunleftToFront", "Runright",
          "RunrightToFront", "Sitdown", "Sitting", "Standup", "StopLeft", "StopRight", "Throw"}) {
        const std::string path = std::string("/Location/Dragon/") + name;
        const int frames = Entry(path).frames;
        ASSERT_GT(frames, 1) << name;
        for (int f = 0; f + 1 < frames; ++f) {
            EXPECT_GT(Changed(Frame(path, f), Frame(path, f + 1), 0, 1 << 20), 20)
                << name << " frames " << f << " and " << f + 1;
        }
    }
}

TEST(DragonPictures, TheRunMovesTheLegsTheThrowTheArmTheFlightTheWings) {
    // The feet stride: the bottom rows change most between two steps of a run.
    const Canvas run0 = Frame("/Location/Dragon/Runright", 0);
    const Canvas run2 = Frame("/Location/Dragon/Runright", 2);
    const int h = run0.Height();
    EXPECT_GT(Changed(run0, run2, h - 30, h), 150);
    // The paw goes up over the shoulder: the upper right changes from rest to the wind-up.
    const Canvas rest = Frame("/Location/Dragon/Throw", 0);
    const Canvas wound = Frame("/Location/Dragon/Throw", 10);
    EXPECT_GT(Changed(rest, wound, 0, rest.Height() / 2, rest.Width() / 2), 150);
    // In flight the wings beat while the dragon rises from the lower row to the upper.
    const Canvas up0 = Frame("/Location/Dragon/FlyUp", 0);
    const Canvas up1 = Frame("/Location/Dragon/FlyUp", 1);
    EXPECT_GT(Changed(up0, up1, 0, up0.Height()), 300);
    EXPECT_GT(LowestRow(up0) - LowestRow(Frame("/Location/Dragon/FlyUp", 25)), 120);
    const Canvas down0 = Frame("/Location/Dragon/FlyDown", 0);
    EXPECT_GT(LowestRow(Frame("/Location/Dragon/FlyDown", 25)) - LowestRow(down0), 80);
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
        EXPECT_LT(whitePixels(Frame(path, 0)), 12) << path;
    }
}

}  // namespace
