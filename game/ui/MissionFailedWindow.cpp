#include "game/ui/MissionFailedWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/core/ISortieReplayService.h"

namespace game {

void MissionFailedWindow::Awake() {
    MissionAccomplishedWindow::Awake();
    _cas = GetService<norix::ICasService>();
    if (auto* spawner = GetService<IDroneSpawnerService>()) {
        _scoutDrone = spawner->GetScoutDrone();
    }
    if (_cas != nullptr) {
        _rewardedAdLoaded = _cas->OnRewardedAdLoaded().Subscribe([this](bool isLoaded) {
            if (!isLoaded) {
                _adOpened = true;
            }
        });
    }
}

void MissionFailedWindow::OnDestroy() {
    _rewardedAdLoaded.Reset();
}

void MissionFailedWindow::AddDroneAdsBtn() {
    if (auto* replay = FindSortieReplay()) {
        if (replay->IsReplaying()) {
            return;  // no ad: the recording brings its outcome when it came
        }
        replay->OnPress(SortiePressKind::AddDroneAfterFailure);
    }
    // Hidden with no ad to follow, the player would be left without any control on screen.
    if (_cas == nullptr || !_cas->RewardedAdIsReady()) {
        return;
    }
    GetGameObject().SetActive(false);
    _adOpened = false;
    // The ad service keeps the callbacks; the window may be gone with its scene by then.
    const engine::Ref<MissionFailedWindow> self(this);
    _cas->ShowRewardedAd(
        [self] {
            if (MissionFailedWindow* window = self.Get()) {
                if (auto* replay = FindSortieReplay()) {
                    replay->OnPress(SortiePressKind::AddDroneAfterFailureRewarded);
                }
                window->AddDroneAdsCompleted();
            }
        },
        [self] {
            if (MissionFailedWindow* window = self.Get()) {
                if (auto* replay = FindSortieReplay()) {
                    replay->OnPress(SortiePressKind::AddDroneAfterFailureAdFailed);
                }
                window->AddDroneAdsFailed();
            }
        },
        "AddDroneAdsBtn");
    // The ad network refuses at once (another ad on screen, for one) without calling back.
    if (!_adOpened) {
        GetGameObject().SetActive(true);
    }
}

void MissionFailedWindow::AddDroneAdsCompleted() {
    if (_scoutDrone != nullptr) {
        _scoutDrone->AddDrone();
    }
    Close();
}

void MissionFailedWindow::AddDroneAdsFailed() {
    GetGameObject().SetActive(true);
}

}  // namespace game
