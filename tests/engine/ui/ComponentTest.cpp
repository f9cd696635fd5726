/*
 * Checks the base component (hit test, geometry, lifecycle and open flag) and then the frame that
 * groups children. A ProbeComponent stands in for real widgets and records the rectangles, alphas,
 * events and lifecycle calls that reach it. A frame places a child on screen only for the duration
 * of a Render, and translates pointer positions into the child's coordinates on the way in.
 * Lifecycle calls go to the frame first and on to its children only if the frame's own step
 * succeeds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/CKEvent.h"
#include "engine/input/MouseState.h"
#include "engine/ui/CKCFrame.h"
#include "engine/ui/CKComponent.h"
#include "engine/ui/ProbeComponent.h"
#include "tests/support/LogCapture.h"

namespace {

using Types = std::vector<int>;

CKEvent Move(float x, float y) {
    return CKEventMouseMove(0, 0, x, y);
}

}  // namespace

TEST(ComponentTest, HitTestTakesLeftAndTopEdgesOnly) {
    ProbeComponent c("c", 10, 20, 30, 40);
    struct Case {
        float x, y;
        bool hit;
    };
    // The rectangle is half open: 10 <= x < 40 and 20 <= y < 60. Two components side by side
    // therefore never both claim the shared edge.
    for (const Case& k : {Case{10, 20, true}, Case{39.9f, 59.9f, true}, Case{40, 30, false},
                          Case{20, 60, false}, Case{9.9f, 30, false}, Case{20, 19.9f, false}}) {
        EXPECT_EQ(c.HitTest(k.x, k.y), k.hit) << k.x << "," << k.y;
    }
    // With zero width no x can satisfy 0 <= x < 0, so even the left edge misses.
    ProbeComponent flat("flat", 0, 0, 0, 10);
    EXPECT_FALSE(flat.HitTest(0, 5));

    MouseX = 15;
    MouseY = 25;
    EXPECT_TRUE(c.HitTestMouse());
    // The pointer position is global, so it is put back for the tests that run later in the same
    // process.
    MouseX = MouseY = 0;
}

TEST(ComponentTest, GeometryKeepsNegativeSizesButGetSizeClampsThem) {
    ProbeComponent c;
    c.SetPosition(3, 4).SetAlpha(7);  // SetPosition chains
    c.SetWidth(-5);
    c.SetHeight(6);
    // GetSize turns the width of -5 into 0, while GetRect below returns the value as it was
    // stored.
    EXPECT_EQ(c.GetSize().w, 0);
    EXPECT_EQ(c.GetSize().h, 6);
    EXPECT_EQ(c.GetRect().w, -5);
    EXPECT_EQ(c.GetRect().x, 3);
    EXPECT_EQ(c.GetAlpha(), 7);
    c.SetRect(KRect(1, 2, 3, 4));
    EXPECT_EQ(c.GetPosition().x, 1);
    EXPECT_EQ(c.GetPosition().y, 2);
}

TEST(ComponentTest, LifecycleStateTable) {
    // The numbers in the table are the component states: 0 not initialised, 1 initialised, 2
    // loaded.
    enum Op { Initialize, Pause, Resume, Free };
    struct Case {
        int from;
        Op op;
        int to;
        bool result;
        const char16_t* text;
    };
    // A repeated Initialize is logged but still takes effect, and from state 2 it drops back to 1.
    // Pause and Resume refuse a wrong state, return false and leave the state alone.
    const Case cases[] = {
        {0, Initialize, 1, true, nullptr},
        {1, Initialize, 1, true, u"CKComponent::Initialize: Twice initialize"},
        {2, Initialize, 1, true, u"CKComponent::Initialize: Twice initialize"},
        {0, Pause, 0, false, u"CKComponent::Pause: Pause without initialize"},
        {1, Pause, 1, false, u"CKComponent::Pause: Pause in notloaded state"},
        {2, Pause, 1, true, nullptr},
        {0, Resume, 0, false, u"CKComponent::Resume: Resume without initialize"},
        {1, Resume, 2, true, nullptr},
        {2, Resume, 2, false, u"CKComponent::Resume: Resume in loaded state"},
        // Free pauses unless in state 1, so state 0 reports the pause text.
        {0, Free, 0, true, u"CKComponent::Pause: Pause without initialize"},
        {1, Free, 0, true, nullptr},
        {2, Free, 0, true, nullptr},
    };
    for (const Case& k : cases) {
        ProbeComponent c;
        // Builds the starting state with real calls: none for 0, Initialize for 1, and Initialize
        // plus Resume for 2.
        if (k.from >= 1) c.Initialize();
        if (k.from == 2) c.Resume();
        // Opened beforehand so that the last check can tell an operation that closes the component
        // from one that leaves the flag alone.
        c.Open();
        // Capturing starts after the setup, so only messages from the operation under test are
        // counted.
        LogCapture log;
        // Initialize and Free return nothing here, so their rows keep this value and list true as
        // the result.
        bool result = true;
        switch (k.op) {
            case Initialize:
                c.Initialize();
                break;
            case Pause:
                result = c.Pause();
                break;
            case Resume:
                result = c.Resume();
                break;
            case Free:
                c.Free();
                break;
        }
        SCOPED_TRACE(testing::Message() << "from " << k.from << " op " << k.op);
        EXPECT_EQ(c.GetState(), k.to);
        EXPECT_EQ(result, k.result);
        if (k.text == nullptr) {
            EXPECT_TRUE(log.texts.empty());
        } else {
            EXPECT_EQ(log.Count(k.text), 1);
        }
        // Initialize and Free both leave the component closed; Pause and Resume do not touch
        // the open flag.
        EXPECT_EQ(c.IsOpen(), k.op == Pause || k.op == Resume);
    }
}

TEST(ComponentTest, OpenAndCloseOnlyMoveTheFlag) {
    ProbeComponent c;  // not initialised: the state plays no part
    // The return value tells whether the flag changed, so closing a closed component gives false.
    EXPECT_FALSE(c.Close());
    EXPECT_TRUE(c.Open());
    EXPECT_FALSE(c.Open());
    EXPECT_TRUE(c.Close());
    EXPECT_EQ(c.GetState(), ComponentNotInitialized);
}

class FrameTest : public ::testing::Test {
  protected:
    FrameTest() {
        // The child sits at (10, 20) inside the frame, which puts it at (110, 220) on screen.
        frame.SetRect(KRect(100, 200, 200, 100));
        frame.AddChild(&child);
    }
    CKCFrame frame;
    ProbeComponent child{"child", 10, 20, 30, 40};
};

TEST_F(FrameTest, RenderMovesTheChildAndPutsItBack) {
    frame.Render();
    ASSERT_EQ(child.renderedRects.size(), 1u);
    EXPECT_EQ(child.renderedRects[0].x, 110);
    EXPECT_EQ(child.renderedRects[0].y, 220);
    EXPECT_EQ(child.renderedRects[0].w, 30);
    // The move is temporary. If it were kept, the child would drift by the frame's position with
    // every Render.
    EXPECT_EQ(child.GetRect().x, 10);
    EXPECT_EQ(child.GetRect().y, 20);

    child.Hide();
    frame.Render();
    EXPECT_EQ(child.renderedRects.size(), 1u);
}

TEST_F(FrameTest, RenderScalesAroundThePivot) {
    child.SetRect(KRect(0, 0, 100, 40));
    // The first two arguments are the pivot as a fraction of the frame's size, the last two the
    // scale. Vertically the offset is 100 * 0.5 * (1 - 0.5) = 25, hence 225 below.
    frame.SetScale(0.5f, 0.5f, 0.5f, 0.5f);
    frame.Render();
    ASSERT_EQ(child.renderedRects.size(), 1u);
    EXPECT_FLOAT_EQ(child.renderedRects[0].x, 150);  // frame x + 200 * 0.5 * 0.5
    EXPECT_FLOAT_EQ(child.renderedRects[0].y, 225);
    EXPECT_FLOAT_EQ(child.renderedRects[0].w, 50);
    EXPECT_FLOAT_EQ(child.renderedRects[0].h, 20);
    EXPECT_EQ(child.GetRect().w, 100);

    // A negative scale gives no negative size while drawing; the child keeps its own.
    frame.SetScale(0, 0, -1, 1);
    frame.Render();
    // 100 * -1 would be -100, which is cut to 0 for drawing.
    EXPECT_EQ(child.renderedRects[1].w, 0);
    EXPECT_EQ(child.GetRect().w, 100);
}

TEST_F(FrameTest, AlphaMultipliesAndComposesThroughNestedFrames) {
    frame.SetAlpha(128);
    child.SetAlpha(128);
    frame.Render();
    // 128 * 128 / 255 is 64 in whole numbers.
    EXPECT_EQ(child.renderedAlphas[0], 64);
    EXPECT_EQ(child.GetAlpha(), 128);

    // An outer frame adds its position and alpha to everything below it.
    CKCFrame outer;
    outer.SetRect(KRect(1000, 2000, 10, 10));
    outer.SetAlpha(255);
    outer.AddChild(&frame);
    outer.SetAlpha(128);
    child.SetAlpha(255);
    frame.SetAlpha(255);
    outer.Render();
    // The positions add up: 1000 + 100 + 10 = 1110, and 2000 + 200 + 20 = 2220 below. Index 1 is
    // used because the frame's own Render above recorded the first entry.
    EXPECT_EQ(child.renderedRects[1].x, 1110);
    EXPECT_EQ(child.renderedRects[1].y, 2220);
    EXPECT_EQ(child.renderedAlphas[1], 128);
    EXPECT_EQ(frame.GetX(), 100);
}

TEST_F(FrameTest, EventsReachChildrenInFrameCoordinates) {
    ProbeComponent hidden("hidden", 0, 0, 5, 5);
    hidden.Hide();
    frame.AddChild(&hidden);

    // Frame-local positions, as the frame's parent sends them.
    frame.HandleEvent(Move(2, 2));
    frame.HandleEvent(Move(15, 25));
    frame.HandleEvent(Move(16, 26));
    frame.HandleEvent(CKEventMouseDown(1, 0, 16, 26, EventButtonLeft));
    // Hits neither child, so nothing is recorded for it.
    frame.HandleEvent(CKEventMouseDown(1, 0, 90, 90, EventButtonLeft));
    frame.HandleEvent(Move(90, 90));
    // Entering yields a MouseIn in place of a MouseMove. The move at (16, 26) is the first one
    // reported as a move.
    EXPECT_EQ(child.Types(), (Types{EventMouseIn, EventMouseMove, EventMouseDown, EventMouseOut}));
    // The child sees positions relative to its own corner: 15 - 10 = 5, and 25 - 20 = 5.
    EXPECT_FLOAT_EQ(child.events[0].x, 5);
    EXPECT_FLOAT_EQ(child.events[0].y, 5);
    EXPECT_EQ(hidden.Types(), (Types{EventMouseIn, EventMouseOut}));

    // A frame's own MouseOut leaves a child that the pointer is still over.
    frame.HandleEvent(Move(15, 25));
    // The move before this recorded a MouseIn, so the MouseMove found below comes from this event:
    // the frame passes it on as a pointer position, and that position still lies on the child.
    frame.HandleEvent(CKEventMouseOut(0, 0, 15, 25));
    EXPECT_EQ(child.events.back().type, EventMouseMove);

    // Key presses are not routed to children, so the last recorded event does not change.
    frame.HandleEvent(CKEventKeyPress(27));
    EXPECT_EQ(child.events.back().type, EventMouseMove);
}

TEST_F(FrameTest, DisabledEventsFreezeTheChildren) {
    frame.HandleEvent(Move(15, 25));
    ASSERT_TRUE(child.IsMouseInside());
    frame.DisableEvents();
    EXPECT_FALSE(frame.AreEventsEnabled());
    frame.HandleEvent(Move(190, 90));
    frame.HandleEvent(CKEventMouseDown(1, 0, 15, 25, EventButtonLeft));
    // Only the first MouseIn was recorded. The child still believes the pointer is inside,
    // although it has left.
    EXPECT_EQ(child.events.size(), 1u);
    EXPECT_TRUE(child.IsMouseInside());
    frame.EnableEvents();
    // The first move after enabling delivers the MouseOut that was held back.
    frame.HandleEvent(Move(190, 90));
    EXPECT_EQ(child.events.back().type, EventMouseOut);
}

TEST_F(FrameTest, LifecycleFansOutOnlyWhenTheFrameStepSucceeds) {
    std::vector<std::string> journal;
    ProbeComponent a("a", &journal);
    // Takes the fixture's child out so that only the journalled probe is left in the frame.
    frame.RemoveChild(&child);
    frame.RemoveChild(&child);  // absent: nothing
    frame.AddChild(&a);
    LogCapture log;

    frame.Initialize();
    EXPECT_FALSE(frame.Pause());  // state 1
    EXPECT_EQ(log.Count(u"CKComponent::Pause: Pause in notloaded state"), 1);
    EXPECT_TRUE(frame.Open());
    EXPECT_FALSE(frame.Open());  // does not reopen the children
    EXPECT_TRUE(frame.Resume());
    EXPECT_FALSE(frame.Resume());
    frame.Update();
    EXPECT_TRUE(frame.Pause());
    EXPECT_TRUE(frame.Close());
    EXPECT_FALSE(frame.Close());
    // Each step shows up once although Pause, Open, Resume and Close were also called in states
    // where they fail. A failed step never reaches the child.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Initialize", "a.Open", "a.Resume", "a.Update",
                                                 "a.Pause", "a.Close"}));

    // Free pauses and closes the frame first (reaching the children), then frees them.
    frame.Resume();
    frame.Open();
    journal.clear();
    frame.Free();
    // The child's Pause is listed once, because it is already paused by the time its own Free
    // runs.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Pause", "a.Close", "a.Free"}));
    EXPECT_EQ(frame.GetState(), ComponentNotInitialized);
    EXPECT_EQ(a.GetState(), ComponentNotInitialized);
}

TEST_F(FrameTest, ChildrenMayChangeTheListDuringRouting) {
    // Has the same rectangle as the first child, so the press would hit both if nothing removed
    // this one.
    ProbeComponent second("second", 10, 20, 30, 40);
    frame.AddChild(&second);
    // Removes the sibling that is still waiting for the event as well as the child now handling
    // it, so the routing must survive both changes.
    child.onEvent = [&](const CKEvent&) {
        frame.RemoveChild(&second);
        frame.RemoveChild(&child);
    };
    frame.HandleEvent(CKEventMouseDown(1, 0, 15, 25, EventButtonLeft));
    EXPECT_EQ(child.events.size(), 1u);
    EXPECT_TRUE(second.events.empty());
    EXPECT_TRUE(frame.GetChildren().Empty());
}
