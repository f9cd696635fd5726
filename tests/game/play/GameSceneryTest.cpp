// The animations behind the counter, frame by frame from a seeded generator.

#include <cmath>

#include "GameFixture.h"

namespace {

// The picture and the height change together on every tenth frame. Spheres run 6 pictures apart in
// a cycle of 39, so after the first step sphere 2 shows picture (1 + 12) % 39 = 13.
TEST_F(GameTest, SpheresFloatEveryTenFrames) {
    OpenLevel(3);
    Run(10);
    for (int i = 0; i < kSpherePictures; ++i) {
        EXPECT_EQ(scene->SpherePicture(i).GetTexture(), &scene->SphereFrame((1 + 6 * i) % 39));
        // A swing of 5 pixels around the sphere's place, with 8 radians between neighbours. For
        // sphere 0 at tick 10 this is 5 * sin(0.083), about 0.42 pixels below its place.
        const float y = static_cast<float>(kSpherePlaces[i].y + 5 * std::sin(10 / 120.0 + 8 * i));
        EXPECT_FLOAT_EQ(scene->SpherePicture(i).GetY(), y) << i;
    }
    // Frame 19 must still show picture 1; the step to picture 2 belongs to frame 20.
    Run(9);
    EXPECT_EQ(scene->SpherePicture(0).GetTexture(), &scene->SphereFrame(1));
    Run(1);
    EXPECT_EQ(scene->SpherePicture(0).GetTexture(), &scene->SphereFrame(2));
}

// Sphere 5 stands at 1144 in the wide layout, so 1144 - 128 = 1016 here; sphere 0 is shifted in
// the same way, even past the left edge.
TEST_F(GameTest, NarrowSpheresAndStarsStand128Left) {
    OpenLevel(3, false);
    Run(10);
    EXPECT_EQ(scene->SpherePicture(0).GetX(), -88);
    EXPECT_EQ(scene->SpherePicture(5).GetX(), 1016);
    scene->Close();
    OpenLevel(45, false);
    // Star 1 first appears at tick 42, so this is the earliest moment at which its place can be
    // read.
    Run(42);
    // The star's place is drawn at random, so it is compared with every entry of the table, each
    // shifted by 128; one match on both x and y is enough.
    bool found = false;
    for (const ScenePlace& p : kStarPlaceTable)
        found |= scene->StarPicture(1).GetX() == p.x - 128 && scene->StarPicture(1).GetY() == p.y;
    EXPECT_TRUE(found);
}

// Follows one visit through landing, perching and leaving, checking that bird and branch change to
// the same frame number together. UpdateScenery is called directly, so the counts are in scenery
// steps.
TEST_F(GameTest, BirdAndBranchStayInStep) {
    OpenLevel(25);
    // A visit starts by chance; the generator is seeded, so it comes within a few thousand.
    int frames = 0;
    while (!scene->IsBirdVisiting() && frames < 20000) {
        scene->UpdateScenery();
        ++frames;
    }
    ASSERT_TRUE(scene->IsBirdVisiting());
    EXPECT_TRUE(scene->BirdPicture().IsVisible());
    EXPECT_EQ(scene->BirdPicture().GetTexture(), &scene->BirdInFrame(0));
    // Landing: frame f of both every six frames.
    for (int f = 1; f < kBirdInFrames; ++f) {
        for (int i = 0; i < 6; ++i)
            scene->UpdateScenery();
        EXPECT_EQ(scene->BirdPicture().GetTexture(), &scene->BirdInFrame(f));
        EXPECT_EQ(scene->BranchPicture().GetTexture(), &scene->BranchInFrame(f));
    }
    // The last landing frame also lasts its six steps; only then does the bird perch and move to
    // its sitting place.
    for (int i = 0; i < 6; ++i)
        scene->UpdateScenery();
    EXPECT_EQ(scene->GetBirdPhase(), BirdPerched);
    EXPECT_EQ(scene->BirdPicture().GetX(), 376);
    EXPECT_EQ(scene->BirdPicture().GetY(), 83);
    for (int f = 1; f < kBirdSitFrames; ++f) {
        for (int i = 0; i < 6; ++i)
            scene->UpdateScenery();
        EXPECT_EQ(scene->BirdPicture().GetTexture(), &scene->BirdSitFrame(f));
        EXPECT_EQ(scene->BranchPicture().GetTexture(), &scene->BranchSitFrame(f));
    }
    // It perches in rounds of 30 steps until it leaves, then the leaf falls.
    int rounds = 0;
    // The phase is looked at only between passes of 6 * kBirdSitFrames steps. The counts below
    // therefore start from the end of a pass, not from the moment the bird left.
    while (scene->GetBirdPhase() == BirdPerched && rounds < 1000) {
        for (int i = 0; i < 6 * kBirdSitFrames; ++i)
            scene->UpdateScenery();
        ++rounds;
    }
    ASSERT_EQ(scene->GetBirdPhase(), BirdLeaving);
    // The leaving pictures are placed 100 pixels further left than the sitting ones, 276 against
    // 376.
    EXPECT_EQ(scene->BirdPicture().GetX(), 276);
    for (int i = 0; i < 6 * 10; ++i)
        scene->UpdateScenery();
    EXPECT_TRUE(scene->IsLeafFalling());
    EXPECT_TRUE(scene->LeafPicture().IsVisible());
    // By the end of these steps the visit must be over, with the bird hidden and the branch back
    // at rest, ready for another visit.
    for (int i = 0; i < 6 * 29; ++i)
        scene->UpdateScenery();
    EXPECT_FALSE(scene->IsBirdVisiting());
    EXPECT_FALSE(scene->BirdPicture().IsVisible());
    EXPECT_EQ(scene->BranchPicture().GetTexture(), &scene->BranchStillTexture());
}

// The direction of the drift is read from the scene, so either branch may run. Both check a step
// of 0.02 pixels and a wrap of 1030, the distance between copies.
TEST_F(GameTest, SkyDriftsAndWrapsAround) {
    OpenLevel(25);
    const bool left = scene->IsSkyLeftward();
    const float x0 = scene->SkyPicture(0).GetX();
    scene->UpdateScenery();
    EXPECT_NEAR(scene->SkyPicture(0).GetX(), x0 + (left ? -0.02f : 0.02f), 1e-4);
    // Put copies past the edges: each goes behind its neighbour.
    if (left) {
        // One pixel past -1030, so copy 0 must go to the right of copy 2. That copy drifts from
        // 500 to 499.98 in the same step, which gives 1529.98.
        scene->SkyPicture(0).SetX(-1031);
        scene->SkyPicture(2).SetX(500);
        scene->UpdateScenery();
        EXPECT_NEAR(scene->SkyPicture(0).GetX(), 500 - 0.02f + 1030, 1e-2);
    } else {
        // The mirror case: past 1280 on the right, copy 0 goes to the left of copy 1, to 500.02 -
        // 1030 = -529.98.
        scene->SkyPicture(0).SetX(1281);
        scene->SkyPicture(1).SetX(500);
        scene->UpdateScenery();
        EXPECT_NEAR(scene->SkyPicture(0).GetX(), 500 + 0.02f - 1030, 1e-2);
    }
}

TEST_F(GameTest, NightTownFirstFrameAndStarTimes) {
    OpenLevel(45);
    scene->UpdateScenery();
    const KColor ray = scene->RayPicture(0).GetColor();
    // Counts the channels at full strength; the ray's random colour needs at least one, so it is
    // never dark.
    const int full = (ray.red == 255) + (ray.green == 255) + (ray.blue == 255);
    EXPECT_GE(full, 1);
    for (std::uint8_t c : {ray.red, ray.green, ray.blue})
        EXPECT_TRUE(c == 0 || c == 127 || c == 254 || c == 255);
    EXPECT_TRUE(scene->PeoplePicture().IsVisible());
    EXPECT_EQ(scene->PeoplePicture().GetAlpha(), 255);
    Run(0);
    // Stars: star 1 at u 42, star 2 at u 84, star 0 at u 120.
    while (scene->GetLocation2Tick() < 41) {
        scene->UpdateScenery();
        EXPECT_FALSE(scene->StarPicture(1).IsVisible());
    }
    scene->UpdateScenery();
    EXPECT_TRUE(scene->StarPicture(1).IsVisible());
    // A star fades in: in its first frame alpha is 85, a third of 255, and by tick 84 it is full.
    EXPECT_EQ(scene->StarPicture(1).GetAlpha(), 85);
    EXPECT_FALSE(scene->StarPicture(2).IsVisible());
    while (scene->GetLocation2Tick() < 84)
        scene->UpdateScenery();
    EXPECT_TRUE(scene->StarPicture(2).IsVisible());
    EXPECT_FALSE(scene->StarPicture(0).IsVisible());
    EXPECT_EQ(scene->StarPicture(1).GetAlpha(), 255);
    while (scene->GetLocation2Tick() < 120)
        scene->UpdateScenery();
    EXPECT_TRUE(scene->StarPicture(0).IsVisible());
}

// The group is switched off and on in turn at every fifth step while its alpha falls to 0 by t 29.
TEST_F(GameTest, PeopleFlickerThreeTimesThenFade) {
    OpenLevel(45);
    scene->UpdateScenery();  // t 0: shown
    std::vector<bool> shown;
    for (int t = 1; t < 30; ++t) {
        scene->UpdateScenery();
        shown.push_back(scene->PeoplePicture().IsVisible());
    }
    // The list starts at t 1, so the index is one less than t.
    EXPECT_FALSE(shown[4]);   // t 5
    EXPECT_TRUE(shown[9]);    // t 10
    EXPECT_FALSE(shown[14]);  // t 15
    EXPECT_TRUE(shown[19]);   // t 20
    EXPECT_FALSE(shown[24]);  // t 25
    EXPECT_EQ(scene->PeoplePicture().GetAlpha(), 0);
}

// Places are drawn at random, so a long run is needed to give a clash the chance to occur. Sharing
// only x or only y is allowed.
TEST_F(GameTest, StarsNeverStartOnATakenPlace) {
    OpenLevel(45);
    for (int i = 0; i < 20000; ++i) {
        scene->UpdateScenery();
        for (int a = 0; a < 3; ++a) {
            for (int b = a + 1; b < 3; ++b) {
                // A place counts as taken only while its star is visible, so pairs with a hidden
                // star are skipped.
                if (!scene->StarPicture(a).IsVisible() || !scene->StarPicture(b).IsVisible())
                    continue;
                ASSERT_FALSE(scene->StarPicture(a).GetX() == scene->StarPicture(b).GetX() &&
                             scene->StarPicture(a).GetY() == scene->StarPicture(b).GetY())
                    << "frame " << i;
            }
        }
    }
}

// The comet moves 6 pixels left on every sixth call. It starts at -1280, so its first step takes
// it over the limit and back to 1280, and the second to 1274.
TEST_F(GameTest, CometCrossesAndWraps) {
    OpenLevel(45);
    for (int i = 0; i < 6; ++i)
        scene->UpdateScenery();
    EXPECT_EQ(scene->CometPicture().GetX(), 1280);  // below -1280 at its first step
    // The height after a wrap is random, so only its range can be checked.
    const float y = scene->CometPicture().GetY();
    EXPECT_GE(y, -5);
    EXPECT_LE(y, 40);
    for (int i = 0; i < 6; ++i)
        scene->UpdateScenery();
    EXPECT_EQ(scene->CometPicture().GetX(), 1274);
}

}  // namespace
