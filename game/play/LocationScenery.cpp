// The pictures behind the counter and their small animations: floating spheres in the café,
// the garden's fountain, bird, leaf, butterfly and sky, and the night town's lamps, people,
// stars and comet. Every step only swaps textures and moves pictures loaded at start.

#include "game/play/LocationScenery.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "engine/base/Text.h"

namespace {

constexpr int kBirdStep = 6;     // frames per picture of the bird and the branch
constexpr int kFlyStep = 6;      // butterfly, leaf, star and comet
constexpr int kSphereStep = 10;  // spheres and fountain
constexpr float kSkySpeed = 0.02f;
// Distance between neighbouring sky copies. Restart lays them out with the same number written as
// 1030.0f, so the two must change together or the sky gets gaps or overlaps.
constexpr float kSkyWidth = 1030;
constexpr float kLeafBottom = 500;
constexpr float kCometWrap = 1280;
constexpr int kRayPeriod = 600;
constexpr int kPeoplePeriod = 120;
constexpr int kStarSteps = 20;
constexpr float kCometStartX = -1280;
constexpr std::uint8_t kCometAlpha = 200;

// One channel full, the other two 0, 127 or 254.
KColor RandomLampColour() {
    // The largest product is 2 * 127 = 254, so the cast back to a byte loses nothing.
    const std::uint8_t full = RandomU8(0, 2);
    std::uint8_t c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = i == full ? 255 : static_cast<std::uint8_t>(RandomU8(0, 2) * 127);
    // The draws for the other channels come in channel order, skipping the full one.
    return KColor{c[0], c[1], c[2]};
}

}  // namespace

// Draws at coordinates cut towards zero and then puts the exact position back. Without the
// restore, a picture moved by a fraction per step, such as 0.02, would be cut back on every draw
// and never get anywhere.
void WholePixelImage::Render() {
    const float x = GetX(), y = GetY();
    SetPosition(std::trunc(x), std::trunc(y));
    CKCImage::Render();
    SetPosition(x, y);
}

// Scene coordinates are written for the wide layout; the narrow one lies 128 to the left, so 517
// becomes 389. WideMode is read at the moment of the call, so a position already set does not
// follow a later change of mode until it is set again.
float SceneX(float wideX) {
    return WideMode ? wideX : wideX - 128;
}

// Registers the pictures of all three locations at once; Show then decides which are visible. They
// are handed over by address, so this object must stay where it is for as long as the scene uses
// them. Each ray follows its own lamp, and the sky goes between back_ and top_.
void LocationScenery::AddTo(CKScene& scene) {
    scene.AddComponent(&back_);
    for (CKCImage& s : sky_)
        scene.AddComponent(&s);
    scene.AddComponent(&top_);
    for (CKCImage& s : spheres_)
        scene.AddComponent(&s);
    scene.AddComponent(&fountain_);
    scene.AddComponent(&branch_);
    scene.AddComponent(&leaf_);
    scene.AddComponent(&bird_);
    scene.AddComponent(&butterfly_);
    for (CKCImage& s : stars_)
        scene.AddComponent(&s);
    scene.AddComponent(&comet_);
    scene.AddComponent(&people_);
    scene.AddComponent(&person_);
    scene.AddComponent(&frame_);
    scene.AddComponent(&lamps_[0]);
    scene.AddComponent(&rays_[0]);
    scene.AddComponent(&lamps_[1]);
    scene.AddComponent(&rays_[1]);
}

