// Random input at every location: clicks, right clicks, drags, the wheel, keys and focus
// changes anywhere on the screen, one frame after another. Nothing may crash, and after
// every frame the model's hand and the scene's hand are the same dish.

#include "GameFixture.h"
#include "engine/input/MouseState.h"

namespace {

// Each frame sends zero to two generated events to the scene, steps it once, then compares
// LevelModel::Hand with the scene's own hand. The parameter is the level and also feeds the seed,
// so each level gets the same sequence of input on every run. A level that ends is selected and
// opened again inside the loop, which keeps the remaining frames in play.
class GameSoakTest : public GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(GameSoakTest, RandomInputKeepsBothHandsTheSame) {
    const int level = GetParam();
    OpenLevel(static_cast<std::uint8_t>(level));
    std::uint32_t state = 12345u + static_cast<std::uint32_t>(level);
    // A linear congruential generator on 32-bit wraparound. Its low bits repeat quickly, the
    // lowest simply alternating, so eight are shifted out before the remainder; without that,
    // next(2) would just swap between 0 and 1.
    auto next = [&state](std::uint32_t n) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % n;
    };
    constexpr int kFrames = 100000;
    int mismatches = 0;
    int carried = 0;  // frames with something in hand, so the soak reached the kitchen
    for (int frame = 0; frame < kFrames; ++frame) {
        if (scene->GetNextScene() != 0) {
            // The level ended: start it again, as the map would.
            scene->Close();
            ASSERT_TRUE(LevelModel::SelectLevel(static_cast<std::uint8_t>(level)));
            scene->Open();
            scene->Resume();
        }
        const int events = static_cast<int>(next(3));
        for (int e = 0; e < events; ++e) {
            CKEvent ev;
            ev.x = static_cast<float>(next(ScreenWidth));
            ev.y = static_cast<float>(next(ScreenHeight));
            // The global pointer moves for every event, even a key press or a focus change, so
            // code that polls it sees the same place as the event.
            MouseX = ev.x;
            MouseY = ev.y;
            switch (next(9)) {
                case 0:
                case 1:
                    ev.type = EventMouseDown;
                    ev.left = 1;
                    ev.button = EventButtonLeft;
                    break;
                case 2:
                    ev.type = EventMouseDown;
                    ev.right = 1;
                    ev.button = EventButtonRight;
                    break;
                case 3:
                    ev.type = EventMouseUp;
                    ev.button = static_cast<std::uint8_t>(next(2));
                    break;
                case 4:
                    ev.type = EventMouseMove;
                    ev.left = static_cast<std::uint8_t>(next(2));
                    break;
                case 5:
                    ev.type = EventMouseWheel;
                    ev.button = EventButtonWheel;
                    ev.wheel = next(2) ? 1 : -1;
                    break;
                case 6:
                    ev.type = EventKeyPress;
                    // The key code travels as the raw bits of a 32-bit integer in x, replacing the
                    // random place; converting 27 to 27.0f would store different bits.
                    ev.x = std::bit_cast<float>(
                        static_cast<std::int32_t>(next(4) == 0 ? 27 : next(256)));
                    break;
                case 7:
                    scene->OnFocusLost();
                    continue;
                default:
                    scene->OnFocusGained();
                    continue;
            }
            scene->HandleEvent(ev);
        }
        scene->Update();
        if (!scene->GetSceneHand().IsEmpty()) ++carried;
        if (!LevelModel::Hand.IsSame(scene->GetSceneHand())) {
            // All mismatches are counted but five at most are printed, since one lasting
            // difference could otherwise produce up to 100000 messages.
            if (++mismatches <= 5)
                ADD_FAILURE() << "frame " << frame << ": model "
                              << ToUtf8(LevelModel::Hand.Describe()) << ", scene "
                              << ToUtf8(scene->GetSceneHand().Describe());
        }
    }
    EXPECT_EQ(mismatches, 0);
    // More than 1000 of the 100000 frames must have something in hand, otherwise two empty hands
    // could match all along and prove little.
    EXPECT_GT(carried, kFrames / 100);
}

INSTANTIATE_TEST_SUITE_P(Locations, GameSoakTest, ::testing::Values(3, 25, 45),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return "Level" + std::to_string(param.param);
                         });

}  // namespace
