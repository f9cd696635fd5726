// The pictures behind the counter and their animations, frame by frame from a seeded
// generator: the scenery on its own, and as the playing scene steps it.

#include <cmath>

#include "GameFixture.h"

namespace {

// The scenery on its own, on the playing scene's packs: shown at a level's location as Open
// shows it, then stepped frame by frame.
class SceneryTest : public GameTest {
  protected:
    void ShowLevel(std::int32_t level) {
        StartEngine();
        scenery.LoadResources();
        scenery.Place();
        location = LocationOfLevel(level, SceneModeLevel);
        scenery.Show(location);
        scenery.Restart();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scenery.Update(location);
    }

    LocationScenery scenery;
    std::int32_t location = 0;
};

TEST_F(GameTest, SpheresFloatEveryTenFrames) {
    OpenLevel(3);
    Run(10);
    for (int i = 0; i < kSpherePictures; ++i) {
        EXPECT_EQ(scene->Scenery().Sphere(i).GetTexture(),
                  scene->Scenery().SphereFrame((1 + 6 * i) % 39));
        const float y = static_cast<float>(kSpherePlaces[i].y + 5 * std::sin(10 / 120.0 + 8 * i));
        EXPECT_FLOAT_EQ(scene->Scenery().Sphere(i).GetY(), y) << i;
    }
    Run(9);
    EXPECT_EQ(scene->Scenery().Sphere(0).GetTexture(), scene->Scenery().SphereFrame(1));
    Run(1);
    EXPECT_EQ(scene->Scenery().Sphere(0).GetTexture(), scene->Scenery().SphereFrame(2));
}

TEST_F(GameTest, NarrowSpheresAndStarsStand128Left) {
    OpenLevel(3, false);
    Run(10);
    EXPECT_EQ(scene->Scenery().Sphere(0).GetX(), -88);
    EXPECT_EQ(scene->Scenery().Sphere(5).GetX(), 1016);
    scene->Close();
    OpenLevel(45, false);
    Run(42);
    bool found = false;
    for (const ScenePlace& p : kStarPlaceTable)
        found |=
            scene->Scenery().Star(1).GetX() == p.x - 128 && scene->Scenery().Star(1).GetY() == p.y;
    EXPECT_TRUE(found);
}

TEST_F(SceneryTest, BirdAndBranchStayInStep) {
    ShowLevel(25);
    // A visit starts by chance; the generator is seeded, so it comes within a few thousand.
    int frames = 0;
    while (!scenery.IsBirdVisiting() && frames < 20000) {
        Step();
        ++frames;
    }
    ASSERT_TRUE(scenery.IsBirdVisiting());
    EXPECT_TRUE(scenery.Bird().IsVisible());
    EXPECT_EQ(scenery.Bird().GetTexture(), scenery.BirdInFrame(0));
    // Landing: frame f of both every six frames.
    for (int f = 1; f < kBirdInFrames; ++f) {
        Step(6);
        EXPECT_EQ(scenery.Bird().GetTexture(), scenery.BirdInFrame(f));
        EXPECT_EQ(scenery.Branch().GetTexture(), scenery.BranchInFrame(f));
    }
    Step(6);
    EXPECT_EQ(scenery.GetBirdPhase(), BirdPerched);
    EXPECT_EQ(scenery.Bird().GetX(), 376);
    EXPECT_EQ(scenery.Bird().GetY(), 83);
    for (int f = 1; f < kBirdSitFrames; ++f) {
        Step(6);
        EXPECT_EQ(scenery.Bird().GetTexture(), scenery.BirdSitFrame(f));
        EXPECT_EQ(scenery.Branch().GetTexture(), scenery.BranchSitFrame(f));
    }
    // It perches in rounds of 30 steps until it leaves, then the leaf falls.
    int rounds = 0;
    while (scenery.GetBirdPhase() == BirdPerched && rounds < 1000) {
        Step(6 * kBirdSitFrames);
        ++rounds;
    }
    ASSERT_EQ(scenery.GetBirdPhase(), BirdLeaving);
    EXPECT_EQ(scenery.Bird().GetX(), 276);
    Step(6 * 10);
    EXPECT_TRUE(scenery.IsLeafFalling());
    EXPECT_TRUE(scenery.Leaf().IsVisible());
    Step(6 * 29);
    EXPECT_FALSE(scenery.IsBirdVisiting());
    EXPECT_FALSE(scenery.Bird().IsVisible());
    EXPECT_EQ(scenery.Branch().GetTexture(), scenery.BranchStill());
}

TEST_F(SceneryTest, SkyDriftsAndWrapsAround) {
    ShowLevel(25);
    const bool left = scenery.IsSkyLeftward();
    const float x0 = scenery.Sky(0).GetX();
    Step();
    EXPECT_NEAR(scenery.Sky(0).GetX(), x0 + (left ? -0.02f : 0.02f), 1e-4);
    // Put copies past the edges: each goes behind its neighbour.
    if (left) {
        scenery.Sky(0).SetX(-1031);
        scenery.Sky(2).SetX(500);
        Step();
        EXPECT_NEAR(scenery.Sky(0).GetX(), 500 - 0.02f + 1030, 1e-2);
    } else {
        scenery.Sky(0).SetX(1281);
        scenery.Sky(1).SetX(500);
        Step();
        EXPECT_NEAR(scenery.Sky(0).GetX(), 500 + 0.02f - 1030, 1e-2);
    }
}

TEST_F(SceneryTest, SkyIsDrawnOnTheWholePixelItDriftsIn) {
    ShowLevel(25);
    // Toward zero, as the software renderer places a quad: the same quad until the sky
    // has drifted a whole pixel.
    const struct {
        float x, drawn;
    } cases[] = {{12.02f, 12}, {12.98f, 12}, {-0.42f, 0}, {-1.5f, -1}};
    for (const auto& c : cases) {
        scenery.Sky(0).SetX(c.x);
        kit.ClearRecords();
        scenery.Sky(0).Render();
        ASSERT_EQ(kit.quads.size(), 1u) << c.x;
        EXPECT_EQ(kit.quads[0].v[0].x, c.drawn) << c.x;
        EXPECT_EQ(scenery.Sky(0).GetX(), c.x) << "its place stays exact";
    }
}

TEST_F(SceneryTest, NightTownFirstFrameAndStarTimes) {
    ShowLevel(45);
    Step();
    const KColor ray = scenery.Ray(0).GetColor();
    const int full = (ray.red == 255) + (ray.green == 255) + (ray.blue == 255);
    EXPECT_GE(full, 1);
    for (std::uint8_t c : {ray.red, ray.green, ray.blue})
        EXPECT_TRUE(c == 0 || c == 127 || c == 254 || c == 255);
    EXPECT_TRUE(scenery.People().IsVisible());
    EXPECT_EQ(scenery.People().GetAlpha(), 255);
    // Stars: star 1 at u 42, star 2 at u 84, star 0 at u 120.
    while (scenery.Location2Tick() < 41) {
        Step();
        EXPECT_FALSE(scenery.Star(1).IsVisible());
    }
    Step();
    EXPECT_TRUE(scenery.Star(1).IsVisible());
    EXPECT_EQ(scenery.Star(1).GetAlpha(), 85);
    EXPECT_FALSE(scenery.Star(2).IsVisible());
    while (scenery.Location2Tick() < 84)
        Step();
    EXPECT_TRUE(scenery.Star(2).IsVisible());
    EXPECT_FALSE(scenery.Star(0).IsVisible());
    EXPECT_EQ(scenery.Star(1).GetAlpha(), 255);
    while (scenery.Location2Tick() < 120)
        Step();
    EXPECT_TRUE(scenery.Star(0).IsVisible());
}

TEST_F(SceneryTest, PeopleFlickerThreeTimesThenFade) {
    ShowLevel(45);
    Step();  // t 0: shown
    std::vector<bool> shown;
    for (int t = 1; t < 30; ++t) {
        Step();
        shown.push_back(scenery.People().IsVisible());
    }
    EXPECT_FALSE(shown[4]);   // t 5
    EXPECT_TRUE(shown[9]);    // t 10
    EXPECT_FALSE(shown[14]);  // t 15
    EXPECT_TRUE(shown[19]);   // t 20
    EXPECT_FALSE(shown[24]);  // t 25
    EXPECT_EQ(scenery.People().GetAlpha(), 0);
}

TEST_F(SceneryTest, StarsNeverStartOnATakenPlace) {
    ShowLevel(45);
    for (int i = 0; i < 20000; ++i) {
        Step();
        for (int a = 0; a < 3; ++a) {
            for (int b = a + 1; b < 3; ++b) {
                if (!scenery.Star(a).IsVisible() || !scenery.Star(b).IsVisible()) continue;
                ASSERT_FALSE(scenery.Star(a).GetX() == scenery.Star(b).GetX() &&
                             scenery.Star(a).GetY() == scenery.Star(b).GetY())
                    << "frame " << i;
            }
        }
    }
}

TEST_F(SceneryTest, CometCrossesAndWraps) {
    ShowLevel(45);
    Step(6);
    EXPECT_EQ(scenery.Comet().GetX(), 1280);  // below -1280 at its first step
    const float y = scenery.Comet().GetY();
    EXPECT_GE(y, -5);
    EXPECT_LE(y, 40);
    Step(6);
    EXPECT_EQ(scenery.Comet().GetX(), 1274);
}

}  // namespace
