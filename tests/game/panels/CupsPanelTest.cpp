// The cups panel: the award gate, the popup's presses, the gallery's hover box, big view
// and closing, headless on the fake kit; and the won cups kept by the profile file.

#include <fstream>
#include <iterator>

#include "tests/game/panels/PanelsFixture.h"

#include "game/panels/CSubSceneCups.h"
#include "game/shared/Cups.h"

namespace {

// The tests open the panel either through AwardCup, which announces a single cup, or by setting
// CupToShow to CupGallery and running the sub scene. They then send events straight to the panel
// and let frames pass, reading progress from Counter, which serves both as a frame count and as
// the mark of the current stage.
class CupsPanelTest : public PanelsTest {
  protected:
    CupsPanelTest() {
        // The cup texts, each telling which cup and which kind it is.
        std::string texts;
        for (int k = 0; k < CupCount; ++k) {
            // Each text ends in the number of its cup, so cup 3 gets Trophy3, TrophyDescription3
            // and TrophyNeed3, and a label that picked the wrong cup or section shows it at once.
            for (const char* section : {"Trophy", "TrophyDescription", "TrophyNeed"})
                texts += std::string("<Text id=\"") + section + "\" idx=\"" + std::to_string(k) +
                         "\">" + section + std::to_string(k) + "</Text>";
        }
        const std::string xml = "<Game><DefaultLocale>en</DefaultLocale><Resource file=\"" +
                                (folder_ / "main.pak").string() +
                                "\"/><Splash/><Locale lang=\"en\" name=\"English\"><Header>T"
                                "</Header>" +
                                texts + "</Locale></Game>";
        // The base constructor has already configured its own texts; this configuration is read
        // after it and brings in the cup texts, and the main resource file is opened once it has
        // been read.
        EXPECT_TRUE(CKXMLConfig::InitializeFromText(xml));
        OpenResourceFile(MainResourceFile, 0);
        // The panel calls this when the map's panel should slide back in; here it is only counted.
        cups.SlideInMapPanel = [this] { ++slideIns; };
    }
    // The engine lets go of the panel before the panel goes.
    ~CupsPanelTest() override {
        // Members of this class are destroyed before the base destructor runs, so the engine freed
        // there would still hold a pointer to a panel that is gone.
        if (EngineStarted) CKEngine::Free();
    }

    static CKEvent Move(float x, float y) {
        CKEvent event;
        event.type = EventMouseMove;
        event.x = x;
        event.y = y;
        return event;
    }
    // The screen centre of cup k's small place.
    std::pair<float, float> CupPoint(int k) {
        // The cup's rectangle is relative to the gallery, so the position of the gallery has to be
        // added to get a screen point.
        const KRect r = cups.SmallCup(k).GetRect();
        return {cups.Gallery().GetX() + r.x + 60, cups.Gallery().GetY() + r.y + 60};
    }
    bool Open() { return CKEngine::GetCurrentSubScene() == SubSceneIdCups; }

    // Wherever the pointer stands on a cup, the hover box stays on the screen and leaves the
    // close button clear.
    void CheckHoverBoxes(bool wide) {
        // The layout is chosen when the engine starts, so each test calls this helper once with
        // its own value. A failed ASSERT in here leaves only the helper, not the test that called
        // it.
        StartEngine(SceneIdLevelsMap, {&cups}, wide);
        CupToShow = CupGallery;
        CKEngine::RunSubScene(SubSceneIdCups);
        Frames(30);
        ASSERT_TRUE(Open());
        const KRect close = cups.CloseButton().GetRect();
        const float closeX = cups.Gallery().GetX() + close.x;
        const float closeY = cups.Gallery().GetY() + close.y;
        for (int k = 0; k < CupCount; ++k) {
            const KRect r = cups.SmallCup(k).GetRect();
            const float left = cups.Gallery().GetX() + r.x, top = cups.Gallery().GetY() + r.y;
            // The five points are the corners, kept just inside the cup, and its centre. The
            // corners are the extreme pointer positions, where a box placed beside the pointer
            // comes nearest to an edge.
            for (const auto& [dx, dy] : {std::pair{1.0f, 1.0f},
                                         {118.0f, 1.0f},
                                         {1.0f, 119.0f},
                                         {118.0f, 119.0f},
                                         {60.0f, 60.0f}}) {
                SCOPED_TRACE("cup " + std::to_string(k) + " at " + std::to_string(dx) + ", " +
                             std::to_string(dy));
                cups.HandleEvent(Move(left + dx, top + dy));
                const KRect box = cups.InfoBox().GetRect();
                EXPECT_GE(box.x, 0);
                EXPECT_GE(box.y, 0);
                EXPECT_LE(box.x + box.w, static_cast<float>(ScreenWidth));
                EXPECT_LE(box.y + box.h, static_cast<float>(ScreenHeight));
                // Two rectangles overlap only if they do so along both axes, so all four
                // comparisons must hold. They are strict, so a box that merely touches the button
                // passes: one ending at x = 600 does not cover a button starting at 600.
                EXPECT_FALSE(box.x < closeX + close.w && closeX < box.x + box.w &&
                             box.y < closeY + close.h && closeY < box.y + box.h);
            }
        }
    }

