/*
 * Steps a dragon through five phases, one Tick per frame, and reports each frame's outcome in a
 * Step. Flying in, landing and grabbing end by themselves at a fixed count. Hovering lasts until
 * StartLeaving is called, and flying off goes on until the caller stops ticking. The phase, its
 * counter, the reference point and the current picture carry over between calls.
 */
#include "game/scenes/MenuCarrier.h"

#include <cmath>

namespace {

constexpr int FlyInPictures = CarrierLandFirst - CarrierFlyInFirst;
constexpr int HoverPictures = CarrierGrabFirst - CarrierHoverFirst;
constexpr int FlyOffPictures = CarrierTextureCount - CarrierFlyOffFirst;

}  // namespace

void MenuCarrier::Show(Step& step, int picture) {
    picture_ = picture;
    step.picture = picture;
}

void MenuCarrier::EnterPhase(Step& step, std::int32_t phase, int releasedFirst, int firstPicture) {
    phase_ = phase;
    counter_ = 0;
    // The phases' pictures follow each other: the one left ends right before the next.
    step.releaseFirst = releasedFirst;
    // Landing starts at picture 12 and passes 0 as the run left behind, so pictures 0 to 11 are
    // released. This holds only while the runs in the table stay adjacent and in phase order.
    step.releaseLast = firstPicture - 1;
    Show(step, firstPicture);
}

MenuCarrier::Step MenuCarrier::StartArrival(float x) {
    Step step;
    phase_ = CarrierFlyingIn;
    counter_ = 0;
    base_ = KPoint{x, StartY};
    Show(step, CarrierFlyInFirst);
    return step;
}

// Meant for the hovering phase: whatever the phase is, the pictures released are the hovering run,
// 18 to 53. The height is left alone, so the grab happens wherever the bob had brought the dragon.
MenuCarrier::Step MenuCarrier::StartLeaving() {
    Step step;
    EnterPhase(step, CarrierGrabbing, CarrierHoverFirst, CarrierGrabFirst);
    return step;
}

MenuCarrier::Step MenuCarrier::Tick() {
    switch (phase_) {
        case CarrierFlyingIn:
            return TickFlyIn();
        case CarrierLanding:
            return TickLanding();
        case CarrierHovering:
            return TickHover();
        case CarrierGrabbing:
            return TickGrab();
        default:
            return TickFlyOff();
    }
}

MenuCarrier::Step MenuCarrier::TickFlyIn() {
    Step step;
    const std::uint32_t c = step.tick = ++counter_;
    // Frame 108 gives 5 * 108 - 399 = 141, which is LandTopY, so the landing takes over without a
    // jump. Changing the speed, the frame count or the start height breaks that match.
    base_.y = FlyInStep * static_cast<float>(c) + StartY;
    if (c % FlyInTicksPerPicture == 0)
        Show(step, CarrierFlyInFirst + static_cast<int>(c / FlyInTicksPerPicture) % FlyInPictures);
    // Must follow the picture change above: on frame 108 that one wraps to picture 0, and
    // EnterPhase replaces it with 12. The step still reports tick 108 although the counter is back
    // at 0.
    if (c == FlyInTicks) EnterPhase(step, CarrierLanding, CarrierFlyInFirst, CarrierLandFirst);
    return step;
}

MenuCarrier::Step MenuCarrier::TickLanding() {
    Step step;
    const std::uint32_t c = step.tick = ++counter_;
    if (c % LandTicksPerPicture == 0 && c < LandTicks)
        Show(step, CarrierLandFirst + static_cast<int>(c / LandTicksPerPicture));
    // The last frame gives 141 + sqrt(50 * 15), about 168.4, close to the 168 that the hovering
    // swings around.
    base_.y = LandTopY + std::sqrt(LandDropScale * static_cast<float>(c));
    if (c == LandTicks) {
        step.landed = true;
        EnterPhase(step, CarrierHovering, CarrierLandFirst, CarrierHoverFirst);
    }
    return step;
}

MenuCarrier::Step MenuCarrier::TickHover() {
    Step step;
    const std::uint32_t c = step.tick = ++counter_;
    if (c % HoverTicksPerPicture == 0) {
        Show(step, CarrierHoverFirst + static_cast<int>(c / HoverTicksPerPicture) % HoverPictures);
        base_.y = HoverY + HoverBob * std::sin(static_cast<float>(c) / HoverTicksPerRadian);
    }
    return step;
}

MenuCarrier::Step MenuCarrier::TickGrab() {
    Step step;
    const std::uint32_t c = step.tick = ++counter_;
    if (c % GrabTicksPerPicture == 0 && c < GrabTicks)
        Show(step, CarrierGrabFirst + static_cast<int>(c / GrabTicksPerPicture));
    if (c == GrabTicks) {
        step.grabbed = true;
        EnterPhase(step, CarrierFlyingOff, CarrierGrabFirst, CarrierFlyOffFirst);
    }
    return step;
}

MenuCarrier::Step MenuCarrier::TickFlyOff() {
    Step step;
    const std::uint32_t c = step.tick = ++counter_;
    base_.y -= FlyOffStep;
    if (c % FlyOffTicksPerPicture == 0)
        Show(step,
             CarrierFlyOffFirst + static_cast<int>(c / FlyOffTicksPerPicture) % FlyOffPictures);
    // From a height of 168 it takes 71 frames: 168 - 8 * 71 = -400, the first value below -399.
    // Each later tick reports gone again.
    step.gone = base_.y < GoneAboveY;
    return step;
}

KPoint MenuCarrier::DrawPosition() const {
    const KPoint offset = PictureOffset();
    return KPoint{base_.x + offset.x + PictureShift.x, base_.y + offset.y + PictureShift.y};
}
