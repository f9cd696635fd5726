#pragma once
// Tells the player, once a run, that a pack is damaged. The game goes on with what could be
// read; each damage is logged with its pack and place. The box is only ever shown on the
// main thread: damage found by another thread (the loading thread) waits for the main
// thread's next ShowPendingPackDamageNotice.

#include <functional>

// Starts watching the packs; the calling thread is the main thread and `show` is how the
// player is told.
void StartPackDamageNotice(std::function<void()> show);
// Stops watching; the notice is forgotten, so the next run tells the player again.
void StopPackDamageNotice();
// On the main thread: shows the notice now if damage was found and it was not shown yet.
void ShowPendingPackDamageNotice();
