#pragma once
// Keeps the lower levels of detail of one moving part (a turret, a wheel assembly) in step with
// level 0: whenever level 0's local pose changes, levels 1 and 2 take it.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/RefCodec.h"

namespace game {

class SyncVehicleLOD final : public engine::Behaviour {
public:
    void OnEnable() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("_lod0", _lod0);
        v("_lod1", _lod1);
        v("_lod2", _lod2);
    }

private:
    engine::Ref<engine::GameObject> _lod0;
    engine::Ref<engine::GameObject> _lod1;
    engine::Ref<engine::GameObject> _lod2;
    glm::quat _lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _lastPosition{0.0f};
    bool _remembered = false;
};

}  // namespace game
