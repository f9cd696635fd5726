#pragma once
// Sub-scene 4: registered with the others but opened by nothing; once open it shows
// nothing and stays open.

#include "engine/core/CKScene.h"
#include "game/shared/SceneIds.h"

class CSubSceneAuthors : public CKScene {
  public:
    void Initialize() override {}
    void Open() override { NextAnswer = 0; }
    int GetId() override { return SubSceneIdAuthors; }
    int GetNextScene() override { return NextAnswer; }
    int NextAnswer = 0;
};

extern CSubSceneAuthors SubSceneAuthors;
