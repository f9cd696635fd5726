/*
 * Keeps one set of ids for scenes and one for panels, both answered through Has.
 */
#include "game/shared/SceneAvailability.h"

#include <bitset>

namespace {

struct Built {
    bool known = false;
    std::bitset<256> scenes;
    std::bitset<256> subScenes;
};

Built& State() {
    static Built built;
    return built;
}

bool Has(const std::bitset<256>& set, int id) {
    // Before a list is set even ids outside 0..255 count as built; afterwards those are refused.
    if (!State().known) return true;
    return id >= 0 && id < 256 && set.test(static_cast<std::size_t>(id));
}

}  // namespace

void SetBuiltScenes(const std::vector<int>& scenes, const std::vector<int>& subScenes) {
    Built& built = State();
    // Starts from empty sets, so a second call replaces the earlier list instead of adding to it.
    built = Built{};
    built.known = true;
    for (int id : scenes) {
        if (id >= 0 && id < 256) built.scenes.set(static_cast<std::size_t>(id));
    }
    for (int id : subScenes) {
        if (id >= 0 && id < 256) built.subScenes.set(static_cast<std::size_t>(id));
    }
}

void ResetBuiltScenes() {
    State() = Built{};
}

bool SceneIsBuilt(int id) {
    return Has(State().scenes, id);
}
bool SubSceneIsBuilt(int id) {
    return Has(State().subScenes, id);
}
