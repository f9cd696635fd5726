#include "game/shared/GameGlobals.h"

#include "game/save/CStorage.h"

// Built in this order and destroyed in the reverse one; none needs another to be built.
CloudTextureSet CloudTextures;
MoneyTextureSet MoneyTextures;
CKTexture TrayTexture;
CKFont GameFont;
CKSound MainMusic;
CKSound ClickSound;
CKSound PanelAppearSound;
CKSound PanelDisappearSound;
DishTextureSet DishTextures;
WString AppFolder;
WString SaveFolder;
