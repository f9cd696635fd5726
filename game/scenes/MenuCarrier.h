#pragma once
// The cycle of the menu's carrier dragon, counted in frames: it flies in from above the
// screen with a small page hanging from its claws, lands with a slowing drop, hovers with a
// slow bob while the page is in use, grabs the page and flies off out of sight. Each frame
// says which picture to show and which pictures are no longer needed; the scene owns the
// pictures, the page under the dragon and the sound of its wings.

#include <cstdint>

#include "engine/base/Geometry.h"
#include "game/scenes/MenuCarrierTable.h"

enum CarrierPhaseId : std::int32_t {
    CarrierFlyingIn = 0,
    CarrierLanding = 1,
    CarrierHovering = 2,
    CarrierGrabbing = 3,
    CarrierFlyingOff = 4,
};

class MenuCarrier {
  public:
    // Where the flight starts, in the wide layout (the narrow one is shifted by the scene).
    static constexpr float StartX = 485;
    static constexpr float StartY = -399;
    // Flying in: this many frames, this many pixels down a frame, a new picture every few.
    static constexpr std::uint32_t FlyInTicks = 108;
    static constexpr float FlyInStep = 5;
    static constexpr std::uint32_t FlyInTicksPerPicture = 3;
    // Landing: from LandTopY the dragon drops by sqrt(LandDropScale * frame).
    static constexpr std::uint32_t LandTicks = 15;
    static constexpr float LandTopY = 141;
    static constexpr float LandDropScale = 50;
    static constexpr std::uint32_t LandTicksPerPicture = 3;
    // Hovering: around HoverY by HoverBob pixels, one radian of the bob every
    // HoverTicksPerRadian frames; pictures and height change every HoverTicksPerPicture.
    static constexpr float HoverY = 168;
    static constexpr float HoverBob = 10;
    static constexpr float HoverTicksPerRadian = 80;
    static constexpr std::uint32_t HoverTicksPerPicture = 4;
    // Grabbing the page, then flying off upwards until above GoneAboveY.
    static constexpr std::uint32_t GrabTicks = 15;
    static constexpr std::uint32_t GrabTicksPerPicture = 3;
    static constexpr float FlyOffStep = 8;
    static constexpr std::uint32_t FlyOffTicksPerPicture = 3;
    static constexpr float GoneAboveY = -399;
    // The page hangs this far below the dragon's reference point while it arrives and
    // hovers.
    static constexpr float PageBelow = 180;
    // The picture is drawn this far from the reference point, besides its own offset.
    static constexpr KPoint PictureShift{-9, -30};

    // What one frame did.
    struct Step {
        std::uint32_t tick = 0;  // the frame's number in the phase it began in
        int picture = -1;        // the picture to show from now on, or -1 for no change
        // Pictures no longer needed from now on, first..last; none when first is -1.
        int releaseFirst = -1;
        int releaseLast = -1;
        bool landed = false;   // the arrival is over: the dragon hovers
        bool grabbed = false;  // it holds the page and starts flying off
        bool gone = false;     // it is out of sight above the screen
    };

    // Starts the flight in at that x.
    Step StartArrival(float x);
    // Starts grabbing the page; the hovering pictures go.
    Step StartLeaving();
    // One frame of the current phase.
    Step Tick();

    std::int32_t Phase() const { return phase_; }
    std::uint32_t Counter() const { return counter_; }
    KPoint Base() const { return base_; }
    int Picture() const { return picture_; }
    KPoint PictureOffset() const { return CarrierOffsets[picture_]; }
    // Where the current picture goes on the screen.
    KPoint DrawPosition() const;

  private:
    void Show(Step& step, int picture);
    // The next phase from its first frame and picture; the pictures from `releasedFirst` up
    // to that one are no longer needed.
    void EnterPhase(Step& step, std::int32_t phase, int releasedFirst, int firstPicture);
    Step TickFlyIn();
    Step TickLanding();
    Step TickHover();
    Step TickGrab();
    Step TickFlyOff();

    std::int32_t phase_ = CarrierFlyingIn;
    std::uint32_t counter_ = 0;
    // Out of sight above the screen until the first flight: the menu draws the dragon
    // during its intro too.
    KPoint base_{StartX, StartY};
    int picture_ = CarrierFlyInFirst;
};
