#pragma once
// The model on the set-up window that carries the chosen warhead. Its colliders are switched
// off so the preview never touches anything; switching the warhead replaces the one shown.

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/RefCodec.h"
#include "framework/core/IFactoryService.h"
#include "framework/core/MonoNorix.h"

namespace game {

class DronePreview final : public norix::MonoNorix {
public:
    void Awake() override;

    // `prefab` is the resources path of the warhead template; an empty or missing one leaves
    // the mount empty. A warhead controller on the template is made inert as a preview.
    void SwitchAmmunition(std::string_view prefab);

    engine::GameObject* GetAmmunition() const { return _ammunition.Get(); }

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
        v("_root", _root);
    }

private:
    engine::Ref<engine::Transform> _root;
    norix::IFactoryService* _factory = nullptr;
    engine::Ref<engine::GameObject> _ammunition;
};

}  // namespace game
