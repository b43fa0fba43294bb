/*
 * Keeps one process-wide list of calls, each tagged with the state of the current world when it
 * was recorded.
 */
#include "tests/game/support/StandInJournal.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/states/LoadingCurtain.h"
#include "game/ui/UICanvas.h"

namespace game::testing {

std::vector<std::string>& StandInJournal::Entries() {
    // The list outlives each test, so entries stay until someone clears them through this
    // reference.
    static std::vector<std::string> entries;
    return entries;
}

void StandInJournal::Record(std::string call) {
    const engine::World& world = engine::World::Current();
    if (world.FindObjectOfType<UICanvas>() != nullptr) {
        // With both conditions met, "SpawnEnemies" is stored as "SpawnEnemies ui curtain".
        call += " ui";
    }
    const auto* curtain = world.FindObjectOfType<norix::LoadingCurtain>();
    const auto* group =
        curtain != nullptr ? curtain->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    if (group != nullptr && group->GetAlpha() == 1.0f) {
        call += " curtain";
    }
    Entries().push_back(std::move(call));
}

}  // namespace game::testing
