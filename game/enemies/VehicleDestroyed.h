#pragma once
// The wreck of a vehicle: a hidden child model shown when the vehicle breaks. It carries on with
// the vehicle's motion and, at random, tears some parts loose and shows or hides others, so no two
// wrecks look alike.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/RefCodec.h"
#include "framework/core/MonoNorix.h"

namespace engine {
class Rigidbody;
}

namespace norix {
class IRandomService;
}

namespace game {

class VehicleDestroyed final : public norix::MonoNorix {
public:
    void Awake() override;

    // `velocity`: the vehicle's world velocity when it broke, m/s.
    void VehicleDestroy(const glm::vec3& velocity);

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
        v("_explosionForce", _explosionForce);
        v("_randomRangeX", _randomRangeX);
        v("_randomRangeZ", _randomRangeZ);
        v("_movingChance", _movingChance);
        v("_randomMovingParts", _randomMovingParts);
        v("_disableChance", _disableChance);
        v("_randomDisableParts", _randomDisableParts);
    }

private:
    void TakeServices();

    float _explosionForce = 20.0f;
    glm::vec2 _randomRangeX{-0.5f, 0.5f};
    glm::vec2 _randomRangeZ{-0.5f, 0.5f};
    std::int32_t _movingChance = 35;
    std::vector<engine::Ref<engine::GameObject>> _randomMovingParts;
    std::int32_t _disableChance = 50;
    std::vector<engine::Ref<engine::GameObject>> _randomDisableParts;
    norix::IRandomService* _random = nullptr;
    engine::Rigidbody* _rigidbody = nullptr;
    bool _taken = false;
};

}  // namespace game
