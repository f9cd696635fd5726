// The pack every kitchen-object test of this program reads its pictures from.

#include "ActorPack.h"

namespace {

[[maybe_unused]] ::testing::Environment* const kPack =
    ::testing::AddGlobalTestEnvironment(new ActorPackEnvironment([](SubFileBuilder& sub) {
        AddDishResources(sub, HeaderOnly);
        AddTipResources(sub, HeaderOnly);
        AddBlockFont(sub, HeaderOnly);
        AddCursorResources(sub, HeaderOnly);
        AddDecorationResources(sub, HeaderOnly);
    }));

}  // namespace