// Loads the animation frames and small pictures of every location, because Show and the update
// steps only point images at them. The backdrop, top and sky textures are left to Show, which
// loads them for the chosen location.
void LocationScenery::LoadResources() {
    branchStill_.LoadFromResourcePath(u"/Location/1/Branch/Still/Still");
    CKTexture::LoadFromMultiResourcePath(sphereFrames_.data(), u"/Location/0/Sphere",
                                         kSphereFrames);
    // Branch and bird have equal frame counts in each phase, which lets UpdateBird use one index
    // for both.
    CKTexture::LoadFromMultiResourcePath(branchIn_.data(), u"/Location/1/Branch/In", kBirdInFrames);
    CKTexture::LoadFromMultiResourcePath(birdIn_.data(), u"/Location/1/Bird/In", kBirdInFrames);
    CKTexture::LoadFromMultiResourcePath(branchSit_.data(), u"/Location/1/Branch/Sit",
                                         kBirdSitFrames);
    CKTexture::LoadFromMultiResourcePath(birdSit_.data(), u"/Location/1/Bird/Sit", kBirdSitFrames);
    CKTexture::LoadFromMultiResourcePath(branchOut_.data(), u"/Location/1/Branch/Out",
                                         kBirdOutFrames);
    CKTexture::LoadFromMultiResourcePath(birdOut_.data(), u"/Location/1/Bird/Out", kBirdOutFrames);
    CKTexture::LoadFromMultiResourcePath(butterflyFrames_.data(), u"/Location/1/Butterfly",
                                         kButterflyFrames);
    CKTexture::LoadFromMultiResourcePath(fountainFrames_.data(), u"/Location/1/Fountain",
                                         kFountainFrames);
    CKTexture::LoadFromMultiResourcePath(leafFrames_.data(), u"/Location/1/Leaf", kLeafFrames);
    CKTexture::LoadFromMultiResourcePath(cometFrames_.data(), u"/Location/2/Commet", kCometFrames);
    CKTexture::LoadFromMultiResourcePath(starFrames_.data(), u"/Location/2/Star", kStarFrames);
    frameTexture_.LoadFromResourcePath(u"/Location/2/Frame");
    lampTexture_.LoadFromResourcePath(u"/Location/2/Lamp");
    rayTexture_.LoadFromResourcePath(u"/Location/2/Ray");
    peopleTexture_.LoadFromResourcePath(u"/Location/2/People/Back");
    for (int i = 0; i < kPersonPictures; ++i)
        personTextures_[i].LoadFromResourcePath(u"/Location/2/People/" +
                                                WidenUtf8(std::to_string(i)));
}

// Sets the pictures that have a fixed place. The bird and the branch get their landing positions
// here and are moved again as the phases change. Sky copies are placed by Restart, the comet by
// Show, and the leaf, butterfly and stars when they appear.
void LocationScenery::Place() {
    back_.SetPosition(SceneX(0), 0);
    top_.SetPosition(SceneX(0), 0);
    for (int i = 0; i < kSpherePictures; ++i)
        spheres_[i].SetPosition(SceneX(kSpherePlaces[i].x), kSpherePlaces[i].y);
    fountain_.SetPosition(SceneX(517), 39);
    branch_.SetPosition(SceneX(364), 88);
    bird_.SetPosition(SceneX(320), 0);
    frame_.SetPosition(SceneX(229), 0);
    lamps_[0].SetPosition(SceneX(114), 42);
    rays_[0].SetPosition(SceneX(114), 42);
    lamps_[1].SetPosition(SceneX(709), 42);
    rays_[1].SetPosition(SceneX(709), 42);
    people_.SetPosition(SceneX(267), 143);
    person_.SetPosition(SceneX(266), 142);
}

