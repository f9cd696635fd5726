#pragma once
// The one list of the scenes and panels that the program registers.

#include "game/app/ProgramEntry.h"

GameSceneList GameScenes();
