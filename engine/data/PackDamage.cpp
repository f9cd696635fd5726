/*
 * Keeps one process-wide watcher behind a mutex and passes damage reports to it.
 */
#include "engine/data/PackDamage.h"

#include <mutex>
#include <utility>

namespace {

std::mutex& HookMutex() {
    static std::mutex mutex;
    return mutex;
}

PackDamageHook& Hook() {
    static PackDamageHook hook;
    return hook;
}

}  // namespace

PackDamageHook SetPackDamageHook(PackDamageHook hook) {
    const std::lock_guard<std::mutex> lock(HookMutex());
    std::swap(Hook(), hook);
    return hook;
}

void ReportPackDamage(const WString& pack, std::int32_t subFile, const WString& what) {
    PackDamageHook hook;
    {
        const std::lock_guard<std::mutex> lock(HookMutex());
        // Copied under the lock and called after it, so a hook may itself call SetPackDamageHook
        // without deadlock.
        hook = Hook();
    }
    if (hook) hook(pack, subFile, what);
}