// Hides everything except back_, then loads and shows what the location needs; values other than 1
// and 2 give location 0. The flags and counters of the bird, butterfly, leaf and sky are not
// touched here but in Restart.
void LocationScenery::Show(std::int32_t location) {
    for (CKCImage& star : stars_)
        star.Hide();
    sceneryTick_ = 0;
    top_.Hide();
    for (CKCImage& s : sky_)
        s.Hide();
    for (CKCImage& s : spheres_)
        s.Hide();
    for (CKCImage* p : {&bird_, &branch_, &butterfly_, &fountain_, &leaf_, &frame_, &lamps_[0],
                        &lamps_[1], &rays_[0], &rays_[1], &people_, &person_, &comet_})
        p->Hide();
    if (location == 1) {
        backTexture_.LoadFromResourcePath(u"/Location/1/Back");
        topTexture_.LoadFromResourcePath(u"/Location/1/Top");
        skyTexture_.LoadFromResourcePath(u"/Location/1/Sky");
        back_.SetTexture(&backTexture_);
        top_.SetTexture(&topTexture_);
        for (CKCImage& s : sky_) {
            s.SetTexture(&skyTexture_);
            s.Show();
        }
        // The branch is visible from the start with its still picture; the bird stays hidden until
        // UpdateBird begins a visit.
        branch_.SetTexture(&branchStill_);
        fountain_.SetTexture(&fountainFrames_[0]);
        back_.Show();
        top_.Show();
        branch_.Show();
        fountain_.Show();
    } else if (location == 2) {
        backTexture_.LoadFromResourcePath(u"/Location/2/Back");
        back_.SetTexture(&backTexture_);
        back_.Show();
        frame_.SetTexture(&frameTexture_);
        for (int i = 0; i < 2; ++i) {
            lamps_[i].SetTexture(&lampTexture_);
            rays_[i].SetTexture(&rayTexture_);
            lamps_[i].Show();
            rays_[i].Show();
        }
        people_.SetTexture(&peopleTexture_);
        person_.SetTexture(&personTextures_[RandomU8(0, kPersonPictures - 1)]);
        frame_.Show();
        people_.Show();
        person_.Show();
        comet_.SetTexture(&cometFrames_[0]);
        comet_.SetAlpha(kCometAlpha);
        // Starts at the left limit so that the first pass begins almost at once: with the counter
        // at 0, the sixth update finds x at -1286, below -1280, and sends the comet to the right
        // side at a random height.
        comet_.SetPosition(kCometStartX, 0);
        comet_.Show();
    } else {
        backTexture_.LoadFromResourcePath(u"/Location/0/Back");
        back_.SetTexture(&backTexture_);
        back_.Show();
        for (int i = 0; i < kSpherePictures; ++i) {
            // This index is not wrapped, so 5 * (kSpherePictures - 1) must stay below
            // kSphereFrames.
            spheres_[i].SetTexture(&sphereFrames_[5 * i]);
            spheres_[i].Show();
        }
    }
}

// Ends whatever was under way. This matters after Show has hidden the pictures: with birdVisiting_
// still set, UpdateBird would go on stepping a bird that it shows only when a visit begins.
void LocationScenery::Restart() {
    for (std::size_t i = 0; i < kSkyPictures; ++i)
        sky_[i].SetPosition(1030.0f * static_cast<float>(i), 0);
    butterflyFlying_ = false;
    birdVisiting_ = false;
    leafFalling_ = false;
    butterflyTick_ = 0;
    birdTick_ = 0;
    leafTick_ = 0;
    birdPhase_ = BirdLanding;
    // The direction is drawn once here and holds until the next Restart.
    skyLeftward_ = RandomBool();
    // At 0 the next UpdateLocation2 picks ray and people colours immediately, since 0 is a
    // multiple of both periods.
    location2Tick_ = 0;
}

// Tints only the backdrop, its top layer and the spheres. The rays and people_ take their colours
// from UpdateLocation2, which would overwrite a tint.
void LocationScenery::SetTint(KColor tint) {
    back_.SetColor(tint);
    top_.SetColor(tint);
    for (CKCImage& s : spheres_)
        s.SetColor(tint);
}

void LocationScenery::Update(std::int32_t location) {
    // Counted before the branch, so the first update after Show sees 1. Location 2 keeps its own
    // counter, location2Tick_.
    ++sceneryTick_;
    switch (location) {
        case 0:
            UpdateLocation0();
            break;
        case 1:
            UpdateLocation1();
            break;
        default:
            UpdateLocation2();
            break;
    }
}

void LocationScenery::UpdateLocation0() {
    if (sceneryTick_ % kSphereStep != 0) return;
    const int n = sceneryTick_ / kSphereStep;
    for (int i = 0; i < kSpherePictures; ++i) {
        // Neighbouring spheres run 6 frames apart. At tick 30, n is 3 and sphere 2 shows frame 15,
        // wrapped at kSphereFrames.
        spheres_[i].SetTexture(&sphereFrames_[(n + 6 * i) % kSphereFrames]);
        // Up to 5 pixels either way around the place in the table, one full swing in about 754
        // updates. The offset is added to the fixed place and not to the current position, so no
        // error builds up.
        const double bob = 5.0 * std::sin(static_cast<double>(sceneryTick_) / 120.0 + 8.0 * i);
        spheres_[i].SetPosition(SceneX(kSpherePlaces[i].x),
                                static_cast<float>(kSpherePlaces[i].y + bob));
    }
}

