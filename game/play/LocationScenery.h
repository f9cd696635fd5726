#pragma once
// The pictures of the three locations behind the counter and their small animations:
// floating spheres in the café (location 0); the garden's sky, fountain, bird and branch,
// butterfly and leaf (1); the night town's frame, lamps and rays, people, stars and comet
// (2). It owns their textures and images and its own ticks; the playing scene adds the
// images to its list once, shows a location at each Open and steps it every frame.

#include <array>
#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/core/CKScene.h"
#include "engine/media/CKTexture.h"
#include "engine/ui/CKCImage.h"

// Frames of the scenery animations.
constexpr int kSphereFrames = 39;
constexpr int kBirdInFrames = 29;
constexpr int kBirdSitFrames = 30;
constexpr int kBirdOutFrames = 39;
constexpr int kButterflyFrames = 6;
constexpr int kFountainFrames = 36;
constexpr int kLeafFrames = 20;
constexpr int kCometFrames = 21;
constexpr int kStarFrames = 20;
constexpr int kPersonPictures = 5;
constexpr int kSpherePictures = 6;
constexpr int kStarPictures = 3;
constexpr int kSkyPictures = 3;
constexpr int kStarPlaces = 23;

// Wide-layout places of the location pictures (x is 128 less in the narrow layout).
struct ScenePlace {
    float x;
    float y;
};
inline constexpr std::array<ScenePlace, kSpherePictures> kSpherePlaces{
    {{40, 20}, {252, 6}, {482, 2}, {706, 2}, {938, 6}, {1144, 20}}};
inline constexpr std::array<ScenePlace, kStarPlaces> kStarPlaceTable{
    {{38, 86},   {98, 58},   {128, 88},  {150, 119}, {188, 50},  {251, 111}, {275, 1},  {477, 75},
     {478, 136}, {513, 74},  {528, 27},  {543, 93},  {695, 30},  {871, 61},  {936, 81}, {940, 90},
     {1001, 36}, {998, 110}, {1080, 27}, {1134, 67}, {1167, 19}, {153, 0},   {662, -13}}};

// The x of a wide-layout position in the layout the engine chose.
float SceneX(float wideX);

enum BirdPhase : std::uint8_t {
    BirdLanding = 0,
    BirdPerched = 1,
    BirdLeaving = 2,
};

// A picture that drifts by a fraction of a pixel a frame. It keeps its exact place but is
// drawn on the whole pixel it lies in, rounded toward zero as the software renderer places
// it anyway: what is drawn changes only when what shows does, so that the frames in
// between draw nothing new.
class WholePixelImage : public CKCImage {
  public:
    void Render() override;
};

class LocationScenery {
  public:
    // Adds the images to the scene's list in their draw order (later on top): back, three
    // skies, top, six spheres, fountain, branch, leaf, bird, butterfly, three stars, comet,
    // people, person, frame, lamp 0, ray 0, lamp 1, ray 1.
    void AddTo(CKScene& scene);
    // The animation frames and the night town's pictures, once, by the loading thread.
    void LoadResources();
    // Places authored for the wide layout; the narrow one moves everything 128 left.
    void Place();
    // At Open: the stars hidden, SceneryTick at 0, the location's own pictures are loaded
    // and shown and every other one hidden.
    void Show(std::int32_t location);
    // Later in Open: the skies at their starting places and a new direction for them, the
    // bird, butterfly and leaf gone, Location2Tick at 0.
    void Restart();
    // One frame of the location's animation.
    void Update(std::int32_t location);
    // The tutorial's dimming: the back, the top and the spheres take the tint.
    void SetTint(KColor tint);

    // What the animation stands at.
    std::int32_t SceneryTick() const { return sceneryTick_; }
    std::int32_t Location2Tick() const { return location2Tick_; }
    bool IsSkyLeftward() const { return skyLeftward_; }
    bool IsBirdVisiting() const { return birdVisiting_; }
    bool IsButterflyFlying() const { return butterflyFlying_; }
    bool IsLeafFalling() const { return leafFalling_; }
    std::uint8_t GetBirdPhase() const { return birdPhase_; }

