/*
 * Start gathers the blade and disc renderers with their authored looks, and Update then turns a
 * spin in degrees per frame into a blur from 0 to 1 that sets the opacity of both groups. Each
 * fade is computed from the remembered colours, not from the faded ones, so it can run back and
 * forth without drifting.
 */
#include "game/drones/PropellerBlur.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "game/core/ModelParts.h"
#include "game/drones/PropellerMovement.h"

namespace game {

namespace {

void Gather(engine::Transform& part, std::vector<engine::MeshRenderer*>& out) {
    if (auto* renderer = part.GetGameObject().GetComponent<engine::MeshRenderer>()) {
        out.push_back(renderer);
    }
    for (engine::Transform* child : part.Children()) {
        Gather(*child, out);
    }
}

}  // namespace

float PropellerBlur::BlurAt(float degreesPerFrame) const {
    // An empty or reversed range becomes a hard step at `_blurTo`, which also keeps the division
    // below away from zero.
    if (_blurTo <= _blurFrom) {
        return degreesPerFrame >= _blurTo ? 1.0f : 0.0f;
    }
    // With the default range of 12 to 24, a spin of 15 gives (15 - 12) / 12 = 0.25.
    return std::clamp((degreesPerFrame - _blurFrom) / (_blurTo - _blurFrom), 0.0f, 1.0f);
}

void PropellerBlur::Collect(engine::Transform& root) {
    std::vector<engine::MeshRenderer*> renderers;
    for (engine::Transform* blade : FindModelParts(root, _bladePrefix)) {
        // Relies on Start having set `_movement` first: with a movement component present, blades
        // listed here would be turned twice.
        if (_movement == nullptr) {
            _spinning.emplace_back(blade);
        }
        Gather(*blade, renderers);
    }
    for (engine::MeshRenderer* renderer : renderers) {
        _blades.push_back({renderer, renderer->material.color, renderer->material.transparent});
    }
    renderers.clear();
    for (engine::Transform* disc : FindModelParts(root, _discPrefix)) {
        Gather(*disc, renderers);
    }
    for (engine::MeshRenderer* renderer : renderers) {
        _discs.push_back({renderer, renderer->material.color, renderer->material.transparent});
    }
}

void PropellerBlur::Start() {
    _movement = GetGameObject().GetComponent<PropellerMovement>();
    engine::Transform* root = _root.Get();
    Collect(root != nullptr ? *root : GetTransform());
    Show(0.0f);
}

void PropellerBlur::Show(float blur) {
    // The initial -1 matches no real blur, so the first Show(0) from Start gets through and hides
    // the discs.
    if (blur == _blur) {
        return;
    }
    _blur = blur;
    for (const Look& blade : _blades) {
        if (engine::MeshRenderer* renderer = blade.renderer.Get()) {
            renderer->material.color.w = blade.color.w * (1.0f - blur);
            // Blending has to be on while the blade is partly faded; at blur 0 the authored
            // setting returns.
            renderer->material.transparent = blade.transparent || blur > 0.0f;
            renderer->SetEnabled(blur < 1.0f);
        }
    }
    for (const Look& disc : _discs) {
        if (engine::MeshRenderer* renderer = disc.renderer.Get()) {
            renderer->material.color.w = disc.color.w * blur;
            renderer->SetEnabled(blur > 0.0f);
        }
    }
}

void PropellerBlur::Update() {
    float spin = 0.0f;
    if (_movement != nullptr) {
        // A stopped drone leaves the spin at 0, which brings the sharp blades back.
        if (!_movement->IsDestroyed() && !_movement->IsDischarged()) {
            spin = _movement->SpinAngle();
        }
    } else {
        spin = _idleSpin;
        const glm::quat turn = glm::angleAxis(glm::radians(_idleSpin), _axis);
        for (const engine::Ref<engine::Transform>& ref : _spinning) {
            if (engine::Transform* blade = ref.Get()) {
                blade->SetLocalRotation(blade->GetLocalRotation() * turn);
            }
        }
    }
    Show(BlurAt(spin));
}

}  // namespace game
