#include "engine/kit/CreateSdlKit.h"

#include "engine/kit/SdlKit.h"

std::unique_ptr<Kit> CreateSdlKit() {
    return std::make_unique<SdlKit>();
}