    // The images as they are drawn, and the frames they show.
    CKCImage& Back() { return back_; }
    CKCImage& Top() { return top_; }
    CKCImage& Sky(int i) { return sky_[i]; }
    CKCImage& Sphere(int i) { return spheres_[i]; }
    CKCImage& Fountain() { return fountain_; }
    CKCImage& Branch() { return branch_; }
    CKCImage& Bird() { return bird_; }
    CKCImage& Butterfly() { return butterfly_; }
    CKCImage& Leaf() { return leaf_; }
    CKCImage& Star(int i) { return stars_[i]; }
    CKCImage& Comet() { return comet_; }
    CKCImage& People() { return people_; }
    CKCImage& Person() { return person_; }
    CKCImage& Frame() { return frame_; }
    CKCImage& Lamp(int i) { return lamps_[i]; }
    CKCImage& Ray(int i) { return rays_[i]; }
    const CKTexture* SphereFrame(int i) const { return &sphereFrames_[i]; }
    const CKTexture* BirdInFrame(int i) const { return &birdIn_[i]; }
    const CKTexture* BirdSitFrame(int i) const { return &birdSit_[i]; }
    const CKTexture* BranchInFrame(int i) const { return &branchIn_[i]; }
    const CKTexture* BranchSitFrame(int i) const { return &branchSit_[i]; }
    const CKTexture* BranchStill() const { return &branchStill_; }

  private:
    void UpdateLocation0();
    void UpdateLocation1();
    void UpdateBird();
    void UpdateButterfly();
    void UpdateLeaf();
    void UpdateSky();
    void UpdateLocation2();
    void UpdateStars(std::int32_t u);

    // The location's own pictures, loaded at each Show.
    CKTexture backTexture_;
    CKTexture topTexture_;
    CKTexture skyTexture_;
    CKCImage back_;
    CKCImage top_;
    std::array<WholePixelImage, kSkyPictures> sky_;

    std::array<CKTexture, kSphereFrames> sphereFrames_;
    CKTexture branchStill_;
    std::array<CKTexture, kBirdInFrames> branchIn_;
    std::array<CKTexture, kBirdInFrames> birdIn_;
    std::array<CKTexture, kBirdSitFrames> branchSit_;
    std::array<CKTexture, kBirdSitFrames> birdSit_;
    std::array<CKTexture, kBirdOutFrames> branchOut_;
    std::array<CKTexture, kBirdOutFrames> birdOut_;
    std::array<CKTexture, kButterflyFrames> butterflyFrames_;
    std::array<CKTexture, kFountainFrames> fountainFrames_;
    std::array<CKTexture, kLeafFrames> leafFrames_;
    std::array<CKTexture, kCometFrames> cometFrames_;
    std::array<CKTexture, kStarFrames> starFrames_;
    CKTexture frameTexture_;
    CKTexture lampTexture_;
    CKTexture rayTexture_;
    CKTexture peopleTexture_;
    std::array<CKTexture, kPersonPictures> personTextures_;

    // Location 0.
    std::array<CKCImage, kSpherePictures> spheres_;
    // Location 1.
    CKCImage bird_;
    CKCImage branch_;
    CKCImage butterfly_;
    CKCImage fountain_;
    CKCImage leaf_;
    // Location 2.
    CKCImage frame_;
    std::array<CKCImage, 2> lamps_;
    std::array<CKCImage, 2> rays_;
    CKCImage people_;
    CKCImage person_;
    std::array<CKCImage, kStarPictures> stars_;
    CKCImage comet_;

    std::int32_t sceneryTick_ = 0;
    bool butterflyFlying_ = false;
    bool birdVisiting_ = false;
    bool leafFalling_ = false;
    std::int32_t butterflyTick_ = 0;
    std::int32_t birdTick_ = 0;
    std::int32_t leafTick_ = 0;
    std::uint8_t birdPhase_ = BirdLanding;
    bool skyLeftward_ = false;
    std::int32_t location2Tick_ = 0;
};
