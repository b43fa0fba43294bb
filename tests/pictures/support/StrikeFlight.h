#pragma once
// A strike drone launched from the scout HUD and flown with the on-screen sticks towards a
// target until a condition holds (to photograph it on the way), it is gone, or time is up.

#include <functional>

#include <glm/glm.hpp>

#include "game/core/IDrone.h"
#include "game/core/IDroneSetupService.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/core/SetupBool.h"
#include "tests/e2e/support/MissionPilot.h"
#include "tests/e2e/support/OnScreenSticks.h"
#include "tests/e2e/support/PlayedGame.h"
#include "tests/e2e/support/StrikeGuidance.h"

namespace game::pictures {

// Flies the strike drone in the air; true when `stop` held while it flew (the sticks stay
// where they were for the frame just drawn), false when it is gone or time is up.
inline bool FlyUntil(e2e::PlayedGame& game, const std::function<glm::vec3()>& target,
                     const std::function<bool(const IDrone&)>& stop, int maxFrames = 30 * 40) {
    auto* spawner = game.Get<IDroneSpawnerService>();
    const auto* setup = game.Get<IDroneSetupService>();
    if (spawner == nullptr || setup == nullptr) {
        return false;
    }
    e2e::StrikeGuidance guidance(setup->PitchInversion() == SetupBool::On, e2e::PlayedGame::kFrame);
    e2e::OnScreenSticks sticks(game.Ui(), e2e::PlayedGame::kStrikeHud);
    for (int frame = 0; frame < maxFrames; ++frame) {
        const IDrone* drone = spawner->GetStrikeDrone();
        if (drone == nullptr) {
            return false;
        }
        if (stop(*drone)) {
            return true;
        }
        sticks.Hold(guidance.Steer(drone->GetTransform(), target()));
        game.Frames(1);
    }
    return false;
}

// Launch from the scout HUD (closing an interstitial it brings), then FlyUntil.
inline bool LaunchAndFlyUntil(e2e::PlayedGame& game, const std::function<glm::vec3()>& target,
                              const std::function<bool(const IDrone&)>& stop,
                              int maxFrames = 30 * 40) {
    e2e::MissionPilot pilot(game);
    auto* spawner = game.Get<IDroneSpawnerService>();
    if (spawner == nullptr ||
        !game.ClickAndStep(pilot.Hud("FullInterface/Interface/Buttons/Launch")) ||
        spawner->GetStrikeDrone() == nullptr || !pilot.CloseAdWhenAllowed()) {
        return false;
    }
    return FlyUntil(game, target, stop, maxFrames);
}

}  // namespace game::pictures