void LocationScenery::UpdateLocation1() {
    if (sceneryTick_ % kSphereStep == 0)
        fountain_.ReplaceTexture(&fountainFrames_[(sceneryTick_ / kSphereStep) % kFountainFrames]);
    UpdateBird();
    UpdateButterfly();
    UpdateLeaf();
    UpdateSky();
}

// A visit runs through landing, perched and leaving. birdTick_ restarts at 0 with every phase, and
// each phase start sets frame 0 itself together with the positions that suit its pictures.
void LocationScenery::UpdateBird() {
    if (!birdVisiting_) {
        if (!Chance(0.2f)) return;
        birdPhase_ = BirdLanding;
        birdTick_ = 0;
        bird_.SetTexture(&birdIn_[0]);
        branch_.SetTexture(&branchIn_[0]);
        branch_.SetPosition(SceneX(364), 88);
        bird_.SetPosition(SceneX(320), 0);
        bird_.Show();
        branch_.Show();
        birdVisiting_ = true;
        return;
    }
    ++birdTick_;
    if (birdTick_ % kBirdStep != 0) return;
    // Since frame 0 is already showing, f counts from 1. Reaching the frame count ends the phase
    // before f is used as an index, so a phase of N frames takes 6 * N updates.
    const int f = birdTick_ / kBirdStep;
    switch (birdPhase_) {
        case BirdLanding:
            if (f == kBirdInFrames) {
                birdTick_ = 0;
                birdPhase_ = BirdPerched;
                bird_.SetTexture(&birdSit_[0]);
                branch_.SetTexture(&branchSit_[0]);
                branch_.SetPosition(SceneX(364), 88);
                bird_.SetPosition(SceneX(376), 83);
            } else {
                bird_.ReplaceTexture(&birdIn_[f]);
                branch_.ReplaceTexture(&branchIn_[f]);
            }
            break;
        case BirdPerched:
            if (f == kBirdSitFrames) {
                birdTick_ = 0;
                // Drawn once at the end of each perched loop; if the bird stays, the same frames
                // play again from 0.
                if (Chance(10)) {
                    birdPhase_ = BirdLeaving;
                    bird_.SetTexture(&birdOut_[0]);
                    branch_.SetTexture(&branchOut_[0]);
                    branch_.SetPosition(SceneX(364), 83);
                    bird_.SetPosition(SceneX(276), 0);
                } else {
                    bird_.ReplaceTexture(&birdSit_[0]);
                    branch_.ReplaceTexture(&branchSit_[0]);
                }
            } else {
                bird_.ReplaceTexture(&birdSit_[f]);
                branch_.ReplaceTexture(&branchSit_[f]);
            }
            break;
        default:
            if (f == kBirdOutFrames) {
                birdVisiting_ = false;
                birdPhase_ = BirdLanding;
                birdTick_ = 0;
                bird_.Hide();
                branch_.SetTexture(&branchStill_);
                branch_.Show();
                branch_.SetPosition(SceneX(364), 88);
                bird_.SetPosition(SceneX(320), 0);
                // Leaves the switch here because f is now one past the last leaving frame.
                break;
            }
            // The departing bird shakes the leaf loose 60 updates after take-off; nothing else
            // starts it. There is a single leaf_, so one still falling would begin again from the
            // top. kBirdOutFrames must be above 10 for this frame to be reached.
            if (f == 10) {
                leafFalling_ = true;
                leafTick_ = 0;
                leaf_.SetTexture(&leafFrames_[0]);
                leaf_.SetPosition(SceneX(330), 180);
                leaf_.Show();
            }
            bird_.ReplaceTexture(&birdOut_[f]);
            branch_.ReplaceTexture(&branchOut_[f]);
            break;
    }
}

