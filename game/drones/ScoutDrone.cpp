/*
 * Awake fetches the services, Construct places the drone on its circle and starts listening for
 * strike-drone losses, and from then on the mission changes only through added enemies, added
 * drones and those losses. Each of these updates the counters first and then calls Publish, which
 * sends one consistent snapshot to the subscribers. Apart from the mission, FixedUpdate flies the
 * circle and Update counts down to the delayed explosion sound.
 */
#include "game/drones/ScoutDrone.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/services/LocalizationExtensions.h"
#include "game/core/IDroneSetupService.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/core/IGameDifficultyService.h"
#include "game/core/SoundSources.h"
#include "game/drones/ExplosionEffect.h"
#include "game/drones/ScoutDroneOrbit.h"
#include "game/services/DroneSetupSettings.h"
#include "game/services/GameDifficultyStaticData.h"

namespace game {

namespace {

// RRGGBB, upper case, each channel rounded from 0..1.
std::string HexColor(const glm::vec4& color) {
    const auto channel = [](float value) {
        return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    // Alpha is dropped, as the text tag takes only the three channels. The default done colour
    // (0.35, 0.85, 0.4) becomes 89, 217, 102, that is "59D966".
    return fmt::format("{:02X}{:02X}{:02X}", channel(color.x), channel(color.y), channel(color.z));
}

}  // namespace

void ScoutDrone::Awake() {
    _droneSpawner = GetService<IDroneSpawnerService>();
    _gameDifficulty = GetService<IGameDifficultyService>();
    if (auto* droneSetup = GetService<IDroneSetupService>()) {
        _droneSettings = &droneSetup->GetDroneSetupSettings();
    }
}

// Needs the services from Awake, and must run before enemies register: it sets the drone count
// afresh, so drones brought earlier would be lost from it.
void ScoutDrone::Construct() {
    _doneHexColor = HexColor(_doneColor);
    if (_droneSettings != nullptr) {
        // The battlefield may fit the circle to its ground.
        const ScoutDroneOrbit* orbit = ScoutDroneOrbit::Find();
        const glm::vec3 centre = orbit != nullptr ? orbit->Centre() : glm::vec3(0.0f);
        const float height = orbit != nullptr ? orbit->Height(_droneSettings->StartHeight)
                                              : _droneSettings->StartHeight;
        const float remoteness = orbit != nullptr
                                     ? orbit->Remoteness(_droneSettings->StartRemoteness)
                                     : _droneSettings->StartRemoteness;
        // The drone itself sits on the axis of the circle; camera and airframe get the radius as
        // their local z offset, so one rotation carries both round.
        GetTransform().SetLocalPosition(centre + glm::vec3(0.0f, height, 0.0f));
        if (engine::Camera* camera = _camera.Get()) {
            camera->GetTransform().SetLocalPosition({0.0f, 0.0f, remoteness});
        }
        if (engine::Transform* airframe = _airframe.Get()) {
            // Only z is replaced, so the airframe keeps its authored x and y offset from the
            // camera.
            glm::vec3 at = airframe->GetLocalPosition();
            at.z = remoteness;
            airframe->SetLocalPosition(at);
        }
    }
    _dronesCount = 0;
    if (_gameDifficulty != nullptr) {
        if (const GameDifficultyStaticData* difficulty =
                _gameDifficulty->GetStaticData(_gameDifficulty->GetGameDifficultyId())) {
            // Spare drones on top of the one that each enemy brings.
            _dronesCount = difficulty->AdditionalDrones;
        }
    }
    if (_droneSpawner != nullptr) {
        _strikeDroneDestroyed = _droneSpawner->OnStrikeDroneDestroyed().Subscribe(
            [this](glm::vec3 position, EnemyId enemyId) {
                HandleStrikeDroneDestroyed(position, enemyId);
            });
    }
}

void ScoutDrone::Start() {
    // The mission is heard from the scout's camera, with its own rotors humming at its side.
    if (engine::Camera* camera = _camera.Get()) {
        engine::GameObject& eye = camera->GetGameObject();
        // A listener already placed on the camera is kept rather than doubled.
        if (eye.GetComponent<engine::AudioListener>() == nullptr) {
            eye.AddComponent<engine::AudioListener>();
        }
        if (engine::AudioSource* hum = AddSoundSource(eye, {.clip = "Audio/Drones/ScoutHum",
                                                            .loop = true,
                                                            .spatial = true,
                                                            .volume = 0.18f,
                                                            .minDistance = 3.0f,
                                                            .maxDistance = 300.0f})) {
            hum->Play();
        }
    }
    if (engine::AudioSource* explosion = _droneExplosion.Get()) {
        DefaultMixerGroup(*explosion, MixerGroups::SoundFx);
    }
}

void ScoutDrone::Update() {
    // Below zero means no sound is pending. The step that takes the timer under zero plays the
    // thud, and this check then keeps it from playing again.
    if (_thudIn < 0.0f) {
        return;
    }
    _thudIn -= engine::Time::DeltaTime();
    if (_thudIn < 0.0f) {
        if (engine::AudioSource* explosion = _droneExplosion.Get()) {
            explosion->Play();
        }
    }
}

void ScoutDrone::FixedUpdate() {
    if (_droneSettings == nullptr) {
        return;
    }
    // The camera sits off-centre along the local z, so turning the drone flies it round.
    GetTransform().Rotate(glm::vec3(0.0f, 1.0f, 0.0f),
                          -_droneSettings->RotationSpeed * engine::Time::FixedDeltaTime());
}

void ScoutDrone::OnDestroy() {
    // The handler captures `this`, so it must not outlive the drone.
    _strikeDroneDestroyed.Reset();
}

void ScoutDrone::AddEnemyToMission(EnemyId enemyId) {
    // The two lists grow together: `_enemiesDefault` keeps the total per kind and `_enemies` what
    // is still alive, and the objective line needs both.
    if (int* total = Find(_enemiesDefault, enemyId)) {
        ++*total;
    } else {
        _enemiesDefault.emplace_back(enemyId, 1);
    }
    if (int* remaining = Find(_enemies, enemyId)) {
        ++*remaining;
    } else {
        _enemies.emplace_back(enemyId, 1);
    }
    // A new enemy or drone reopens a mission that had already been decided.
    _missionStatus = MissionStatus::Active;
    ++_dronesCount;
    Publish();
}

void ScoutDrone::AddDrone() {
    _missionStatus = MissionStatus::Active;
    ++_dronesCount;
    Publish();
}

void ScoutDrone::HandleStrikeDroneDestroyed(glm::vec3 destroyPosition, EnemyId enemyId) {
    // The scout is far off: the thud arrives after the time sound takes to cross the distance.
    if (const engine::Camera* camera = _camera.Get()) {
        // Distance over speed gives seconds: a loss twice as far away is heard after twice the
        // delay.
        _thudIn = glm::distance(camera->GetTransform().GetPosition(), destroyPosition) /
                  ExplosionEffect::kSpeedOfSound;
    } else {
        _thudIn = 0.0f;
    }
    --_dronesCount;
    ++_dronesUsed;
    // None means the drone was lost without hitting an enemy: it costs a drone but leaves the
    // objectives alone.
    if (enemyId != EnemyId::None) {
        // The check for more than zero keeps an extra hit on a finished kind from pushing the
        // count negative or raising `_enemiesHit`; it is still reported as a target hit.
        if (int* remaining = Find(_enemies, enemyId); remaining != nullptr && *remaining > 0) {
            --*remaining;
            ++_enemiesHit;
        }
        _isTargetHit = true;
    }
    if (_dronesCount == 0) {
        _missionStatus = MissionStatus::Failed;
    }
    int left = 0;
    for (const auto& [kind, remaining] : _enemies) {
        left += remaining;
    }
    // Last, so the last enemy destroyed with the last drone still wins the mission.
    if (left == 0) {
        _missionStatus = MissionStatus::Accomplished;
    }
    Publish();
}

void ScoutDrone::Publish() {
    // The text is built only if somebody listens. Subscribers get a view of this local string, so
    // one that keeps the text must copy it.
    if (_onMissionUpdate.SubscriberCount() > 0) {
        const std::string info = MissionInfo();
        _onMissionUpdate.Raise(_dronesCount, info, _isTargetHit, _missionStatus);
    }
    // Cleared even without subscribers, so a hit is reported with its own update and not again
    // when a drone is added later.
    _isTargetHit = false;
}

std::string ScoutDrone::MissionInfo() const {
    std::string info;
    for (const auto& [kind, remaining] : _enemies) {
        const int total = CountOf(_enemiesDefault, kind);
        // Shows destroyed out of total: 3 registered with 1 remaining reads "2/3".
        std::string line =
            fmt::format("{}: {}/{}", norix::LocalizationExtensions::ToLocalization(kind),
                        total - remaining, total);
        if (remaining == 0) {
            // A finished kind stays in the list, coloured and struck through. The colour comes
            // from `_doneHexColor`, which Construct fills.
            line = "<color=#" + _doneHexColor + "><s>" + line + "</s></color>";
        }
        if (!info.empty()) {
            info += '\n';
        }
        info += line;
    }
    return info;
}

// The pointer leads into the vector, so use it before anything is appended, which may move the
// elements.
int* ScoutDrone::Find(Counts& counts, EnemyId kind) {
    for (auto& [id, count] : counts) {
        if (id == kind) {
            return &count;
        }
    }
    return nullptr;
}

int ScoutDrone::CountOf(const Counts& counts, EnemyId kind) {
    for (const auto& [id, count] : counts) {
        if (id == kind) {
            return count;
        }
    }
    // An unregistered kind counts as zero.
    return 0;
}

}  // namespace game
