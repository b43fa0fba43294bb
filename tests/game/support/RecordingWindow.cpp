/*
 * Logs each Construct overload through Record, which samples the window's surroundings at that
 * same moment.
 */
#include "tests/game/support/RecordingWindow.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/states/LoadingCurtain.h"
#include "tests/support/TestTypes.h"

namespace game::testing {

SORTIE_TEST_TYPE(RecordingWindow);

void RecordingWindow::Construct() {
    Record("Construct()");
}

void RecordingWindow::Construct(std::function<void()> action) {
    _action = std::move(action);
    Record("Construct(action)");
}

// Both flags are overwritten on each call, so they describe the latest Construct. With no curtain,
// or no CanvasGroup on it, the curtain counts as not opaque.
void RecordingWindow::Record(std::string call) {
    _calls.push_back(std::move(call));
    _hadUIService = _ui != nullptr;
    const auto* curtain = engine::World::Current().FindObjectOfType<norix::LoadingCurtain>();
    const auto* group =
        curtain != nullptr ? curtain->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    _curtainWasOpaque = group != nullptr && group->GetAlpha() == 1.0f;
}

}  // namespace game::testing
