/*
 * Carries a damage report from whichever thread finds it to a message on the main thread. The hook
 * logs the report and raises pending; ShowPendingPackDamageNotice then claims shown and calls the
 * callback, at once if the damage was found on the main thread and otherwise at that thread's next
 * call.
 */
#include "game/shared/PackDamageNotice.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/base/Log.h"
#include "engine/data/PackDamage.h"
#include "engine/os/UserMessages.h"

namespace {

struct NoticeState {
    std::mutex mutex;
    std::function<void()> show;
    std::thread::id mainThread;
    std::atomic<bool> pending{false};
    std::atomic<bool> shown{false};
};

NoticeState& State() {
    static NoticeState state;
    return state;
}

void OnDamage(const WString& pack, std::int32_t subFile, const WString& what) {
    NoticeState& state = State();
    // Damage found past the pack's structure (a picture, the font, the texts) names no pack.
    if (pack.empty())
        LogFormat(LogError, u"Damaged content: %s", what);
    else
        LogFormat(LogError, u"Damaged pack %s (sub-file %d): %s", pack, subFile, what);
    // The exchange lets only the first damage of a run reach PrintNotice; later ones are just
    // logged.
    if (!state.pending.exchange(true)) {
        PrintNotice(pack.empty() ? "Fondarel: damaged content: " + ToUtf8(what)
                                 : "Fondarel: the pack " + ToUtf8(pack) + " is damaged (sub-file " +
                                       std::to_string(subFile) + "): " + ToUtf8(what));
    }
    if (std::this_thread::get_id() == State().mainThread) ShowPendingPackDamageNotice();
}

}  // namespace

void StartPackDamageNotice(std::function<void()> show) {
    NoticeState& state = State();
    {
        const std::lock_guard<std::mutex> lock(state.mutex);
        state.show = std::move(show);
        state.mainThread = std::this_thread::get_id();
    }
    state.pending = false;
    state.shown = false;
    // The hook goes in last, so a report finds the callback, the thread id and both flags already
    // set.
    SetPackDamageHook(OnDamage);
}

void StopPackDamageNotice() {
    SetPackDamageHook({});
    NoticeState& state = State();
    const std::lock_guard<std::mutex> lock(state.mutex);
    state.show = {};
    state.pending = false;
    state.shown = false;
}

void ShowPendingPackDamageNotice() {
    NoticeState& state = State();
    // The order matters: shown is claimed only once damage is pending, so a call without damage
    // does not use up the single notice.
    if (!state.pending.load() || state.shown.exchange(true)) return;
    // The callback is copied under the lock and called after its release, so it may itself call
    // Start or Stop without deadlocking on the mutex.
    std::function<void()> show;
    {
        const std::lock_guard<std::mutex> lock(state.mutex);
        show = state.show;
    }
    if (show) show();
}
