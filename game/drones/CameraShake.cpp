/*
 * Blasts raise a trauma level on each enabled camera, and LateUpdate lowers it over time and turns
 * it into a small local rotation. The rotation last applied is remembered and taken off before the
 * next one goes on, so the turns do not pile up. Explosion reaches the cameras through a shared
 * list that OnEnable and OnDisable maintain.
 */
#include "game/drones/CameraShake.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/EnabledList.h"

namespace game {


namespace {

engine::EnabledList<CameraShake>& Enabled() {
    static engine::EnabledList<CameraShake> list;
    return list;
}

}  // namespace

void CameraShake::OnEnable() {
    Enabled().Add(this);
}

void CameraShake::OnDisable() {
    Enabled().Remove(this);
    Undo();
    _trauma = 0.0f;
}

void CameraShake::Explosion(const glm::vec3& position, float strength) {
    for (CameraShake* shake : Enabled().Items()) {
        shake->AddBlast(glm::length(shake->GetTransform().GetPosition() - position), strength);
    }
}

void CameraShake::AddBlast(float distance, float strength) {
    if (_range <= 0.0f || distance >= _range) {
        return;
    }
    // Falls off linearly and adds up to a cap of 1: with a range of 400, a blast of strength 1 at
    // 100 m adds 0.75.
    _trauma = std::min(1.0f, _trauma + strength * (1.0f - distance / _range));
}

void CameraShake::Undo() {
    if (!HasGameObject()) {
        return;
    }
    engine::Transform& transform = GetTransform();
    // The shake was multiplied on the right, so its inverse must go on the right too for the two
    // to cancel.
    transform.SetLocalRotation(transform.GetLocalRotation() * glm::inverse(_applied));
    _applied = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void CameraShake::LateUpdate() {
    if (_trauma <= 0.0f && _applied == glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
        return;
    }
    Undo();
    const float dt = engine::Time::DeltaTime();
    _time += dt;
    _trauma = std::max(0.0f, _trauma - _decay * dt);
    // Undo has already removed the last turn, so a shake that ends here leaves no tilt behind.
    if (_trauma <= 0.0f) {
        return;
    }
    // Squared, so a small blast barely stirs the view and a close one jolts it; sines of
    // unrelated frequencies so the motion does not read as a wobble.
    const float amount = glm::radians(_maxAngle) * _trauma * _trauma;
    const float w = 6.2831853f * _frequency * _time;
    // The weights 0.8 and 0.2 sum to one, which keeps the pitch within the chosen amount.
    const float pitch = amount * std::sin(w) * 0.8f + amount * 0.2f * std::sin(w * 2.3f + 1.0f);
    const float yaw = amount * std::sin(w * 1.37f + 2.0f);
    const float roll = amount * 0.5f * std::sin(w * 0.71f + 4.0f);
    _applied = glm::quat(glm::vec3(pitch, yaw, roll));
    engine::Transform& transform = GetTransform();
    transform.SetLocalRotation(transform.GetLocalRotation() * _applied);
}

}  // namespace game