    CSubSceneCups cups;
    int slideIns = 0;
};

TEST_F(CupsPanelTest, AnAwardAnnouncesTheCupOnceThenShowsTheGalleryAndCloses) {
    StartEngine(SceneIdGame, {&cups, &pause});
    EXPECT_TRUE(AwardCup(3));
    // AwardCup sets the flag and the cup to show, but the panel is open only after the engine has
    // run a frame.
    Frames(1);
    ASSERT_TRUE(Open());
    EXPECT_EQ(CupWon[3], 1);
    EXPECT_EQ(CupToShow, 3);
    EXPECT_FALSE(cups.CloseButton().IsVisible());
    EXPECT_TRUE(cups.SmallCup(3).IsVisible());
    EXPECT_FALSE(cups.SmallCup(4).IsVisible());
    EXPECT_EQ(cups.TitleLabel().GetText(), u"Trophy3");
    EXPECT_EQ(cups.LineLabel(0).GetText(), u"TrophyDescription3");
    // Won once: neither the flag nor a second opening comes again.
    EXPECT_FALSE(AwardCup(3));

    // A press before the cup is ready is ignored.
    Frames(30);
    cups.HandleEvent(Press(EventButtonLeft, 10, 10));
    EXPECT_LT(cups.Counter(), CupsPopupOut);
    Frames(40);
    // After 71 frames in all, a key is accepted and moves the counter to CupsPopupOut, where the
    // gallery starts to appear.
    cups.HandleEvent(Key(32));
    EXPECT_EQ(cups.Counter(), CupsPopupOut);
    Frames(30);
    // Thirty frames have passed, yet the counter stands only 25 further: it stops there and waits
    // for a press.
    EXPECT_EQ(cups.Counter(), CupsPopupOut + 25);
    EXPECT_EQ(cups.Gallery().GetAlpha(), 250);
    cups.HandleEvent(Press(EventButtonLeft, 10, 10));
    EXPECT_EQ(cups.Counter(), CupsLeaving);
    Frames(12);
    EXPECT_FALSE(Open());
    EXPECT_EQ(CupWon[3], 1);
}

TEST_F(CupsPanelTest, NoAwardWhileAnotherPanelIsOpen) {
    StartEngine(SceneIdGame, {&cups, &pause});
    CKEngine::RunSubScene(pause.GetId());
    Frames(1);
    // The refusal must leave the flag at 0 as well; a cup marked as won without its popup could
    // never be announced later, since a won cup is not awarded twice.
    EXPECT_FALSE(AwardCup(5));
    EXPECT_EQ(CupWon[5], 0);
    // Bad indices award nothing.
    EXPECT_FALSE(AwardCup(-1));
    EXPECT_FALSE(AwardCup(12));
    // There is nothing to check on these two calls beyond their return: an index below or above
    // the range must not reach the pictures.
    cups.LoadBigCup(-3);
    cups.LoadBigCup(12);
}

TEST_F(CupsPanelTest, GalleryHoverTellsWonAndUnwonCupsAndOnlyWonCupsOpenTheBigView) {
    StartEngine(SceneIdMenu, {&cups});
    CupWon[0] = 1;
    CupToShow = CupGallery;
    CKEngine::RunSubScene(SubSceneIdCups);
    Frames(30);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(cups.CloseButton().IsVisible());
    EXPECT_EQ(cups.Gallery().GetY(), 93);

    auto [x1, y1] = CupPoint(1);
    cups.HandleEvent(Move(x1, y1));
    EXPECT_EQ(cups.TitleLabel().GetText(), u"Trophy1");
    EXPECT_EQ(cups.LineLabel(0).GetText(), u"TrophyNeed1");
    EXPECT_EQ(cups.InfoBox().GetAlpha(), 250);
    // Cup 1 stands near the right edge: the box opens to the left of the pointer.
    EXPECT_EQ(cups.InfoBox().GetX(), x1 - 600);
    cups.HandleEvent(Press(EventButtonLeft, x1, y1));
    // A press on a cup that is not won leaves the counter at its resting value, 26, so no big view
    // starts.
    EXPECT_EQ(cups.Counter(), 26);

    auto [x0, y0] = CupPoint(0);
    cups.HandleEvent(Move(x0, y0));
    EXPECT_EQ(cups.LineLabel(0).GetText(), u"TrophyDescription0");
    EXPECT_EQ(cups.InfoBox().GetX(), x0);
    EXPECT_EQ(cups.InfoBox().GetY(), y0 + 10);
    cups.HandleEvent(Press(EventButtonLeft, x0, y0));
    EXPECT_EQ(cups.Counter(), CupsBigView);
    EXPECT_EQ(cups.BigCup(), 0);
    Frames(20);
    cups.HandleEvent(Key(32));
    EXPECT_EQ(cups.Counter(), CupsBigClosing);
    Frames(25);
    // Closing the big view leads back to the resting gallery and not out of the panel, so the
    // hover box can be used again.
    EXPECT_EQ(cups.Counter(), 25);
    // The pointer left the cups: the box fades out in the resting gallery.
    MouseX = MouseY = 5;
    Frames(12);
    EXPECT_EQ(cups.InfoBox().GetAlpha(), 0);
    // Over the menu a right press does not close the gallery.
    cups.HandleEvent(Press(EventButtonRight, 5, 5));
    EXPECT_LT(cups.Counter(), CupsLeaving);
    cups.StartLeave();
    Frames(12);
    EXPECT_FALSE(Open());
    EXPECT_EQ(slideIns, 0);
}

TEST_F(CupsPanelTest, TheHoverBoxKeepsOnTheScreenAndOffTheCloseButtonInTheWideLayout) {
    CheckHoverBoxes(true);
}

TEST_F(CupsPanelTest, TheHoverBoxKeepsOnTheScreenAndOffTheCloseButtonInTheNarrowLayout) {
    CheckHoverBoxes(false);
}

TEST_F(CupsPanelTest, OverTheMapARightPressOrAPressOutsideClosesAndSlidesThePanelIn) {
    StartEngine(SceneIdLevelsMap, {&cups});
    // Both ways of closing run on the same engine, which also shows that the panel can be opened
    // again after it has closed. The counter is set back each time so that every round expects
    // exactly one slide.
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "left outside");
        slideIns = 0;
        CupToShow = CupGallery;
        CKEngine::RunSubScene(SubSceneIdCups);
        Frames(30);
        ASSERT_TRUE(Open());
        EXPECT_EQ(cups.Gallery().GetY(), 115);
        if (right)
            cups.HandleEvent(Press(EventButtonRight, 500, 300));
        else
            cups.HandleEvent(Press(EventButtonLeft, 2, 2));
        EXPECT_EQ(cups.Counter(), CupsLeaving);
        EXPECT_EQ(slideIns, 1);
        Frames(12);
        EXPECT_FALSE(Open());
    }
}

