#pragma once
// Shown when the drones have run out. Besides ending the mission it offers one more drone for
// a rewarded ad: the window hides while the ad runs, closes once the reward is earned and
// shows again when the ad was closed early or could not be shown at all.

#include "engine/core/Event.h"
#include "framework/sdk/ICasService.h"
#include "game/core/IScoutDrone.h"
#include "game/ui/MissionAccomplishedWindow.h"

namespace game {

class MissionFailedWindow final : public MissionAccomplishedWindow {
public:
    // Bound to the extra-drone button.
    void AddDroneAdsBtn();
    // The extra-drone ad's outcome (also a replay's recorded one).
    void AddDroneAdsCompleted();
    void AddDroneAdsFailed();

    template <class V>
    void Reflect(V& v) {
        MissionAccomplishedWindow::Reflect(v);
        v.Method("AddDroneAdsBtn", &MissionFailedWindow::AddDroneAdsBtn);
    }

protected:
    void Awake() override;
    std::string_view Sting() const override { return "Audio/UI/ResultLose"; }
    void OnDestroy() override;

private:
    norix::ICasService* _cas = nullptr;
    IScoutDrone* _scoutDrone = nullptr;
    engine::Subscription _rewardedAdLoaded;
    // Set when the ad service reports the rewarded ad opened.
    bool _adOpened = false;
};

}  // namespace game
