#pragma once
// A marker component for the authoring tools; it does nothing in the running game.

#include "engine/core/Behaviour.h"

namespace norix {

class BootstrapEditorWrapper final : public engine::Behaviour {
public:
    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
    }
};

}  // namespace norix
