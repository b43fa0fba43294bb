#pragma once
// Rolls a vehicle's wheels (`Wheel_*` of a wheeled model, `TrackWheel_*` under a tank's tracks)
// about their axles as far as the vehicle really moved over the ground: its displacement along
// its own forward axis over each wheel's radius. A stopped vehicle's wheels stand still, a
// reversing one's turn back, a jump (a placement) turns nothing. The wheels are found when the
// vehicle starts and again when a level of detail first shows (its model is built then); every
// level turns by the same distance rolled, so a level switch shows no jump.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/LodLevelsSeen.h"

namespace game {

class WheelSpin final : public engine::Behaviour {
public:
    // Radians per second of a wheel of `radius` metres rolling at `groundSpeed` m/s.
    static float SpinRate(float groundSpeed, float radius);

    void Start() override;
    void Update() override;

    // The forward ground speed of the last frame in m/s (negative when reversing).
    float GroundSpeed() const { return _groundSpeed; }
    // Metres rolled forward since the vehicle started (less what it reversed).
    double Distance() const { return _distance; }
    std::size_t WheelCount() const { return _wheels.size(); }
    const engine::Transform* WheelTransform(std::size_t wheel) const {
        return _wheels[wheel].transform.Get();
    }
    float WheelRadius(std::size_t wheel) const { return _wheels[wheel].radius; }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("_maxSpeed", _maxSpeed);
    }

private:
    struct Wheel {
        engine::Ref<engine::Transform> transform;
        glm::quat rest{1.0f, 0.0f, 0.0f, 0.0f};
        float radius = 0.5f;
    };

    void FindWheels(const char* prefix);
    bool Known(const engine::Transform* part) const;
    void Turn(const Wheel& wheel) const;

    float _maxSpeed = 40.0f;  // m/s; a faster move is a placement, not driving
    std::vector<Wheel> _wheels;
    LodLevelsSeen _levels;
    glm::vec3 _lastPosition{0.0f};
    double _distance = 0.0;
    float _groundSpeed = 0.0f;
};

}  // namespace game
