// Picture sizes from headers, the pixel work of the loaders, and the frame schedule.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <tuple>
#include <vector>

#include "engine/kit/FramePacer.h"
#include "engine/kit/ImageSize.h"
#include "engine/kit/PictureCover.h"
#include "engine/kit/PixelOps.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes PngHeader(std::uint32_t w, std::uint32_t h) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8)
            b.push_back((v >> shift) & 0xFF);
    b.insert(b.end(), {8, 6, 0, 0, 0});
    return b;
}

void AppendSegment(Bytes& b, unsigned char marker, const Bytes& body) {
    b.push_back(0xFF);
    b.push_back(marker);
    std::size_t length = body.size() + 2;
    b.push_back((length >> 8) & 0xFF);
    b.push_back(length & 0xFF);
    b.insert(b.end(), body.begin(), body.end());
}

Bytes JpegWithFrame(unsigned char sofMarker, int w, int h, bool withExif) {
    Bytes b = {0xFF, 0xD8};
    AppendSegment(b, 0xE0, Bytes{'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
    if (withExif) AppendSegment(b, 0xE1, Bytes(300, 0xAB));  // long APPn before the frame
    AppendSegment(b, 0xC4, Bytes(20, 0));                    // a Huffman table is no frame
    AppendSegment(b, sofMarker,
                  Bytes{8, (unsigned char)(h >> 8), (unsigned char)h, (unsigned char)(w >> 8),
                        (unsigned char)w, 3, 1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1});
    return b;
}

TEST(ImageSize, ReadsPngAndJpegHeaders) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool ok;
        int w, h;
    };
    Bytes fullJpeg = JpegWithFrame(0xC0, 640, 480, true);
    Bytes truncatedJpeg(fullJpeg.begin(), fullJpeg.end() - 12);  // the frame header is cut off
    Bytes png = PngHeader(1024, 768);
    Bytes shortPng(png.begin(), png.begin() + 20);
    const Case cases[] = {
        {"png", png, true, 1024, 768},
        {"png cut short", shortPng, false, 0, 0},
        {"baseline jpeg", JpegWithFrame(0xC0, 320, 200, false), true, 320, 200},
        {"progressive jpeg", JpegWithFrame(0xC2, 17, 900, false), true, 17, 900},
        {"jpeg with exif", JpegWithFrame(0xC1, 4000, 3000, true), true, 4000, 3000},
        {"jpeg cut short", truncatedJpeg, false, 0, 0},
        {"not a picture", Bytes{'D', 'D', 'S', ' ', 0, 0, 0, 0}, false, 0, 0},
        {"empty", Bytes{}, false, 0, 0},
    };
    for (const Case& c : cases) {
        int w = -1, h = -1;
        EXPECT_EQ(ReadImageSize(c.bytes.data(), c.bytes.size(), &w, &h), c.ok) << c.name;
        EXPECT_EQ(w, c.w) << c.name;
        EXPECT_EQ(h, c.h) << c.name;
    }
}

TEST(ImageSize, JpegSegmentLengthPastTheEndIsRefused) {
    Bytes b = {0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xFF, 1, 2, 3};
    int w, h;
    EXPECT_FALSE(ReadImageSize(b.data(), b.size(), &w, &h));
}

KitPixels Picture(int w, int h, std::vector<std::uint32_t> argb) {
    KitPixels p;
    p.width = w;
    p.height = h;
    p.argb = std::move(argb);
    return p;
}

TEST(PixelOps, SixteenBitReductionDropsAlphaAndLowBits) {
    KitPixels p = Picture(3, 1, {0x80FFFFFF, 0x00123456, 0xFF070301});
    ReduceToR5G6B5(p);
    // 0x12 -> 00010 -> 0x10|0x00, 0x34 -> 001101 -> 0x34, 0x56 -> 01010 -> 0x52.
    EXPECT_EQ(p.argb[0], 0xFFFFFFFFu);
    EXPECT_EQ(p.argb[1], 0xFF103452u);
    EXPECT_EQ(p.argb[2], 0xFF000000u);
}

TEST(PixelOps, GreyscaleAveragesAndKeepsAlpha) {
    KitPixels p = Picture(2, 1, {0x40FF0000, 0xFF102030});
    MakeGreyscale(p);
    EXPECT_EQ(p.argb[0], 0x40555555u);
    EXPECT_EQ(p.argb[1], 0xFF202020u);

    // In 16 bits: red 0xF8 widens to 0xFF, green and blue 0; (255 + 0 + 0) / 3 = 85 = 0x55,
    // narrowed to 5/6/5 bits (01010, 010101) and widened again.
    KitPixels q = Picture(1, 1, {0xFFF80000});
    ReduceToR5G6B5(q);
    MakeGreyscaleR5G6B5(q);
    EXPECT_EQ(q.argb[0], 0xFF525552u);
}

