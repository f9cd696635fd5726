// The pack every test of the kitchen program reads its pictures and sounds from.

#include "KitchenFixture.h"

namespace {

[[maybe_unused]] ::testing::Environment* const kPack =
    ::testing::AddGlobalTestEnvironment(new ActorPackEnvironment([](SubFileBuilder& sub) {
        AddDishResources(sub, HeaderOnly);
        AddTipResources(sub, HeaderOnly);
        AddKitchenResources(sub, HeaderOnly);
    }));

}  // namespace
