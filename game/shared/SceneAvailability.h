#pragma once
// Which scenes and panels this build of the game has. A scene that asks for one the build
// lacks keeps its place instead of switching to nothing. The program's scene list sets
// this; until it does (in tests), every id counts as built.

#include <vector>

void SetBuiltScenes(const std::vector<int>& scenes, const std::vector<int>& subScenes);
// Back to "every id is built".
void ResetBuiltScenes();
bool SceneIsBuilt(int id);
bool SubSceneIsBuilt(int id);
