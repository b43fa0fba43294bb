#pragma once
// Marks where a mission scene launches its strike drones.

#include "engine/core/Behaviour.h"

namespace game {

class StrikeDroneSpawnPoint final : public engine::Behaviour {
public:
    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
    }
};

}  // namespace game
