#pragma once
// An effect prefab carried by the object it sits on: placed as its child when the object first
// shows (a wreck's fire and smoke when the vehicle breaks, the dust a vehicle raises), so it
// moves with the object and ends with it.

#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class AttachedEffect final : public engine::Behaviour {
public:
    void Start() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("_prefab", _prefab);
    }

private:
    std::string _prefab;  // resources path of the effect
};

}  // namespace game
