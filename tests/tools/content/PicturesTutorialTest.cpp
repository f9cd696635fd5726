// The tip box pieces fit together into a closed rounded card, and the arrow points up at
// angle 0 (the overlay's angles assume it).

#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdlib>

#include "support/ListedPictures.h"
#include "tools/content/Pictures.h"

namespace {

ResourceSpec Spec(const std::string& path, int w, int h, const std::string& look) {
    return TestSpec(path, EntryKind::Alpha, w, h, look);
}

int Alpha(Argb p) {
    return static_cast<int>(p >> 24);
}

TEST(PicturesTutorialTest, FramePiecesMakeOneCard) {
    const char* names[9] = {"TopLeft", "Top",        "TopRight", "Left",       "Center",
                            "Right",   "BottomLeft", "Bottom",   "BottomRight"};
    Canvas box(96, 96, 0);
    for (int i = 0; i < 9; ++i) {
        const Canvas piece = ContentMaker().Draw(
            Spec(std::string("/Tutorial/Frame") + names[i], 32, 32, "tutorial:frame"), 0, 1);
        ASSERT_EQ(piece.Width(), 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (piece.Pixel(x, y) != 0)
                    box.FillRect((i % 3) * 32 + x, (i / 3) * 32 + y, 1, 1, piece.Pixel(x, y));
    }
    EXPECT_EQ(Alpha(box.Pixel(0, 0)), 0);      // rounded corner
    EXPECT_GT(Alpha(box.Pixel(48, 48)), 200);  // solid card
    EXPECT_GT(Alpha(box.Pixel(48, 2)), 200);   // rim along the top
    // The centre stretches: its rows and columns are all alike.
    const Canvas centre =
        ContentMaker().Draw(Spec("/Tutorial/FrameCenter", 32, 32, "tutorial:frame"), 0, 1);
    EXPECT_EQ(centre.Pixel(0, 0), centre.Pixel(31, 31));
    if (const char* out = std::getenv("FONDAREL_TUTORIAL_PREVIEW")) {
        SDL_Surface* s = box.ToSurface(false, 256);
        SDL_SaveBMP(s, out);
        SDL_FreeSurface(s);
    }
}

TEST(PicturesTutorialTest, ArrowPointsUp) {
    const Canvas arrow =
        ContentMaker().Draw(Spec("/Tutorial/Arrow", 64, 64, "tutorial:arrow"), 0, 1);
    auto rowWidth = [&](int y) {
        int n = 0;
        for (int x = 0; x < 64; ++x)
            n += Alpha(arrow.Pixel(x, y)) > 128 ? 1 : 0;
        return n;
    };
    EXPECT_GT(rowWidth(28), 2 * rowWidth(50));  // the wide head above the shaft
    EXPECT_GT(rowWidth(50), 0);
    EXPECT_LT(rowWidth(6), rowWidth(28));  // the tip at the top
    if (const char* out = std::getenv("FONDAREL_TUTORIAL_ARROW_PREVIEW")) {
        SDL_Surface* s = arrow.ToSurface(false, 256);
        SDL_SaveBMP(s, out);
        SDL_FreeSurface(s);
    }
}

}  // namespace
