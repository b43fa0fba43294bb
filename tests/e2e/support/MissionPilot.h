#pragma once
// The player in a mission scene: launches strike drones from the scout HUD, flies each one
// with the on-screen sticks towards a target, waits out full-screen ads and rating requests,
// and waits until the scout HUD offers the next launch.

#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/IDrone.h"
#include "game/core/IDroneSetupService.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/core/SetupBool.h"
#include "tests/e2e/support/OnScreenSticks.h"
#include "tests/e2e/support/PlayedGame.h"
#include "tests/e2e/support/StrikeGuidance.h"

namespace game::e2e {

// How a flight ended.
struct Flight {
    bool launched = false;     // a strike drone came up
    bool ended = false;        // and it is gone again
    int frames = 0;            // frames it flew
    glm::vec3 lastSeen{0.0f};  // its last position
    int strikeHudFrames = 0;   // frames of the flight with the strike HUD shown
    int scoutHudFrames = 0;    // and with the scout HUD shown
    int bannerFrames = 0;      // and with a banner ad shown
};

class MissionPilot {
public:
    static constexpr std::string_view kFullScreenAd = "HouseAds/FullScreen";
    static constexpr std::string_view kAdClose = "HouseAds/FullScreen/Close";
    static constexpr std::string_view kRateUsClose = "UICanvas/RateUs/Panel/Close";

    explicit MissionPilot(PlayedGame& game) : _game(game) {}

    std::string Hud(std::string_view rest) const {
        return std::string(PlayedGame::kScoutHud) + std::string(rest);
    }
    bool LaunchOffered() const {
        return _game.Shown(Hud("FullInterface/Interface/Buttons/Launch"));
    }

    // A banner strip of the house ads is on screen.
    bool BannerShowing() const {
        const engine::GameObject* root = _game.Ui().Find("HouseAds");
        if (root == nullptr || !root->ActiveInHierarchy()) {
            return false;
        }
        for (const engine::Transform* child : root->GetTransform().Children()) {
            const engine::GameObject& strip = child->GetGameObject();
            if (strip.GetName().starts_with("Banner") && strip.ActiveInHierarchy()) {
                return true;
            }
        }
        return false;
    }
    // A full-screen ad is on top of everything.
    bool AdShowing() const { return _game.Shown(kFullScreenAd); }
    // Waits for the close button of a showing full-screen ad and presses it; true when no ad
    // is left on screen.
    bool CloseAdWhenAllowed(int maxFrames = 30 * 40) {
        if (!AdShowing()) {
            return true;
        }
        if (!_game.StepUntil([&] { return !AdShowing() || _game.Shown(kAdClose); }, maxFrames)) {
            return false;
        }
        if (AdShowing()) {
            _game.ClickAndStep(kAdClose);
        }
        return !AdShowing();
    }

    // After a drone's end: closes a rating request if one comes, and waits until the scout HUD
    // offers a launch again (or the mission has ended: `stop` holds).
    bool WaitForLaunch(const std::function<bool()>& stop, int maxFrames = 30 * 20) {
        for (int i = 0; i < maxFrames; ++i) {
            if (LaunchOffered() || stop()) {
                return true;
            }
            if (_game.Shown(kRateUsClose)) {
                _game.ClickAndStep(kRateUsClose);
                ++_ratingRequests;
                continue;
            }
            _game.Frames(1);
        }
        return LaunchOffered() || stop();
    }

    // Presses Launch, closes an interstitial it brings, then flies the drone with the sticks
    // towards `target()` (read every frame) until it is gone or `maxFrames` have passed.
    Flight LaunchAndFly(const std::function<glm::vec3()>& target, int maxFrames = 30 * 40) {
        const auto* setup = _game.Get<IDroneSetupService>();
        StrikeGuidance guidance(setup != nullptr && setup->PitchInversion() == SetupBool::On,
                                PlayedGame::kFrame);
        guidance.SetAimHeight(_aimHeight);
        return LaunchAndSteer(
            [&](const engine::Transform& drone) { return guidance.Steer(drone, target()); },
            maxFrames);
    }

    // The same with the stick values that `steer` gives for the drone every frame.
    Flight LaunchAndSteer(const std::function<StickValues(const engine::Transform&)>& steer,
                          int maxFrames = 30 * 40) {
        Flight flight;
        auto* spawner = _game.Get<IDroneSpawnerService>();
        if (spawner == nullptr) {
            return flight;
        }
        _game.ClickAndStep(Hud("FullInterface/Interface/Buttons/Launch"));
        flight.launched = spawner->GetStrikeDrone() != nullptr;
        if (!flight.launched || !CloseAdWhenAllowed()) {
            return flight;
        }
        OnScreenSticks sticks(_game.Ui(), PlayedGame::kStrikeHud);
        for (; flight.frames < maxFrames; ++flight.frames) {
            IDrone* drone = spawner->GetStrikeDrone();
            if (drone == nullptr) {
                flight.ended = true;
                break;
            }
            flight.lastSeen = drone->GetTransform().GetPosition();
            flight.strikeHudFrames += _game.Shown(PlayedGame::kStrikeHud) ? 1 : 0;
            flight.scoutHudFrames += _game.Shown(PlayedGame::kScoutHud) ? 1 : 0;
            flight.bannerFrames += BannerShowing() ? 1 : 0;
            sticks.Hold(steer(drone->GetTransform()));
            _game.Frames(1);
        }
        sticks.Release();
        _game.Frames(1);
        return flight;
    }

    void SetAimHeight(float metres) { _aimHeight = metres; }
    // Rating requests that WaitForLaunch has closed.
    int RatingRequests() const { return _ratingRequests; }

private:
    PlayedGame& _game;
    float _aimHeight = 1.5f;
    int _ratingRequests = 0;
};

}  // namespace game::e2e
