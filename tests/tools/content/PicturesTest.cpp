/*
 * Draws pictures from made-up resource specs and checks what a player relies on: looks that can be
 * told apart, frames that move, buttons whose states differ, and PNGs that decode at the right
 * size. For the telling apart, each drawn canvas is boiled down to a coverage mask and a mean
 * colour, and pairs of these are compared against thresholds. The other tests read pixels, sizes
 * or encoded bytes directly. Nothing is loaded from listed resources here, so a test fixes its own
 * path, kind, size and look.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>

#include "support/ListedPictures.h"
#include "tools/content/Pictures.h"

namespace {

// What the eye sees of a picture: where it is drawn and its mean colour there.
struct Signature {
    // One entry per pixel, row by row, so pixel (x, y) sits at y * width + x. Two signatures can
    // be compared only if their canvases had the same size.
    std::vector<bool> covered;
    double r = 0, g = 0, b = 0;
};

Signature Sign(const Canvas& c) {
    Signature s;
    int n = 0;
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const Argb p = c.Pixel(x, y);
            // Soft edges count as clear up to alpha 128, so antialiasing adds little to a shape.
            const bool on = (p >> 24) > 128;
            // Pushed before the skip below, since clear pixels need their entry too or the masks
            // would fall out of step.
            s.covered.push_back(on);
            if (!on) continue;
            s.r += (p >> 16) & 0xFF, s.g += (p >> 8) & 0xFF, s.b += p & 0xFF;
            ++n;
        }
    }
    // A fully clear picture keeps a mean of 0, the same as black, instead of dividing by zero.
    if (n) s.r /= n, s.g /= n, s.b /= n;
    return s;
}

double ShapeDifference(const Signature& a, const Signature& b) {
    int differ = 0;
    for (std::size_t i = 0; i < a.covered.size(); ++i)
        differ += a.covered[i] != b.covered[i];
    // The share is of the whole canvas, not of the drawn part: on 76 x 50, 380 differing pixels
    // out of 3800 give 0.1.
    return static_cast<double>(differ) / a.covered.size();
}
double ColourDistance(const Signature& a, const Signature& b) {
    // Straight-line distance in RGB: 0 for equal means, about 441 from black to white.
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

// Every pair of a group must differ in shape or colour at a glance.
void ExpectTellApart(const std::vector<std::string>& looks, int w, int h) {
    std::string error;
    // A failed assertion here leaves only this helper; the calling test goes on to its next group.
    ASSERT_TRUE(ContentMaker().IsReady(error)) << error;
    std::vector<Signature> signs;
    for (const std::string& look : looks) {
        signs.push_back(
            Sign(ContentMaker().Draw(TestSpec("/Objects/X", EntryKind::Alpha, w, h, look), 0, 1)));
    }
    for (std::size_t i = 0; i < looks.size(); ++i) {
        for (std::size_t j = i + 1; j < looks.size(); ++j) {
            const double shape = ShapeDifference(signs[i], signs[j]);
            const double colour = ColourDistance(signs[i], signs[j]);
            // Either measure is enough. Means 35 apart in all three channels are about 60.6 apart
            // and pass; 34 apart gives about 58.9, which needs a shape difference above 0.08.
            EXPECT_TRUE(shape > 0.08 || colour > 60)
                << looks[i] << " and " << looks[j] << ": shape " << shape << ", colour " << colour;
        }
    }
}

TEST(Pictures, KitchenThingsAreToldApart) {
    // Looks are compared only within their own call, so a new look must join the group it could be
    // confused with.
    ExpectTellApart({"ring:dough", "star:dough", "wave:dough"}, 76, 50);
    ExpectTellApart({"ring:choco", "ring:jam", "ring:milk", "ring:burnt"}, 76, 50);
    ExpectTellApart({"glass:empty", "glass:water", "glass:cola", "glass:champ"}, 32, 75);
    ExpectTellApart({"cherry", "lemon", "sesame", "strawberry", "nut", "parasol"}, 60, 60);
    ExpectTellApart({"lighting", "trembling", "sparkling"}, 58, 70);
}

TEST(Pictures, FramesOfOneAnimationDiffer) {
    const ResourceSpec spec = TestSpec("/Customers/Mage/Appear", EntryKind::List, 120, 160, "box");
    const Canvas first = ContentMaker().Draw(spec, 0, 12);
    const Canvas later = ContentMaker().Draw(spec, 5, 12);
    EXPECT_NE(first.Pixels(), later.Pixels());
    // Glaze pours: more of the form is glazed in a later frame.
    const ResourceSpec glaze =
        TestSpec("/Objects/Star/AnimJam/00", EntryKind::Alpha, 70, 60, "star:jam");
    // Counts strongly red pixels with little green; blue and alpha are not looked at.
    auto jamPixels = [](const Canvas& c) {
        int n = 0;
        for (Argb p : c.Pixels())
            n += ((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) < 80;
        return n;
    };
    EXPECT_LT(jamPixels(ContentMaker().Draw(glaze, 1, 16)),
              jamPixels(ContentMaker().Draw(glaze, 12, 16)));
}

TEST(Pictures, PngsDecodeAtTheirSizeWithOrWithoutAlpha) {
    const struct {
        ResourceSpec spec;
        bool alpha;
    } cases[] = {
        {TestSpec("/Shop/Back", EntryKind::Opaque, 1280, 800, "box"), false},
        {TestSpec("/Black", EntryKind::Opaque, 64, 48, "fill:black"), false},
        {TestSpec("/Menu/PanelSmall/CheckBox/Over", EntryKind::Alpha, 24, 24, "box"), true},
        {TestSpec("/Objects/Glass", EntryKind::Alpha, 32, 75, "glass:empty"), true},
        {TestSpec("/Menu/Castle", EntryKind::ListOpaque, 64, 40, "box"), false},
    };
    for (const auto& c : cases) {
        PackBytes png;
        std::string error;
        ASSERT_TRUE(ContentMaker().MakePng(c.spec, 0, 1, png, error)) << error;
        // The final 1 makes the loader close the stream. The stream only points into png, which
        // must stay alive until the load returns.
        SDL_Surface* s =
            IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
        ASSERT_NE(s, nullptr) << c.spec.path << ": " << IMG_GetError();
        EXPECT_EQ(s->w, c.spec.width);
        EXPECT_EQ(s->h, c.spec.height);
        // A nonzero alpha mask means the decoded format has an alpha channel, so opaque kinds must
        // be written without one, even if all their pixels are solid.
        EXPECT_EQ(s->format->Amask != 0, c.alpha) << c.spec.path;
        SDL_FreeSurface(s);
        PackBytes again;
        ASSERT_TRUE(ContentMaker().MakePng(c.spec, 0, 1, again, error));
        EXPECT_EQ(png, again) << c.spec.path << " is not deterministic";
    }
    // A shape drawn with alpha leaves its corners clear.
    const Canvas cherry = ContentMaker().Draw(
        TestSpec("/Objects/Addition/InHand/Cherry", EntryKind::Alpha, 36, 36, "cherry"), 0, 1);
    EXPECT_EQ(cherry.Pixel(0, 35) >> 24, 0u);
}

TEST(Pictures, ButtonStatesLookDifferent) {
    auto centre = [](const std::string& path) {
        const Canvas c =
            ContentMaker().Draw(TestSpec(path, EntryKind::Alpha, 202, 45, "box"), 0, 1);
        // One pixel near the left edge, at half the height of 45, stands for the whole button, so
        // the states must differ at that very spot.
        return c.Pixel(4, 22);
    };
    const Argb norm = centre("/BottomPanel/BtnNorm"), over = centre("/BottomPanel/BtnOver");
    const Argb down = centre("/BottomPanel/BtnDown"), disabled = centre("/BottomPanel/BtnDsbl");
    EXPECT_NE(norm, over);
    EXPECT_NE(norm, down);
    EXPECT_NE(norm, disabled);
    EXPECT_NE(over, down);
}

}  // namespace

namespace {

// The pieces of a torn page are cut from one drawing, each to the size that reaches the
// next piece of its row and column; the last row and column repeat the size before them.
TEST(Pictures, PaperPiecesHaveTheirOwnSizes) {
    const ResourceSpec page = TestSpec("/NewSpell/Papers/00", EntryKind::List, 100, 110, "paper:0");
    const struct {
        int piece, width, height;
    } cases[] = {{0, 96, 111}, {3, 104, 116}, {5, 105, 128}, {16, 98, 120}, {19, 102, 118}};
    for (const auto& c : cases) {
        int w = 0, h = 0;
        // The size is asked for first and then compared with the drawn canvas, so the two calls
        // must agree. Piece 0 is 96 x 111 although the entry says 100 x 110.
        PictureSize(page, c.piece, w, h);
        EXPECT_EQ(w, c.width) << "piece " << c.piece;
        EXPECT_EQ(h, c.height) << "piece " << c.piece;
        const Canvas picture = ContentMaker().Draw(page, c.piece, 30);
        EXPECT_EQ(picture.Width(), w);
        EXPECT_EQ(picture.Height(), h);
    }
    // Other pictures keep the entry's size.
    int w = 0, h = 0;
    PictureSize(TestSpec("/Menu/Flag", EntryKind::List, 80, 60, "box"), 7, w, h);
    EXPECT_EQ(w, 80);
    EXPECT_EQ(h, 60);
    // Pieces show different parts of the page.
    EXPECT_NE(ContentMaker().Draw(page, 9, 30).Pixels(),
              ContentMaker().Draw(page, 10, 30).Pixels());
}

}  // namespace
