#pragma once
// Marks the explosion-effect template of a warhead; what the effect shows and plays, and how
// long it lives, is up to the template's other components.

#include "engine/core/Behaviour.h"

namespace game {

class Explosive final : public engine::Behaviour {
public:
    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
    }
};

}  // namespace game
