#include <array>
#include <cmath>

#include "game/scenes/StoryTimelines.h"

// Rows that place the frames of the story's movies and characters in the window. They
// belong with the pictures: each path moves the drawn figure the way its frames were made
// to travel. Fixed rows are the ends and turning points; the rest are eased between them.

namespace {

struct Key {
    int row;
    float x;
    float y;
};

template <std::size_t N, std::size_t K>
constexpr std::array<StoryOffset, N> Between(const std::array<Key, K>& keys) {
    std::array<StoryOffset, N> rows{};
    for (std::size_t k = 0; k + 1 < K; ++k) {
        const Key a = keys[k];
        const Key b = keys[k + 1];
        for (int r = a.row; r <= b.row; ++r) {
            const float s = b.row == a.row
                                ? 0.0f
                                : static_cast<float>(r - a.row) / static_cast<float>(b.row - a.row);
            // Whole pixels, so the frames do not shimmer.
            const float x = a.x + (b.x - a.x) * s;
            const float y = a.y + (b.y - a.y) * s;
            rows[static_cast<std::size_t>(r)] = {static_cast<float>(static_cast<int>(x + 0.5f)),
                                                 static_cast<float>(static_cast<int>(y + 0.5f))};
        }
    }
    return rows;
}

// View 1: the dragon's egg drops in and rolls along the bridge to the right.
constexpr auto kView1 = Between<140>(
    std::array<Key, 5>{{{0, 0, 98}, {1, 0, 85}, {2, 0, 78}, {60, 120, 40}, {139, 284, 11}}});
// View 4: the little dragon hops on the spot, then climbs to the shelf.
constexpr auto kView4 =
    Between<50>(std::array<Key, 4>{{{0, 48, 36}, {1, 45, 36}, {25, 40, 30}, {49, 57, 21}}});
// View 5: the dragon drops behind the wall, then walks to the counter.
constexpr auto kView5 = Between<92>(
    std::array<Key, 5>{{{0, 0, 317}, {1, 0, 119}, {2, 0, 99}, {89, 117, 65}, {91, 117, 65}}});
// Dino: rows 0..7 are the idle cycle beside the mage; 8..87 the flight of the finale,
// out to the left, down, and up over the crowd.
constexpr auto kDino = Between<88>(std::array<Key, 12>{{{0, 347, 253},
                                                        {1, 348, 253},
                                                        {2, 348, 252},
                                                        {3, 347, 251},
                                                        {4, 346, 251},
                                                        {5, 346, 252},
                                                        {6, 347, 253},
                                                        {7, 347, 253},
                                                        {30, 18, 200},
                                                        {50, 60, 307},
                                                        {70, 200, 120},
                                                        {87, 255, 0}}});
// Mage: a small sway as he speaks and bows.
constexpr auto kMage = Between<203>(std::array<Key, 9>{{{0, 128, 6},
                                                        {1, 128, 7},
                                                        {40, 112, 3},
                                                        {80, 140, 14},
                                                        {120, 118, 5},
                                                        {160, 136, 12},
                                                        {179, 130, 8},
                                                        {190, 126, 6},
                                                        {202, 132, 10}}});

}  // namespace

int StoryOffsetRows(int picture) {
    switch (picture) {
        case StoryPicView1Movie:
            return static_cast<int>(kView1.size());
        case StoryPicView4Movie:
            return static_cast<int>(kView4.size());
        case StoryPicView5Movie:
            return static_cast<int>(kView5.size());
        case StoryPicDino:
            return static_cast<int>(kDino.size());
        case StoryPicMage:
            return static_cast<int>(kMage.size());
        default:
            return 0;
    }
}

const StoryOffset* StoryOffsetRow(int picture, int frame) {
    if (frame < 0 || frame >= StoryOffsetRows(picture)) return nullptr;
    const auto at = static_cast<std::size_t>(frame);
    switch (picture) {
        case StoryPicView1Movie:
            return &kView1[at];
        case StoryPicView4Movie:
            return &kView4[at];
        case StoryPicView5Movie:
            return &kView5[at];
        case StoryPicDino:
            return &kDino[at];
        case StoryPicMage:
            return &kMage[at];
        default:
            return nullptr;
    }
}
