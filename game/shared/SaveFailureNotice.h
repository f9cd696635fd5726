#pragma once
// Tells the player, once a run, that the progress could not be saved and why (a read-only
// or full disk, a folder in the way): a line over whatever scene is shown, for a few
// seconds, and the game goes on. Its text is the configuration's ("Notice", 0), with the
// reason in place of its %s.

#include <string>

#include "engine/base/Text.h"

// A save failed for this reason (the system's words: "No space left on device"). Only the
// first of a run is shown. Main thread.
void TellSaveFailure(const std::string& reason);
// Draws the notice while it is shown (the engine's overlay). Main thread.
void RenderSaveFailureNotice();
// The text shown or being shown this run; empty while no save has failed.
const WString& SaveFailureNoticeText();
// Frames the notice is still drawn for.
int SaveFailureNoticeFramesLeft();
// Forgets the notice: the next run tells the player again.
void ResetSaveFailureNotice();