void LocationScenery::UpdateButterfly() {
    if (!butterflyFlying_) {
        if (!Chance(0.2f)) return;
        butterflyTick_ = 0;
        butterfly_.SetTexture(&butterflyFrames_[0]);
        // The start lies left of the screen in plain screen coordinates, without SceneX, because
        // the flight crosses the whole screen and ends at ScreenWidth.
        butterfly_.SetPosition(-40, RandomU16(0, 500));
        butterfly_.Show();
        butterflyFlying_ = true;
        return;
    }
    ++butterflyTick_;
    if (butterflyTick_ % kFlyStep != 0) return;
    butterfly_.SetX(butterfly_.GetX() + 10);
    butterfly_.ReplaceTexture(&butterflyFrames_[(butterflyTick_ / kFlyStep) % kButterflyFrames]);
    // Out of sight by now, so clearing the flag is enough; the next flight sets a new position.
    if (butterfly_.GetX() > ScreenWidth) {
        butterflyFlying_ = false;
        butterflyTick_ = 0;
    }
}

void LocationScenery::UpdateLeaf() {
    if (!leafFalling_) return;
    ++leafTick_;
    if (leafTick_ % kFlyStep != 0) return;
    // From 180 in steps of 3, the leaf first passes 500 at 501, after 107 steps or 642 updates.
    leaf_.SetY(leaf_.GetY() + 3);
    leaf_.ReplaceTexture(&leafFrames_[(leafTick_ / kFlyStep) % kLeafFrames]);
    if (leaf_.GetY() > kLeafBottom) {
        leafTick_ = 0;
        leafFalling_ = false;
        leaf_.Hide();
    }
}

void LocationScenery::UpdateSky() {
    const float step = skyLeftward_ ? -kSkySpeed : kSkySpeed;
    // All copies move before any is wrapped, so a wrapped copy is placed against a neighbour that
    // has already taken this step.
    for (CKCImage& s : sky_)
        s.SetX(s.GetX() + step);
    if (skyLeftward_) {
        // Each copy that leaves on the left goes in behind the one it follows.
        static constexpr int kBehind[kSkyPictures] = {2, 0, 1};
        // When copy 0 passes -1030, copy 2 is near 1030, so copy 0 goes to about 2060 and the row
        // stays closed.
        for (int i = 0; i < kSkyPictures; ++i) {
            if (sky_[i].GetX() < -kSkyWidth) sky_[i].SetX(sky_[kBehind[i]].GetX() + kSkyWidth);
        }
    } else {
        // The mirror case: a copy past the right edge goes one width to the left of the copy now
        // at the left end of the row.
        static constexpr int kAhead[kSkyPictures] = {1, 2, 0};
        for (int i = 0; i < kSkyPictures; ++i) {
            if (sky_[i].GetX() > ScreenWidth) sky_[i].SetX(sky_[kAhead[i]].GetX() - kSkyWidth);
        }
    }
}

