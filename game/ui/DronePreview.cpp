/*
 * Mounts a warhead model on the displayed drone and keeps track of the one shown. Awake fetches
 * the factory, so a switch made before it can only empty the mount. Each switch destroys the old
 * model first, then loads, instantiates and prepares the new one.
 */
#include "game/ui/DronePreview.h"

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Instantiate.h"
#include "framework/core/ResourcesExtensions.h"
#include "game/drones/AmmunitionController.h"

namespace game {

namespace {

// Goes depth first through the object and its descendants, so colliders on nested parts are
// switched off too.
void DisableColliders(engine::GameObject& object) {
    std::vector<engine::Collider*> colliders;
    object.GetComponents(colliders);
    for (engine::Collider* collider : colliders) {
        collider->SetEnabled(false);
    }
    for (engine::Transform* child : object.GetTransform().Children()) {
        DisableColliders(child->GetGameObject());
    }
}

// The whole charge is drawn on the layer its controller chose for itself.
void SetLayerBelow(engine::GameObject& object, int layer) {
    for (engine::Transform* child : object.GetTransform().Children()) {
        child->GetGameObject().SetLayer(layer);
        SetLayerBelow(child->GetGameObject(), layer);
    }
}

}  // namespace

void DronePreview::Awake() {
    _factory = GetService<norix::IFactoryService>();
    DisableColliders(GetGameObject());
}

void DronePreview::SwitchAmmunition(std::string_view prefab) {
    // The old model goes before the checks below, so an empty path, a missing root or a failed
    // load leaves GetAmmunition null.
    if (engine::GameObject* shown = _ammunition.Get()) {
        engine::Destroy(*shown);
        _ammunition.Reset();
    }
    engine::Transform* root = _root.Get();
    if (_factory == nullptr || root == nullptr || prefab.empty()) {
        return;
    }
    const auto* original = norix::ResourcesExtensions::LoadResources<engine::GameObject>(prefab);
    if (original == nullptr) {
        return;
    }
    engine::GameObject& ammunition = _factory->Instantiate(*original, *root);
    // The warhead's own colliders came after the preview's creation step.
    DisableColliders(ammunition);
    _ammunition = &ammunition;
    if (auto* controller = ammunition.GetComponent<AmmunitionController>()) {
        controller->Construct(true);
        // Must follow Construct, because the layer is read from the warhead itself; SetLayerBelow
        // changes only its descendants.
        SetLayerBelow(ammunition, ammunition.GetLayer());
    }
}

}  // namespace game
