#pragma once
// The drone's propellers: spins the blades every frame, faster with speed and throttle, and tells
// the drone when something enters the trigger volume around them, with sparks off the blade that
// struck. The blades stand still once the drone has lost power or propellers. Blades are named
// either as references or, for blades a model builds under the drone, by node name: those are
// looked up once, when the drone is constructed.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/RefCodec.h"

namespace game {

class StrikeDrone;

class PropellerMovement final : public engine::Behaviour {
public:
    void Construct(StrikeDrone& drone, engine::Rigidbody& rigidbody);
    void Destroyed() { _isDestroyed = true; }
    void Discharged() { _isDischarged = true; }
    bool IsDestroyed() const { return _isDestroyed; }
    bool IsDischarged() const { return _isDischarged; }

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // The blades' angle magnitude this frame, in degrees.
    float SpinAngle() const;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("_propellers", _propellers);
        v("_propellerNames", _propellerNames);
        v("_rotationSpeed", _rotationSpeed);
        v("_velocityMultiplier", _velocityMultiplier);
        v("_throttleMultiplier", _throttleMultiplier);
        v("_sparks", _sparks);
    }

private:
    std::vector<engine::Ref<engine::Transform>> _propellers;
    float _rotationSpeed = 5.0f;       // degrees per frame
    float _velocityMultiplier = 0.5f;  // degrees per frame per m/s
    float _throttleMultiplier = 0.0f;  // degrees per frame at a full throttle stick
    // Model nodes under the drone, in the order of the sign pattern of the blades.
    std::vector<std::string> _propellerNames;
    std::string _sparks;  // resources path of the sparks when a blade strikes
    engine::Ref<engine::Rigidbody> _rigidbody;
    StrikeDrone* _drone = nullptr;
    bool _isDestroyed = false;
    bool _isDischarged = false;
    bool _namedFound = false;  // the named blades are looked up once
};

}  // namespace game
