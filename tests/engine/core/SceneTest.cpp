/*
 * Exercises how a scene routes pointer events to its components, keeps them in an ordered list and
 * passes lifecycle calls on to them. Probe components record what reaches them, in their own event
 * list or in a shared journal, and the tests compare these records with the expected sequence. The
 * components belong to the tests and the scene is given plain pointers, so one that is destroyed
 * early has to be removed first. Routing of moves depends on an inside flag kept per component: it
 * decides whether a move arrives as an In, a Move or an Out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/CKScene.h"
#include "engine/input/CKEvent.h"
#include "engine/ui/ProbeComponent.h"

namespace {

CKEvent Move(float x, float y, bool left = false) {
    return CKEventMouseMove(PackMouseButtons(left, false, false), 0, x, y);
}

CKEvent Down(float x, float y) {
    // The word 1 sets only the lowest byte, so just the left button counts as held.
    return CKEventMouseDown(1, 0, x, y, EventButtonLeft);
}

using Types = std::vector<int>;

}  // namespace

TEST(SceneRoutingTest, PointerEnterMoveAndLeaveFollowTheInsideFlag) {
    CKScene scene;
    ProbeComponent a("a", 100, 50, 20, 10);
    scene.AddComponent(&a);

    scene.HandleEvent(Move(10, 10));  // neither touches nor leaves
    EXPECT_TRUE(a.events.empty());
    scene.HandleEvent(Move(105, 52));
    scene.HandleEvent(Move(119, 59));
    // 120 - 100 equals the width of 20, so this move leaves and clears the flag; with the flag
    // clear, the next one at 130 delivers nothing.
    scene.HandleEvent(Move(120, 59));  // right edge is outside
    scene.HandleEvent(Move(130, 59));
    EXPECT_EQ(a.Types(), (Types{EventMouseIn, EventMouseMove, EventMouseOut}));
    EXPECT_FLOAT_EQ(a.events[0].x, 5);  // local to the component
    EXPECT_FLOAT_EQ(a.events[0].y, 2);
    // The Out event is made local too, so its position lies outside the component's own area.
    EXPECT_FLOAT_EQ(a.events[2].x, 20);
    EXPECT_FALSE(a.IsMouseInside());

    // The engine's own In and Out are treated as moves.
    scene.HandleEvent(CKEventMouseOut(0, 0, 100, 50));
    // The top left corner belongs to the component and the flag was clear, so a raw Out at 100, 50
    // arrives as an In.
    EXPECT_EQ(a.events.back().type, EventMouseIn);
    scene.HandleEvent(CKEventMouseIn(0, 0, 101, 50));
    EXPECT_EQ(a.events.back().type, EventMouseMove);
}

// Each component is judged by its own rectangle and flag: being covered by a later one, or being
// hidden, does not keep it from getting moves.
TEST(SceneRoutingTest, OverlappingAndHiddenComponentsBothTrackThePointer) {
    CKScene scene;
    ProbeComponent under("under", 0, 0, 100, 100);
    ProbeComponent over("over", 50, 50, 100, 100);
    over.Hide();
    scene.AddComponent(&under);
    scene.AddComponent(&over);

    scene.HandleEvent(Move(10, 10));
    scene.HandleEvent(Move(60, 60));  // onto the later one, still inside the first
    scene.HandleEvent(Move(70, 70));
    EXPECT_EQ(under.Types(), (Types{EventMouseIn, EventMouseMove, EventMouseMove}));
    EXPECT_EQ(over.Types(), (Types{EventMouseIn, EventMouseMove}));
    EXPECT_TRUE(under.IsMouseInside());
    EXPECT_TRUE(over.IsMouseInside());

    // 120 is past the 100 where the first one ends but short of the 150 where the second does, so
    // one move gives an Out and a Move.
    scene.HandleEvent(Move(120, 120));
    EXPECT_EQ(under.events.back().type, EventMouseOut);
    EXPECT_EQ(over.events.back().type, EventMouseMove);
}

TEST(SceneRoutingTest, ButtonsAndWheelGoOnlyWhereTheyHit) {
    CKScene scene;
    ProbeComponent a("a", 0, 0, 10, 10);
    ProbeComponent b("b", 20, 0, 10, 10);
    scene.AddComponent(&a);
    scene.AddComponent(&b);
    scene.HandleEvent(Down(25, 5));
    scene.HandleEvent(CKEventMouseUp(0, 0, 25, 5, EventButtonLeft));
    scene.HandleEvent(CKEventMouseWheel(0, 1, 25, 5));
    // Falls outside both rectangles, the second of which ends at 30, so nobody receives it.
    scene.HandleEvent(Down(50, 50));
    EXPECT_TRUE(a.events.empty());
    EXPECT_EQ(b.Types(), (Types{EventMouseDown, EventMouseUp, EventMouseWheel}));
    EXPECT_FLOAT_EQ(b.events[0].x, 5);
    EXPECT_FALSE(b.IsMouseInside());  // presses do not touch the flag

    // Keys and characters are left to derived scenes.
    scene.HandleEvent(CKEventKeyPress(0));
    scene.HandleEvent(CKEventSymbol(u'a'));
    EXPECT_EQ(b.events.size(), 3u);
}

TEST(SceneRoutingTest, EachReceiverGetsItsOwnCopy) {
    struct Mangler : ProbeComponent {
        using ProbeComponent::ProbeComponent;
        // Taking the event by value confines these edits to this receiver; the base call then
        // records the altered copy.
        void HandleEvent(CKEvent event) override {
            event.x = 999;
            event.type = EventMouseOut;
            ProbeComponent::HandleEvent(event);
        }
    };
    CKScene scene;
    Mangler first("first", 0, 0, 50, 50);
    ProbeComponent second("second", 10, 10, 50, 50);
    scene.AddComponent(&first);
    scene.AddComponent(&second);
    scene.HandleEvent(Down(20, 20));
    ASSERT_EQ(second.events.size(), 1u);
    EXPECT_EQ(second.events[0].type, EventMouseDown);
    // 20 - 10, worked out from the scene position and not from the 999 written by the first
    // receiver.
    EXPECT_FLOAT_EQ(second.events[0].x, 10);
}

TEST(SceneRoutingTest, ChangesMadeByAHandlerDuringRoutingAreSafe) {
    CKScene scene;
    auto doomed = std::make_unique<ProbeComponent>("doomed", 0, 0, 100, 100);
    ProbeComponent clicker("clicker", 0, 0, 100, 100);
    ProbeComponent later("later", 0, 0, 100, 100);
    ProbeComponent added("added", 0, 0, 100, 100);
    scene.AddComponent(&clicker);
    scene.AddComponent(doomed.get());
    scene.AddComponent(&later);
    // The list starts as clicker, doomed, later. Removing doomed, appending added, moving later to
    // the end and removing clicker leaves added, later.
    clicker.onEvent = [&](const CKEvent&) {
        // A click that removes and destroys a component, adds one, reorders and removes
        // itself.
        scene.RemoveComponent(doomed.get());
        // Destroyed only after its removal, since the scene's pointer would otherwise dangle. It
        // was next in line for this very event, so routing must notice the removal and not call
        // it.
        doomed.reset();
        scene.AddComponent(&added);
        scene.BringToFront(&later);
        scene.RemoveComponent(&clicker);
    };
    scene.HandleEvent(Down(5, 5));
    EXPECT_EQ(clicker.events.size(), 1u);
    EXPECT_EQ(later.events.size(), 1u);  // once, although it moved
    EXPECT_TRUE(added.events.empty());   // joins at the next event
    scene.HandleEvent(Down(5, 5));
    EXPECT_EQ(later.events.size(), 2u);
    EXPECT_EQ(added.events.size(), 1u);
    EXPECT_EQ(clicker.events.size(), 1u);

    // A handler that closes the scene and empties it: the rest get nothing.
    added.onEvent = [&](const CKEvent&) {
        // The list is now added, later, so this handler runs while later is still waiting for the
        // event.
        scene.Close();
        scene.RemoveComponent(&later);
        scene.RemoveComponent(&added);
    };
    scene.HandleEvent(Down(5, 5));
    EXPECT_EQ(added.events.size(), 2u);
    EXPECT_EQ(later.events.size(), 2u);
    EXPECT_TRUE(scene.GetComponents().Empty());
}

// The result is 2 when the second argument stands later, 1 when the first does, and 0 when they
// are the same or both missing. A missing component ranks before every listed one.
TEST(SceneListTest, CompareOrderUsesLastPositions) {
    CKScene scene;
    ProbeComponent a, b, c, absent, other;
    EXPECT_EQ(scene.CompareOrder(&a, &b), 0);  // empty list
    scene.AddComponent(&a);
    scene.AddComponent(&b);
    scene.AddComponent(&c);
    scene.AddComponent(&a);  // a now stands last, too
    struct Case {
        CKComponent* x;
        CKComponent* y;
        int expected;
    };
    // With the list a, b, c, a, the last a is at index 3 and c at index 2, so comparing a with c
    // gives 1; going by the first a would give 2.
    for (const Case& k : {Case{&b, &c, 2}, Case{&c, &b, 1}, Case{&b, &b, 0}, Case{&a, &c, 1},
                          Case{&absent, &b, 2}, Case{&b, &absent, 1}, Case{&absent, &other, 0}}) {
        EXPECT_EQ(scene.CompareOrder(k.x, k.y), k.expected);
    }
}

TEST(SceneListTest, BringToFrontAndRemove) {
    CKScene scene;
    ProbeComponent a, b, c, absent;
    // The returned number matches the list size, 0 here and 4 below, whether or not the component
    // was found.
    EXPECT_EQ(scene.BringToFront(&a), 0u);
    for (CKComponent* x : {&a, &b, &c, &a})
        scene.AddComponent(x);
    auto order = [&] { return scene.GetComponents().Items(); };
    using List = std::vector<CKComponent*>;

    EXPECT_EQ(scene.BringToFront(&absent), 4u);
    EXPECT_EQ(order(), (List{&a, &b, &c, &a}));
    // Front means the end of the list: b goes from index 1 to index 3 and the others close up in
    // their old order.
    EXPECT_EQ(scene.BringToFront(&b), 4u);
    EXPECT_EQ(order(), (List{&a, &c, &a, &b}));
    scene.BringToFront(&b);  // already last
    EXPECT_EQ(order(), (List{&a, &c, &a, &b}));
    scene.RemoveComponent(&a);  // the first of two
    EXPECT_EQ(order(), (List{&c, &a, &b}));
    // Removing a component that is not listed changes nothing.
    scene.RemoveComponent(&absent);
    EXPECT_EQ(order().size(), 3u);
}

TEST(SceneLifecycleTest, OperationsReachEveryComponentInListOrder) {
    // Both probes write to one journal, which shows the order across components: a step reaches a
    // and then b before the next step begins.
    std::vector<std::string> journal;
    CKScene scene;
    ProbeComponent a("a", &journal);
    ProbeComponent b("b", &journal);
    // Hiding matters to Render alone; the journal still has b in every other step.
    b.Hide();
    scene.AddComponent(&a);
    scene.AddComponent(&b);

    scene.Initialize();
    scene.Open();
    scene.Resume();
    scene.Update();
    scene.Render();  // the hidden one is not drawn
    scene.Pause();
    scene.Close();
    scene.Free();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Initialize", "b.Initialize", "a.Open", "b.Open",
                                                 "a.Resume", "b.Resume", "a.Update", "b.Update",
                                                 "a.Render", "a.Pause", "b.Pause", "a.Close",
                                                 "b.Close", "a.Free", "b.Free"}));
    // Free is the last step and leaves the component in its uninitialized state again.
    EXPECT_EQ(a.GetState(), ComponentNotInitialized);

    // The base answers.
    EXPECT_EQ(scene.GetId(), 0);
    EXPECT_EQ(scene.GetNextScene(), 0);
    EXPECT_TRUE(scene.CanExit());
}