TEST(PixelOps, MaskAlphaComesFromBlueAndIsZeroOutsideASmallerMask) {
    KitPixels colour = Picture(2, 2, {0xFF112233, 0xFF445566, 0xFF778899, 0xFFAABBCC});
    KitPixels mask = Picture(1, 2, {0xFF0000C0, 0x00FFFF10});
    EXPECT_FALSE(ApplyMaskAlpha(colour, mask));
    EXPECT_EQ(colour.argb[0], 0xC0112233u);
    EXPECT_EQ(colour.argb[1], 0x00445566u);  // right of the mask
    EXPECT_EQ(colour.argb[2], 0x10778899u);  // the mask's own alpha does not count
    EXPECT_EQ(colour.argb[3], 0x00AABBCCu);

    KitPixels same = Picture(1, 1, {0xFF000000});
    KitPixels opaqueMask = Picture(1, 1, {0x000000FF});
    EXPECT_TRUE(ApplyMaskAlpha(same, opaqueMask));
    EXPECT_EQ(same.argb[0], 0xFF000000u);
}

TEST(FramePacer, FramesFollowASixteenMillisecondTimetable) {
    FramePacer pacer(1000, FramePacer::Pacing::Timer);
    EXPECT_EQ(pacer.Next(1000).action, FramePacer::Action::Wait);   // no time passed
    EXPECT_EQ(pacer.Next(1005).action, FramePacer::Action::Sleep);  // 5 + 3 < 16
    EXPECT_EQ(pacer.Next(1013).action, FramePacer::Action::Wait);   // close: no sleep
    FramePacer::Decision first = pacer.Next(1016);
    EXPECT_EQ(first.action, FramePacer::Action::Frame);
    EXPECT_TRUE(first.render);
    EXPECT_FLOAT_EQ(first.step, 0.016f);
    // 20 ms late: the next frame comes 12 ms after it, keeping the timetable.
    EXPECT_EQ(pacer.Next(1036).action, FramePacer::Action::Frame);
    EXPECT_EQ(pacer.Target(), 12);
    EXPECT_EQ(pacer.Next(1047).action, FramePacer::Action::Sleep);
    EXPECT_EQ(pacer.Next(1048).action, FramePacer::Action::Frame);
}

TEST(FramePacer, FarBehindRunsBackToBackAndSkipsOnePicture) {
    FramePacer pacer(0, FramePacer::Pacing::Timer);
    // One frame 100 ms late: target 16 + 16 - 100 = -68 < -60, so the picture is skipped
    // and 60 ms of the backlog are dropped.
    FramePacer::Decision late = pacer.Next(100);
    EXPECT_EQ(late.action, FramePacer::Action::Frame);
    EXPECT_FALSE(late.render);
    EXPECT_EQ(pacer.Target(), -8);
    // Behind: the next frames run as soon as a millisecond passed, and are drawn.
    FramePacer::Decision next = pacer.Next(101);
    EXPECT_EQ(next.action, FramePacer::Action::Frame);
    EXPECT_TRUE(next.render);
    EXPECT_EQ(pacer.Target(), 7);
}

TEST(FramePacer, LongStallsTakeTheFixedStep) {
    FramePacer timer(0, FramePacer::Pacing::Timer);
    EXPECT_FLOAT_EQ(timer.Next(500).step, 0.016f);
}

TEST(FramePacer, DisplayPacingStepsSixteenMillisecondsAndDrawsOnlyTheLastStepDue) {
    FramePacer pacer(0, FramePacer::Pacing::Display);
    EXPECT_EQ(pacer.Next(15).action, FramePacer::Action::Wait);
    EXPECT_EQ(pacer.Deadline(), 16u);
    // At 40 ms the steps of 16 and 32 are due: the first draws nothing.
    FramePacer::Decision first = pacer.Next(40);
    EXPECT_EQ(first.action, FramePacer::Action::Frame);
    EXPECT_FLOAT_EQ(first.step, 0.016f);
    EXPECT_FALSE(first.render);
    FramePacer::Decision second = pacer.Next(40);
    EXPECT_EQ(second.action, FramePacer::Action::Frame);
    EXPECT_FLOAT_EQ(second.step, 0.016f);
    EXPECT_TRUE(second.render);
    EXPECT_EQ(pacer.Next(47).action, FramePacer::Action::Wait);
    EXPECT_EQ(pacer.Deadline(), 48u);
    // 540 ms late: 60 ms of the backlog are dropped at a time down to 60 ms, which leaves
    // four steps to run rather than 34.
    int steps = 0;
    while (pacer.Next(588).action == FramePacer::Action::Frame)
        ++steps;
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(pacer.Deadline(), 592u);
}

}  // namespace

