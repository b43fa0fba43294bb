#pragma once
// The drone's propellers: spins the blades every frame, faster with speed, and tells the drone
// when something enters the trigger volume around them, with sparks off the blade that struck. The
// blades stand still once the drone has lost power or propellers.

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
        v("_rotationSpeed", _rotationSpeed);
        v("_velocityMultiplier", _velocityMultiplier);
        v("_sparks", _sparks);
    }

private:
    std::vector<engine::Ref<engine::Transform>> _propellers;
    float _rotationSpeed = 5.0f;       // degrees per frame
    float _velocityMultiplier = 0.5f;  // degrees per frame per m/s
    std::string _sparks;               // resources path of the sparks when a blade strikes
    engine::Ref<engine::Rigidbody> _rigidbody;
    StrikeDrone* _drone = nullptr;
    bool _isDestroyed = false;
    bool _isDischarged = false;
};

}  // namespace game
