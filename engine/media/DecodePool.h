#pragma once
// Worker threads that decode pictures ahead of their first draw, so that the main thread
// only uploads them. Jobs run in the order given, those a frame waits for before those
// asked on a guess (the frames an animation shows next); the workers start with the first
// job and end with the program.

#include <functional>

namespace DecodePool {

void Submit(std::function<void()> job);
// Runs once no job given with Submit waits.
void SubmitAhead(std::function<void()> job);
// Returns once every job given so far has run (never call it while held).
void WaitIdle();
// Held, the workers start no job (tests hold them to see a decode under way).
void Hold(bool held);

}  // namespace DecodePool
