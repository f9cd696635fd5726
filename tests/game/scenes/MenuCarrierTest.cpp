// The carrier dragon's cycle on its own: which picture each frame shows, where the dragon
// is, when pictures are let go and when each phase ends, all keyed on the cycle's named
// timings.

#include "game/scenes/MenuCarrier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>

namespace {

using C = MenuCarrier;

// Runs `ticks` frames from the start of the phase and returns the last step.
C::Step Frames(C& carrier, std::uint32_t ticks) {
    C::Step step;
    for (std::uint32_t i = 0; i < ticks; ++i)
        step = carrier.Tick();
    return step;
}

C Hovering() {
    C carrier;
    carrier.StartArrival(C::StartX);
    Frames(carrier, C::FlyInTicks);
    Frames(carrier, C::LandTicks);
    return carrier;
}

struct Case {
    const char* name;
    int phaseAtStart;        // the phase the frames start in
    std::uint32_t tick;      // the frame's number in that phase
    int picture;             // what it shows afterwards (-1: no change that frame)
    std::optional<float> y;  // where the dragon is afterwards
    int phaseAfter;
    int releaseFirst, releaseLast;
};

const float FlyInEnd = C::StartY + C::FlyInStep * C::FlyInTicks;

const Case Cases[] = {
    {"fly-in, first frame", CarrierFlyingIn, 1, -1, C::StartY + C::FlyInStep, CarrierFlyingIn, -1,
     -1},
    {"fly-in, second picture", CarrierFlyingIn, C::FlyInTicksPerPicture, CarrierFlyInFirst + 1,
     C::StartY + C::FlyInStep* C::FlyInTicksPerPicture, CarrierFlyingIn, -1, -1},
    {"fly-in pictures go round", CarrierFlyingIn,
     C::FlyInTicksPerPicture*(CarrierLandFirst - CarrierFlyInFirst), CarrierFlyInFirst,
     std::nullopt, CarrierFlyingIn, -1, -1},
    {"fly-in ends: landing", CarrierFlyingIn, C::FlyInTicks, CarrierLandFirst, FlyInEnd,
     CarrierLanding, CarrierFlyInFirst, CarrierLandFirst - 1},
    {"landing drops ever slower", CarrierLanding, C::LandTicksPerPicture, CarrierLandFirst + 1,
     C::LandTopY + std::sqrt(C::LandDropScale* C::LandTicksPerPicture), CarrierLanding, -1, -1},
    {"landing ends: hovering", CarrierLanding, C::LandTicks, CarrierHoverFirst,
     C::LandTopY + std::sqrt(C::LandDropScale* C::LandTicks), CarrierHovering, CarrierLandFirst,
     CarrierHoverFirst - 1},
    {"hover holds between pictures", CarrierHovering, C::HoverTicksPerPicture - 1, -1, std::nullopt,
     CarrierHovering, -1, -1},
    {"hover bobs", CarrierHovering, C::HoverTicksPerPicture, CarrierHoverFirst + 1,
     C::HoverY + C::HoverBob* std::sin(C::HoverTicksPerPicture / C::HoverTicksPerRadian),
     CarrierHovering, -1, -1},
    {"hover pictures go round", CarrierHovering,
     C::HoverTicksPerPicture*(CarrierGrabFirst - CarrierHoverFirst), CarrierHoverFirst,
     std::nullopt, CarrierHovering, -1, -1},
    {"grab", CarrierGrabbing, C::GrabTicksPerPicture, CarrierGrabFirst + 1, std::nullopt,
     CarrierGrabbing, -1, -1},
    {"grab ends: flying off", CarrierGrabbing, C::GrabTicks, CarrierFlyOffFirst, std::nullopt,
     CarrierFlyingOff, CarrierGrabFirst, CarrierFlyOffFirst - 1},
    {"flying off rises", CarrierFlyingOff, C::FlyOffTicksPerPicture, CarrierFlyOffFirst + 1,
     std::nullopt, CarrierFlyingOff, -1, -1},
};

TEST(MenuCarrierTest, BeforeItsFirstFlightTheDragonIsAboveTheScreen) {
    const C carrier;
    // The tallest picture is 100 pixels.
    EXPECT_LT(carrier.DrawPosition().y + 100, 0);
}

TEST(MenuCarrierTest, EachFrameOfTheCycleAsTimed) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        C carrier;
        carrier.StartArrival(C::StartX);
        if (c.phaseAtStart >= CarrierLanding) Frames(carrier, C::FlyInTicks);
        if (c.phaseAtStart >= CarrierHovering) Frames(carrier, C::LandTicks);
        if (c.phaseAtStart >= CarrierGrabbing) carrier.StartLeaving();
        if (c.phaseAtStart >= CarrierFlyingOff) Frames(carrier, C::GrabTicks);
        ASSERT_EQ(carrier.Phase(), c.phaseAtStart);