namespace {

std::vector<std::uint32_t> Pixels(int w, int h, std::uint32_t (*argb)(int x, int y)) {
    std::vector<std::uint32_t> p(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p[std::size_t(y) * w + x] = argb(x, y);
    return p;
}

KitQuad Upright(float x, float y, float w, float h, std::uint32_t colour = 0xFFFFFFFF) {
    KitQuad q;
    q.texture = 1;
    const float xs[4] = {x, x + w, x + w, x}, ys[4] = {y, y, y + h, y + h};
    const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i)
        q.v[i] = {xs[i], ys[i], 0.5f, colour, us[i], vs[i]};
    return q;
}

}  // namespace

// A counter-like picture: see-through above row 10 but for one opaque texel, a faint row
// between, opaque from row 12.
TEST(PictureCoverTest, APictureIsCutToWhatItShowsAndItsOpaquePartFound) {
    const int w = 40, h = 50;
    std::vector<std::uint32_t> p = Pixels(w, h, [](int x, int y) -> std::uint32_t {
        if (x == 30 && y == 2) return 0xFF000000;
        return y < 10 ? 0 : y < 12 ? 0x40FFFFFF : 0xFF102030;
    });
    const PictureCover cover = FindCover(p.data(), w, h, w);
    EXPECT_EQ(std::tuple(cover.visible.x0, cover.visible.y0, cover.visible.x1, cover.visible.y1),
              std::tuple(0, 2, w, h));

    // Pieces as (x0, y0, x1, y1, opaque), in the order cut: the opaque ones first.
    auto pieces = [&](const KitQuad& quad, bool wholePixels) {
        CoverCut cut;
        CutToCover(quad, w, h, cover, wholePixels, cut);
        std::vector<std::tuple<float, float, float, float, bool>> out;
        for (std::size_t i = 0; i < cut.pieces.size(); ++i) {
            const KitQuad& q = cut.pieces[i];
            EXPECT_EQ(OverOpaque(q, w, h, cover), bool(cut.opaque[i])) << i;
            out.emplace_back(q.v[0].x, q.v[0].y, q.v[2].x, q.v[2].y, cut.opaque[i]);
        }
        return out;
    };
    using Pieces = std::vector<std::tuple<float, float, float, float, bool>>;
    // Drawn 1:1 at (5, 7): the lone texel with its neighbours, the faint rows with theirs,
    // and the opaque part less its first row (whose neighbour above is faint) unblended.
    EXPECT_EQ(pieces(Upright(5, 7, w, h), true), (Pieces{{5, 7 + 13, 5 + w, 7 + h, true},
                                                         {5 + 29, 7 + 1, 5 + 32, 7 + 4, false},
                                                         {5, 7 + 9, 5 + w, 7 + 13, false}}));
    // Faded, nothing of it hides what is under it: only the see-through rows go.
    EXPECT_EQ(pieces(Upright(5, 7, w, h, 0x80FFFFFF), true),
              (Pieces{{5 + 29, 7 + 1, 5 + 32, 7 + 4, false}, {5, 7 + 9, 5 + w, 7 + h, false}}));
    // Scaled, on half pixels left of the screen, or on a scaled screen: drawn whole.
    for (const auto& [quad, whole] :
         {std::pair{Upright(5, 7, 2 * w, h), true}, std::pair{Upright(-5.5f, 7, w, h), true},
          std::pair{Upright(5, 7, w, h), false}}) {
        CoverCut cut;
        CutToCover(quad, w, h, cover, whole, cut);
        ASSERT_EQ(cut.pieces.size(), 1u);
        EXPECT_EQ(std::memcmp(&cut.pieces[0], &quad, sizeof quad), 0);
    }
    // A see-through picture shows nothing; an opaque one hides all under it.
    std::vector<std::uint32_t> clear(std::size_t(w) * h, 0x00FFFFFF);
    CoverCut cut;
    CutToCover(Upright(0, 0, w, h), w, h, FindCover(clear.data(), w, h, w), true, cut);
    EXPECT_TRUE(cut.pieces.empty());
    EXPECT_TRUE(OverOpaque(Upright(0, 0, w, h), w, h, OpaqueCover(w, h)));
    EXPECT_FALSE(OverOpaque(Upright(0, 0, w, h), w, h, cover));
}
