#pragma once
// The explosive charge on a strike drone: on its first contact it sets off the explosion, lets a
// live enemy it touched react to the warhead, and ends the drone with that enemy's kind. As a
// preview on the set-up window it is inert.

#include "engine/physics/LayerMask.h"
#include "framework/core/IFactoryService.h"
#include "framework/core/MonoNorix.h"

namespace game {

class AmmunitionStaticData;
class IDrone;

class AmmunitionController final : public norix::MonoNorix {
public:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Construct(bool isPreview);
    bool IsExplode() const { return _isExplode; }

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
        v("_uiMask", _uiMask);
    }

private:
    engine::LayerMask _uiMask;
    norix::IFactoryService* _factory = nullptr;
    IDrone* _drone = nullptr;
    const AmmunitionStaticData* _staticData = nullptr;
    bool _isExplode = false;
};

}  // namespace game
