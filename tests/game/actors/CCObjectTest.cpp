/*
 * Checks the state that CCObject keeps for its subclasses: the clamped level, the open flag with
 * its reset, and the held dish. Holder supplies the put and take methods, while the base's
 * PeekContent reads the same content_ without clearing it.
 */
#include "game/actors/CCObject.h"

#include <gtest/gtest.h>

namespace {

// A one-item holder: takes a dish when empty, gives it back once.
class Holder : public CCObject {
  public:
    bool PutContent(Dish dish) override {
        if (!content_.IsEmpty()) return false;
        content_ = dish;
        return true;
    }
    Dish GetContent() override {
        Dish taken = content_;
        content_ = Dish{};
        return taken;
    }
    // Sets the base's protected fields directly, so that the test can tell whether Open cleared
    // them.
    void Work() {
        busy_ = 1;
        tick_ = 9;
    }
};

TEST(KitchenObject, LevelsAreClampedToTheUpgradeRange) {
    struct Case {
        std::int32_t given, stored;
    };
    for (Case c : {Case{-1, 0}, Case{0, 0}, Case{2, 2}, Case{3, 3}, Case{7, 3}}) {
        Holder h;
        h.SetLevel(c.given);
        EXPECT_EQ(h.GetLevel(), c.stored) << c.given;
    }
}

// The second Open returns false and keeps level 2 and the busy state. Only after Close does Open
// return true and put level, busy and tick back to 0.
TEST(KitchenObject, OpeningResetsOnlyAClosedObject) {
    Holder h;
    h.Initialize();
    ASSERT_TRUE(h.Open());
    h.SetLevel(2);
    h.Work();
    EXPECT_FALSE(h.Open());  // already open: nothing is reset
    EXPECT_EQ(h.GetLevel(), 2);
    EXPECT_TRUE(h.IsBusy());
    h.Close();
    ASSERT_TRUE(h.Open());
    EXPECT_EQ(h.GetLevel(), 0);
    EXPECT_FALSE(h.IsBusy());
    EXPECT_EQ(h.GetTick(), 0);
}

TEST(KitchenObject, PeekLeavesTheItemAndASecondTakeIsEmpty) {
    Holder h;
    Dish cake;
    cake.type = DishCake;
    cake.form = FormStar;
    ASSERT_TRUE(h.PutContent(cake));
    EXPECT_TRUE(h.PeekContent().IsSame(cake));
    EXPECT_TRUE(h.PeekContent().IsSame(cake));
    EXPECT_TRUE(h.GetContent().IsSame(cake));
    EXPECT_TRUE(h.GetContent().IsEmpty());
}

}  // namespace
