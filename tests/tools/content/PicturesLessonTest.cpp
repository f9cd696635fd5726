// The dragon lesson's pictures: the start panel's little film moves from frame to frame and
// its five scenes are told apart, its border lets the film through where the masks do, and
// the lesson's dragon shows its catch and its daze as poses of their own.

#include <gtest/gtest.h>

#include <string>

#include "support/ListedPictures.h"
#include "tools/content/Pictures.h"
#include "tools/content/ResourceList.h"

namespace {

// As the generator draws it: a run's member by its place in the run, a list by its frame.
Canvas Picture(const std::string& path, int frame = 0) {
    const ResourceSpec& spec = ListedEntry(path);
    if (spec.runLength > 1) return ContentMaker().Draw(spec, spec.runIndex, spec.runLength);
    return ListedFrame(path, frame);
}

int Alpha(Argb p) {
    return static_cast<int>(p >> 24);
}

std::string StartFrame(int n) {
    return "/TeachBeasty/Start/" + std::string(1, static_cast<char>('0' + n / 10)) +
           static_cast<char>('0' + n % 10);
}

TEST(PicturesLesson, StartFilmMovesAndItsScenesDiffer) {
    for (int group = 0; group < 5; ++group) {
        for (int frame = 0; frame + 1 < 10; ++frame) {
            const int n = group * 10 + frame;
            EXPECT_GT(ChangedPixels(Picture(StartFrame(n)), Picture(StartFrame(n + 1))), 30)
                << "frames " << n << " and " << n + 1 << " look the same";
        }
    }
    // The scenes: the first frame of each is unlike the first of every other.
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b)
            EXPECT_GT(
                ChangedPixels(Picture(StartFrame(a * 10 + 5)), Picture(StartFrame(b * 10 + 5))),
                200)
                << "scenes " << a << " and " << b;
    // A meadow under the sky, not a plain box: blue above, green below.
    const Canvas first = Picture(StartFrame(0));
    const Argb sky = first.Pixel(20, 100), grass = first.Pixel(20, first.Height() - 4);
    EXPECT_GT(sky & 0xFF, (sky >> 16) & 0xFF);
    EXPECT_GT((grass >> 8) & 0xFF, (grass >> 16) & 0xFF);
}

TEST(PicturesLesson, BorderFramesWhatTheMaskShows) {
    const Canvas border = Picture("/TeachBeasty/Start/Border");
    const Canvas mask = Picture("/TeachBeasty/Start/m0");
    ASSERT_EQ(border.Width(), mask.Width());
    ASSERT_EQ(border.Height(), mask.Height());
    const int w = border.Width(), h = border.Height();
    // Open in the middle, where the mask lets the film through.
    EXPECT_EQ(Alpha(border.Pixel(w / 2, h / 2)), 0);
    EXPECT_EQ(mask.Pixel(w / 2, h / 2) & 0xFFFFFF, 0xFFFFFFu);
    // Solid along the edges, in the middle of each side.
    for (auto [x, y] : {std::pair{w / 2, 4}, {w / 2, h - 5}, {4, h / 2}, {w - 5, h / 2}})
        EXPECT_EQ(Alpha(border.Pixel(x, y)), 255) << x << "," << y;
}

TEST(PicturesLesson, DragonPosesShowTheCatchAndTheDaze) {
    const Canvas still = Picture("/TeachBeasty/Still/Right");
    EXPECT_GT(ChangedPixels(still, Picture("/TeachBeasty/Still/Left")), 500) << "facing";
    for (const char* path : {"/TeachBeasty/RightTake", "/TeachBeasty/Bricked",
                             "/TeachBeasty/Runright", "/TeachBeasty/RightToLeft"}) {
        const ResourceSpec& spec = ListedEntry(path);
        EXPECT_GT(ChangedPixels(Picture(path, 0), Picture(path, spec.frames / 2)), 100) << path;
    }
    // The dazed dragon sits: its picture is unlike the standing one.
    EXPECT_GT(ChangedPixels(still, Picture("/TeachBeasty/Bricked", 12)), 1000);
}

}  // namespace
