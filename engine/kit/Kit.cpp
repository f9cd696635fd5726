/*
 * Shares one kit pointer between threads through atomic loads and stores.
 */
#include "engine/kit/Kit.h"

#include <atomic>

namespace {
std::atomic<Kit*> currentKit{nullptr};
}

Kit* GetKit() {
    return currentKit.load();
}

void SetKit(Kit* kit) {
    currentKit.store(kit);
}
