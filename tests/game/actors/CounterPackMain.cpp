// The pack the tests of the plates, the pick lists and the dragon read their pictures from.

#include "CounterFixture.h"

namespace {

[[maybe_unused]] ::testing::Environment* const kPack =
    ::testing::AddGlobalTestEnvironment(new ActorPackEnvironment([](SubFileBuilder& sub) {
        AddDishResources(sub, HeaderOnly);
        AddTipResources(sub, HeaderOnly);
        AddCounterResources(sub, HeaderOnly);
    }));

}  // namespace