TEST_F(CupsPanelTest, WonCupsSurviveASaveAndLoadByteForByte) {
    CStorage::SetCurrentProfile(0);
    CStorage::SetPlayerName(u"Ann");
    // The pattern is irregular on purpose of the check: flags saved in the wrong order or all set
    // alike would not compare equal.
    const std::uint8_t won[CupCount] = {1, 0, 1, 1, 0, 0, 1, 0, 0, 1, 0, 1};
    for (int k = 0; k < CupCount; ++k)
        CupWon[k] = won[k];
    ASSERT_TRUE(CStorage::SaveProfile());
    const auto read = [] {
        std::ifstream in(ToUtf8(CStorage::ProfileFilePath(0)), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string first = read();
    ASSERT_FALSE(first.empty());
    // The flags are cleared before loading, as otherwise the values still in memory would satisfy
    // the comparison even if nothing was read.
    for (int k = 0; k < CupCount; ++k)
        CupWon[k] = 0;
    ASSERT_TRUE(CStorage::LoadProfile(true));
    for (int k = 0; k < CupCount; ++k)
        EXPECT_EQ(CupWon[k], won[k]) << k;
    ASSERT_TRUE(CStorage::SaveProfile());
    // Saving what was just loaded must give the same bytes, so loading may neither lose nor alter
    // anything that the file holds.
    EXPECT_EQ(read(), first);
}

}  // namespace
