/*
 * Defines the shared instance of a sub-scene whose code is all inline.
 */
#include "game/panels/CSubSceneAuthors.h"

CSubSceneAuthors SubSceneAuthors;