        const C::Step step = Frames(carrier, c.tick);
        EXPECT_EQ(step.tick, c.tick);
        EXPECT_EQ(step.picture, c.picture);
        EXPECT_EQ(carrier.Phase(), c.phaseAfter);
        EXPECT_EQ(step.releaseFirst, c.releaseFirst);
        EXPECT_EQ(step.releaseLast, c.releaseLast);
        if (c.y) {
            EXPECT_NEAR(carrier.Base().y, *c.y, 1e-3);
        }
        EXPECT_EQ(carrier.Base().x, C::StartX);
        if (step.picture >= 0) {
            EXPECT_EQ(carrier.Picture(), step.picture);
        }
        EXPECT_EQ(step.landed, std::string(c.name) == "landing ends: hovering");
        EXPECT_EQ(step.grabbed, std::string(c.name) == "grab ends: flying off");
    }
}

TEST(MenuCarrierTest, ThePhasesJoinWhereTheOneBeforeEnds) {
    // The flight in ends where the landing starts, and the landing close to the hover's
    // middle height.
    EXPECT_EQ(FlyInEnd, C::LandTopY);
    EXPECT_NEAR(C::LandTopY + std::sqrt(C::LandDropScale * C::LandTicks), C::HoverY, 1);
    // The page hangs below the dragon from the first frame to the hover.
    EXPECT_EQ(C::StartY + C::PageBelow, -219);
}

TEST(MenuCarrierTest, AWholeCycleNeverShowsAPictureItLetGoAndEndsAboveTheScreen) {
    C carrier = Hovering();
    std::set<int> released;
    std::set<int> shown;
    const auto follow = [&](const C::Step& step) {
        for (int i = step.releaseFirst; step.releaseFirst >= 0 && i <= step.releaseLast; ++i)
            released.insert(i);
        if (step.picture >= 0) {
            EXPECT_FALSE(released.count(step.picture)) << "picture " << step.picture;
            EXPECT_GE(step.picture, 0);
            EXPECT_LT(step.picture, CarrierTextureCount);
            shown.insert(step.picture);
        }
    };
    for (std::uint32_t i = 0; i < 1000; ++i)
        follow(carrier.Tick());
    follow(carrier.StartLeaving());
    std::uint32_t frames = 0;
    C::Step step;
    do {
        step = carrier.Tick();
        follow(step);
        ASSERT_LT(++frames, 1000u) << "never out of sight";
    } while (!step.gone);
    EXPECT_LT(carrier.Base().y, C::GoneAboveY);
    EXPECT_GE(carrier.Base().y + C::FlyOffStep, C::GoneAboveY) << "gone on the first frame above";
    // Every picture of the hover and the flight off; the grab's last picture falls on the
    // frame the flight off begins, which shows the flight's first instead.
    for (int i = CarrierHoverFirst; i < CarrierTextureCount; ++i)
        EXPECT_EQ(shown.count(i), i == CarrierFlyOffFirst - 1 ? 0u : 1u) << "picture " << i;

    // A new arrival starts over with its own pictures.
    const C::Step again = carrier.StartArrival(C::StartX - 128);
    EXPECT_EQ(again.picture, CarrierFlyInFirst);
    EXPECT_EQ(carrier.Phase(), CarrierFlyingIn);
    EXPECT_EQ(carrier.Base().x, C::StartX - 128);
    EXPECT_EQ(carrier.Base().y, C::StartY);
    EXPECT_EQ(carrier.DrawPosition().x,
              C::StartX - 128 + CarrierOffsets[CarrierFlyInFirst].x + C::PictureShift.x);
    EXPECT_EQ(carrier.DrawPosition().y,
              C::StartY + CarrierOffsets[CarrierFlyInFirst].y + C::PictureShift.y);
}

}  // namespace
