#pragma once
// Fits the scout drone's circle to a battlefield: the point it circles, its height above that
// point, how far off the centre its camera flies and how wide the camera sees at rest. A scene
// without one keeps the drone set-up's circle; a field left at zero keeps the set-up's value.

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace game {

class ScoutDroneOrbit final : public engine::Behaviour {
public:
    // The scene's orbit, or none.
    static const ScoutDroneOrbit* Find();

    glm::vec3 Centre() const { return _centre; }
    float Height(float fallback) const { return _height > 0.0f ? _height : fallback; }
    // The camera's offset along the drone's local z (negative: behind the centre).
    float Remoteness(float fallback) const { return _remoteness < 0.0f ? _remoteness : fallback; }
    // The field of view the camera rests at, never wider than `widest`.
    float RestFieldOfView(float widest) const {
        return _fieldOfView > 0.0f && _fieldOfView < widest ? _fieldOfView : widest;
    }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("centre", _centre);
        v("height", _height);
        v("remoteness", _remoteness);
        v("fieldOfView", _fieldOfView);
    }

private:
    glm::vec3 _centre{0.0f};
    float _height = 0.0f;
    float _remoteness = 0.0f;
    float _fieldOfView = 0.0f;
};

}  // namespace game