void LocationScenery::UpdateLocation2() {
    // The value before the increment drives colours and flashes, so that 0 counts as the start of
    // a period; the swing, stars and comet use the value after it.
    const std::int32_t t = location2Tick_;
    if (t % kRayPeriod == 0) {
        for (CKCImage& ray : rays_)
            ray.SetColor(RandomLampColour());
    }
    const std::int32_t r = t % kPeoplePeriod;
    // Each period of 120 updates opens with three flashes, at 0, 10 and 20, each hidden again 5
    // updates later. From 25 on the people stay hidden until the next period brings a new colour
    // and person.
    if (r == 0) {
        people_.SetColor(RandomLampColour());
        person_.SetTexture(&personTextures_[RandomU8(0, kPersonPictures - 1)]);
        people_.Show();
        person_.Show();
        people_.SetAlpha(255);
        person_.SetAlpha(255);
    } else if (r == 5 || r == 15 || r == 25) {
        people_.Hide();
        person_.Hide();
    } else if (r == 10 || r == 20) {
        people_.Show();
        person_.Show();
        people_.SetAlpha(255);
        person_.SetAlpha(255);
    } else {
        const std::uint8_t a = people_.GetAlpha();
        // Only people_ fades; person_ keeps full alpha until hidden. A flash runs 255, 205, 155,
        // 105, 55 and is then hidden. The test stops at 0, since 5 - 50 would wrap round to 211 in
        // a byte.
        people_.SetAlpha(a >= 50 ? static_cast<std::uint8_t>(a - 50) : 0);
    }

    const std::int32_t u = ++location2Tick_;
    // Sixty degrees to each side, with a full swing in about 628 updates. The second lamp is half
    // a period off, so the two always lean in opposite directions.
    const double swing = std::numbers::pi / 3;
    const float a = static_cast<float>(std::sin(u * 0.01) * swing);
    const float b = static_cast<float>(std::sin(u * 0.01 + std::numbers::pi) * swing);
    for (int i = 0; i < 2; ++i) {
        // Lamp and ray turn about the same point by the same angle, which keeps the light attached
        // to its lamp.
        lamps_[i].SetHotSpot(180, 1);
        rays_[i].SetHotSpot(180, 1);
        lamps_[i].SetAngle(i == 0 ? a : b);
        rays_[i].SetAngle(i == 0 ? a : b);
    }

    if (u % kFlyStep == 0) UpdateStars(u);

    // Moves on every update, but the wrap is tested only on every sixth, so the comet may
    // overshoot the limit by a few pixels. A pass from 1280 takes 2562 updates.
    comet_.SetX(comet_.GetX() - 1);
    if (u % kFlyStep == 0) {
        comet_.ReplaceTexture(&cometFrames_[(u / kFlyStep) % kCometFrames]);
        if (comet_.GetX() < -kCometWrap) {
            comet_.SetX(kCometWrap);
            comet_.SetY(RandomI8(-5, 40));
        }
    }
}

// Each star lives for 20 steps of 6 updates: it is placed at its offset, then plays frames 1 to
// 19. The offsets stagger the stars, so at most one moves per step. At s = 30 star 0 shows frame
// 10, star 1 frame 3 and star 2 frame 16.
void LocationScenery::UpdateStars(std::int32_t u) {
    static constexpr int kOffset[kStarPictures] = {0, 7, 14};
    static constexpr int kFirstShine[kStarPictures] = {20, 7, 14};
    const std::int32_t s = u / kFlyStep;
    for (int k = 0; k < kStarPictures; ++k) {
        if (s % kStarSteps != kOffset[k]) continue;
        CKCImage& star = stars_[k];
        star.SetTexture(&starFrames_[0]);
        // A new place, never one that a star stands on now.
        auto taken = [this](float x, float y) {
            // The star being moved is compared too, so it also leaves its own last place. Exact
            // comparison works because both sides come from the same table through SceneX.
            for (CKCImage& other : stars_) {
                if (other.GetX() == x && other.GetY() == y) return true;
            }
            return false;
        };
        float x = 0, y = 0;
        // Ends only if the table holds more distinct places than there are stars.
        do {
            const ScenePlace& p = kStarPlaceTable[RandomU8(0, kStarPlaces - 1)];
            x = SceneX(p.x);
            y = p.y;
        } while (taken(x, y));
        star.SetPosition(x, y);
        star.Show();
        star.SetAlpha(85);
    }
    for (int k = 0; k < kStarPictures; ++k) {
        // Skips a star that has not had its first place yet, and one placed in this very step,
        // which already has frame 0. Star 0 waits for 20 because s is 1 on the first call and its
        // offset of 0 next comes round there. The wait also keeps s - kOffset[k] from going
        // negative and giving a negative index.
        if (s < kFirstShine[k] || s % kStarSteps == kOffset[k]) continue;
        const int f = (s - kOffset[k]) % kStarSteps;
        stars_[k].ReplaceTexture(&starFrames_[f]);
        // Fades in over the first two frames and out over the last two: 85, 170, then full until
        // 170 and 85.
        stars_[k].SetAlpha(f == 0 || f == 19 ? 85 : f == 1 || f == 18 ? 170 : 255);
    }
}
