#pragma once
// What the result window shows after a level: the counted lines, the title and the two
// result bytes, filled in from the level's result before the window opens.

#include "game/play/LevelEnd.h"

class CSubSceneComplete;

void FillLevelResultWindow(CSubSceneComplete& window, const LevelResult& result);
