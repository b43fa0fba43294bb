/*
 * Ends a composite effect by polling its tree of emitters once per Update and destroying the
 * object when none is alive or its time is up. An effect with no live emitter at its first Update
 * is therefore removed at once.
 */
#include "engine/render/ParticleEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Instantiate.h"

namespace engine {


namespace {

bool AnyAlive(const Transform& transform) {
    const GameObject& object = transform.GetGameObject();
    // Goes through all components, since one object may carry several particle systems and a
    // single live one is enough.
    for (const auto& component : object.Components()) {
        const auto* system = dynamic_cast<const ParticleSystem*>(component.get());
        if (system != nullptr && system->IsEnabled() && system->IsAlive()) {
            return true;
        }
    }
    for (const Transform* child : transform.Children()) {
        if (child->GetGameObject().ActiveInHierarchy() && AnyAlive(*child)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool ParticleEffect::IsAlive() const {
    return HasGameObject() && AnyAlive(GetTransform());
}

void ParticleEffect::Update() {
    _age += Time::DeltaTime();
    if (!IsAlive() || (maxLifetime > 0.0f && _age >= maxLifetime)) {
        Destroy(GetGameObject());
    }
}

}  // namespace engine
