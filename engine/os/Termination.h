#pragma once
// Termination requests (SIGTERM from the desktop or a session ending, SIGINT) while the
// engine runs. They are remembered so that the engine ends the program through its own
// exit, which no scene may refuse the way it refuses the window's close box; a handler
// that was in place before (the kit's, which turns them into a close event) still runs.

// Starts remembering; the handlers in place are kept and called after the note. The
// engine acts on a request when the kit reports the close it makes of it.
void WatchTermination();
// Puts the earlier handlers back.
void StopWatchingTermination();
// Whether a request arrived since the last ClearTerminationRequest.
bool TerminationRequested();
void ClearTerminationRequest();
