// Writes the save of a player who has come as far as one level: every level before it
// passed, that level open, the kitchen bought up to what the levels so far need and every
// tip already read. Window tests start the game on it instead of playing their way there.
//
// Usage: window_prepare_profile LEVEL [NAME [UNREAD]]
// UNREAD "new-spell" leaves the new-spell puzzle's tips unread.
// The save folder is the game's own, from the environment (XDG_DATA_HOME or HOME).

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/rules/LevelTable.h"
#include "game/rules/ProfileVariables.h"
#include "game/save/CStorage.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s LEVEL [NAME [new-spell]]\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    const long level = std::strtol(argv[1], &end, 10);
    if (end == argv[1] || *end != '\0' || level < 0 || level >= kLevelCount) {
        std::fprintf(stderr, "%s: LEVEL must be 0..%d, not '%s'\n", argv[0], kLevelCount - 1,
                     argv[1]);
        return 2;
    }
    const std::string name = argc >= 3 ? argv[2] : "Zoe";
    const bool spellTipsUnread = argc == 4 && std::string(argv[3]) == "new-spell";
    if (argc == 4 && !spellTipsUnread) {
        std::fprintf(stderr, "%s: UNREAD must be 'new-spell', not '%s'\n", argv[0], argv[3]);
        return 2;
    }

    CStorage::InitStorage();
    if (!CStorage::CanSave()) {
        std::fprintf(stderr, "%s: no save folder\n", argv[0]);
        return 1;
    }
    ResetSettingsVariables();
    ResetProfileVariables();
    CStorage::SetCurrentProfile(0);
    CStorage::SetPlayerName(WidenUtf8(name));
    for (int i = 0; i < kLevelCount; ++i) {
        LevelState[i] = i < level ? LevelPassed : i == level ? LevelOpen : LevelLocked;
        LevelBest[i] = i < level ? 100 : 0;
    }
    for (int i = 0; i <= level; ++i) {
        const LevelTableRow& row = LevelModel::LevelTable[i];
        for (int kind = 0; kind < kObjectKindCount; ++kind) {
            if (UpgradeLevels[kind] < row.need[kind]) UpgradeLevels[kind] = row.need[kind];
        }
    }
    HintShown.fill(1);
    NewSpellHintShown.fill(spellTipsUnread ? 0 : 1);
    TeachBeastyHintShown.fill(1);
    LevelsMapHintShown.fill(1);
    ShopHintShown.fill(1);
    if (!CStorage::SaveProfile() || !CStorage::SaveSettings()) {
        std::fprintf(stderr, "%s: the save could not be written\n", argv[0]);
        return 1;
    }
    std::printf("%s\n", ToUtf8(CStorage::ProfileFilePath(0)).c_str());
    return 0;
}
