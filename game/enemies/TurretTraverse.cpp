/*
 * Aims a vehicle's turret and gun at the enemy's current threat, or sweeps them when there is none
 * in range. Each frame Aim picks the wanted angles, Update moves the stored yaw and elevation
 * towards them at limited rates, and Pose writes those two angles to every turret and barrel
 * found. All levels of detail share the angles, so a level found late takes up the same pose.
 */
#include "game/enemies/TurretTraverse.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/IDrone.h"
#include "game/core/ModelParts.h"
#include "game/enemies/EnemyBase.h"

namespace game {

namespace {

// Moves `value` towards `target` by at most `step`.
float Approach(float value, float target, float step) {
    return value + std::clamp(target - value, -step, step);
}

// The same angle within -pi..pi.
float Wrapped(float angle) {
    // An angle of 340 degrees comes back as -20.
    return std::remainder(angle, glm::two_pi<float>());
}

}  // namespace

void TurretTraverse::Find(engine::Transform& root, const char* name, std::vector<Part>& into) {
    for (engine::Transform* found : FindModelParts(root, name, true)) {
        // A part found earlier has been turned since, so its rotation now is no longer its rest
        // and must not be recorded again.
        const bool known = std::any_of(into.begin(), into.end(), [found](const Part& part) {
            return part.transform.Get() == found;
        });
        if (!known) {
            into.push_back({found, found->GetLocalRotation()});
        }
    }
}

void TurretTraverse::FindParts() {
    Find(GetTransform(), "Turret", _turrets);
    Find(GetTransform(), "Barrel", _barrels);
    Pose();
}

void TurretTraverse::Start() {
    _enemy = GetGameObject().GetComponent<EnemyBase>();
    _levels.Watch(GetGameObject().GetComponentInChildren<engine::LodGroup>(true));
    FindParts();
    if (!_turrets.empty()) {
        const engine::Transform* ring = _turrets.front().transform.Get();
        // Held in the vehicle's axes, so it stays valid as the vehicle drives and turns; the first
        // turret found stands for all of them.
        _pivot = GetTransform().InverseTransformPoint(ring->GetPosition());
    }
    // Each vehicle sweeps at its own phase, taken from where it starts, so a column of them does
    // not swing in step.
    const glm::vec3 at = GetTransform().GetPosition();
    // Starting at x = 10, z = 10 gives 9.8, which wraps to about 3.52 radians.
    _phase = std::fmod(std::abs(at.x * 0.37f + at.z * 0.61f), glm::two_pi<float>());
}

void TurretTraverse::Aim(float& yaw, float& elevation) const {
    const IDrone* threat = _enemy != nullptr ? _enemy->Threat() : nullptr;
    if (threat != nullptr) {
        const glm::vec3 local =
            GetTransform().InverseTransformPoint(threat->GetTransform().GetPosition()) - _pivot;
        const float ground = std::sqrt(local.x * local.x + local.z * local.z);
        // A drone almost straight above the ring gives no usable bearing, so it is treated like
        // one out of range and the sweep goes on.
        if (glm::length(local) <= _aimRange && ground > 1e-3f) {
            yaw = std::atan2(local.x, local.z);
            elevation = std::clamp(std::atan2(local.y, ground), 0.0f, glm::radians(_maxElevation));
            return;
        }
    }
    // The wrap is done in double before the cast, so the sweep stays smooth however large the game
    // time grows. At phase 0 and a period of 14 s, 3.5 s is a quarter turn and the yaw its full 35
    // degrees.
    const auto time = static_cast<float>(
        std::fmod(engine::Time::GameTime() / static_cast<double>(_scanPeriod), 1.0));
    yaw = glm::radians(_scanAngle) * std::sin(glm::two_pi<float>() * time + _phase);
    elevation = 0.0f;
}

void TurretTraverse::Pose() const {
    const glm::quat turn = glm::angleAxis(_yaw, glm::vec3(0.0f, 1.0f, 0.0f));
    for (const Part& turret : _turrets) {
        if (engine::Transform* transform = turret.transform.Get()) {
            transform->SetLocalRotation(turret.rest * turn);
        }
    }
    // A positive turn about x dips the muzzle: elevation turns the other way.
    const glm::quat lift = glm::angleAxis(-_elevation, glm::vec3(1.0f, 0.0f, 0.0f));
    for (const Part& barrel : _barrels) {
        if (engine::Transform* transform = barrel.transform.Get()) {
            transform->SetLocalRotation(barrel.rest * lift);
        }
    }
}

void TurretTraverse::Update() {
    // Comes before the destroyed check, so a level first shown after the vehicle broke still gets
    // the last pose.
    if (_levels.NewLevelShown()) {
        FindParts();
    }
    if (_turrets.empty() || (_enemy != nullptr && _enemy->IsDestroyed())) {
        return;
    }
    float yaw = 0.0f;
    float elevation = 0.0f;
    Aim(yaw, elevation);
    const float dt = engine::Time::DeltaTime();
    // The difference is wrapped first so the turret takes the short way: from 170 to -170 degrees
    // it turns 20 forward, not 340 back. At 30 degrees per second and a frame of 0.02 s it moves
    // at most 0.6 degrees.
    _yaw = Wrapped(_yaw + std::clamp(Wrapped(yaw - _yaw), -glm::radians(_traverseSpeed) * dt,
                                     glm::radians(_traverseSpeed) * dt));
    _elevation = Approach(_elevation, elevation, glm::radians(_elevationSpeed) * dt);
    Pose();
}

}  // namespace game
