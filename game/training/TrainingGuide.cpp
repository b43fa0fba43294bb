/*
 * Watches the strike drone, feeds its flight and hits to the training course and shows the
 * course's prompt on the canvas. Spawner events set _drone and report launches and hits,
 * FixedUpdate samples the flying drone, and Update creates the prompt once a scout drone exists,
 * then refreshes it. _lastPosition carries over from the spawn event to the physics steps. Without
 * a spawner service nothing is fed and no prompt appears.
 */
#include "game/training/TrainingGuide.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/core/IFactoryService.h"
#include "framework/core/ResourcesExtensions.h"
#include "framework/services/LocalizationExtensions.h"
#include "game/core/IDrone.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/core/IScoutDrone.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemySpawnPoint.h"
#include "game/ui/UICanvas.h"

namespace game {

void TrainingGuide::Start() {
    for (TrainingGate* gate : engine::World::Current().FindObjectsOfType<TrainingGate>()) {
        _gates.emplace_back(gate);
    }
    _droneSpawner = GetService<IDroneSpawnerService>();
    if (_droneSpawner == nullptr) {
        return;  // reported by the container
    }
    _strikeDroneSpawned = _droneSpawner->OnStrikeDroneSpawned().Subscribe(
        [this](IDrone* drone) { HandleStrikeDroneSpawned(drone); });
    _strikeDroneDestroyed = _droneSpawner->OnStrikeDroneDestroyed().Subscribe(
        [this](glm::vec3 where, EnemyId enemyId) { HandleStrikeDroneDestroyed(where, enemyId); });
    // A drone may already be up when this object starts, and its spawn event would have been
    // missed.
    if (IDrone* drone = _droneSpawner->GetStrikeDrone()) {
        HandleStrikeDroneSpawned(drone);
    }
}

void TrainingGuide::OnDestroy() {
    // The handlers capture this, so the subscriptions must not outlive the object.
    _strikeDroneSpawned.Reset();
    _strikeDroneDestroyed.Reset();
    _missionUpdate.Reset();
}

void TrainingGuide::FixedUpdate() {
    if (_drone == nullptr) {
        return;
    }
    const glm::vec3 at = _drone->GetTransform().GetPosition();
    _course.Flew(at.y, Heading(*_drone));
    // Testing the whole segment since the last physics step keeps a fast drone from jumping over a
    // gate's plane unnoticed.
    for (const auto& gate : _gates) {
        if (const TrainingGate* g = gate.Get(); g != nullptr && g->Crossed(_lastPosition, at)) {
            _course.GatePassed();
        }
    }
    _lastPosition = at;
}

void TrainingGuide::Update() {
    if (!_promptTried && _droneSpawner != nullptr && _droneSpawner->GetScoutDrone() != nullptr) {
        CreatePrompt();
    }
    Refresh();
}

void TrainingGuide::HandleStrikeDroneSpawned(IDrone* drone) {
    _drone = drone;
    if (drone == nullptr) {
        _course.DroneLost();
        return;
    }
    // Without this reset the first step would test a segment from the previous drone's last
    // position and could count a gate nobody flew through.
    _lastPosition = drone->GetTransform().GetPosition();
    _course.Launched(_lastPosition.y, Heading(*drone));
    // Over the strike HUD that has just opened.
    if (TrainingPrompt* prompt = _prompt.Get()) {
        prompt->GetTransform().SetAsLastSibling();
    }
}

void TrainingGuide::HandleStrikeDroneDestroyed(glm::vec3 where, EnemyId enemyId) {
    if (enemyId != EnemyId::None) {
        _course.TargetHit(HitWasMoving(where));
    }
}

void TrainingGuide::HandleMissionUpdate(MissionStatus status) {
    _missionOver = status != MissionStatus::Active;
}

// Also records the enemy it picks, so it must be called just once per hit. With an enemy hit
// earlier 2 m from the blast and a fresh one 5 m away, the fresh one is chosen. It counts as
// moving if its parent is a spawn point with a route.
bool TrainingGuide::HitWasMoving(glm::vec3 where) {
    // The charge went off at its target: the nearest enemy not hit before.
    EnemyBase* hit = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (EnemyBase* enemy : engine::World::Current().FindObjectsOfType<EnemyBase>(true)) {
        const auto counted = [enemy](const engine::Ref<EnemyBase>& h) { return h.Get() == enemy; };
        if (std::any_of(_hitEnemies.begin(), _hitEnemies.end(), counted)) {
            continue;
        }
        const float distance = glm::distance(enemy->GetTransform().GetPosition(), where);
        if (distance < nearest) {
            nearest = distance;
            hit = enemy;
        }
    }
    if (hit == nullptr) {
        return false;
    }
    _hitEnemies.emplace_back(hit);
    const engine::Transform* parent = hit->GetTransform().GetParent();
    const EnemySpawnPoint* point =
        parent != nullptr ? parent->GetGameObject().GetComponent<EnemySpawnPoint>() : nullptr;
    return point != nullptr && point->HasRoute();
}

void TrainingGuide::CreatePrompt() {
    // Set before anything can fail, so a missing canvas or template logs one error rather than one
    // per frame.
    _promptTried = true;
    if (IScoutDrone* scout = _droneSpawner->GetScoutDrone()) {
        _missionUpdate = scout->OnMissionUpdate().Subscribe(
            [this](int, std::string_view, bool, MissionStatus status) {
                HandleMissionUpdate(status);
            });
    }
    UICanvas* canvas = engine::World::Current().FindObjectOfType<UICanvas>();
    auto* factory = GetService<norix::IFactoryService>();
    const auto* prefab =
        norix::ResourcesExtensions::LoadResources<engine::GameObject>(_promptTemplate);
    if (canvas == nullptr || factory == nullptr || prefab == nullptr) {
        Error("The training prompt has no canvas or template: the first flight goes unguided");
        return;
    }
    engine::GameObject& created = factory->Instantiate(*prefab, canvas->GetTransform());
    _prompt = created.GetComponent<TrainingPrompt>();
    if (!_prompt) {
        Error(fmt::format("The template '{}' carries no training prompt", _promptTemplate));
    }
}

void TrainingGuide::Refresh() {
    TrainingPrompt* prompt = _prompt.Get();
    if (prompt == nullptr) {
        return;
    }
    // A negative _doneAt means the course is not finished. Afterwards it holds the game time of
    // completion, and the closing prompt is hidden once _doneSeconds have passed.
    if (_course.Current() == TrainingStep::Done && _doneAt < 0.0) {
        _doneAt = engine::Time::GameTime();
    }
    const bool doneShown =
        _doneAt >= 0.0 && engine::Time::GameTime() - _doneAt >= static_cast<double>(_doneSeconds);
    const bool hidden = _missionOver || doneShown || engine::Time::TimeScale() == 0.0f;
    if (hidden) {
        if (prompt->IsShown()) {
            prompt->Hide();
        }
        return;
    }
    const std::string_view key = _course.PromptKey();
    // The text is translated again only when the key changes or the prompt was hidden, for
    // instance after a pause, not on each frame.
    if (key != _shownKey || !prompt->IsShown()) {
        _shownKey = key;
        prompt->Show(norix::LocalizationExtensions::ToLocalization(key));
    }
}

float TrainingGuide::Heading(const IDrone& drone) {
    const glm::vec3 forward = drone.GetTransform().Forward();
    // With x as the first argument the angle is measured from the z axis: facing +z gives 0, +x
    // gives 90 and -x gives -90.
    return glm::degrees(std::atan2(forward.x, forward.z));
}

}  // namespace game
