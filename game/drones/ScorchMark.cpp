/*
 * Start collects the renderers of the whole tree and Update ages the mark, fades them together and
 * finally destroys the object.
 */
#include "game/drones/ScorchMark.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Instantiate.h"

namespace game {


namespace {

void Collect(const engine::Transform& transform, std::vector<engine::MeshRenderer*>& out) {
    transform.GetGameObject().GetComponents(out);
    for (const engine::Transform* child : transform.Children()) {
        Collect(*child, out);
    }
}

}  // namespace

void ScorchMark::Start() {
    _parts.clear();
    Collect(GetTransform(), _parts);
    if (!_parts.empty()) {
        // The first renderer's opacity stands for the whole mark: the fade writes it to each part.
        _alpha = _parts.front()->material.color.w;
    }
}

void ScorchMark::Update() {
    _age += engine::Time::DeltaTime();
    if (_age >= _lifetime) {
        engine::Destroy(GetGameObject());
        return;
    }
    const float left = _lifetime - _age;
    if (_fadeSeconds > 0.0f && left < _fadeSeconds) {
        // With the default 45 and 8 seconds, an age of 41 leaves 4 seconds, so the mark shows at
        // half its opacity.
        const float alpha = _alpha * std::clamp(left / _fadeSeconds, 0.0f, 1.0f);
        for (engine::MeshRenderer* part : _parts) {
            part->material.color.w = alpha;
        }
    }
}

}  // namespace game
