#pragma once
// A small shake of the camera it sits on when an explosion goes off near it: the camera turns a
// little about its own axes, harder the nearer the blast, and settles within a second. It turns
// the camera only, never the drone that carries it, and follows the game clock alone, so a
// replay shakes the same.

#include <span>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace game {

class CameraShake final : public engine::Behaviour {
public:
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

    // A blast at `position` of `strength` (1: a warhead) shakes every shaking camera near it.
    static void Explosion(const glm::vec3& position, float strength);
    // This camera, as if a blast `distance` metres off.
    void AddBlast(float distance, float strength);

    float Trauma() const { return _trauma; }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("_range", _range);
        v("_maxAngle", _maxAngle);
        v("_decay", _decay);
        v("_frequency", _frequency);
    }

private:
    void Undo();

    float _range = 400.0f;    // metres; farther blasts are not felt
    float _maxAngle = 2.0f;   // degrees at full trauma
    float _decay = 1.5f;      // trauma lost per second
    float _frequency = 9.0f;  // shakes per second
    float _trauma = 0.0f;     // 0..1
    float _time = 0.0f;
    glm::quat _applied{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
