/*
 * Switches a model between its level objects by how tall it looks to the main camera. After each
 * frame's updates the relative height is computed, matched against the thresholds, and the level
 * objects are toggled only if the result differs from the current level.
 */
#include "engine/render/LodGroup.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/EngineOptions.h"
#include "engine/core/IEngine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

bool Drawing() {
    return IEngine::HasCurrent() && !IEngine::Current().Options().headless;
}

}  // namespace

void LodGroup::Awake() {
    SetLevel(0);
}

void LodGroup::LateUpdate() {
    if (!Drawing()) {
        return;
    }
    if (const Camera* camera = Camera::Main()) {
        SelectFor(*camera);
    }
}

void LodGroup::SetLevel(int level) {
    // An index outside the list becomes kCulled, which matches no entry below, so every level is
    // hidden.
    _current = level >= 0 && static_cast<std::size_t>(level) < _levels.size() ? level : kCulled;
    for (std::size_t i = 0; i < _levels.size(); ++i) {
        if (GameObject* object = _levels[i].Get()) {
            const bool shown = static_cast<int>(i) == _current;
            // Objects already in the wanted state are left alone, so SetActive runs only for real
            // changes.
            if (object->ActiveSelf() != shown) {
                object->SetActive(shown);
            }
        }
    }
}

float LodGroup::RelativeHeight(const Camera& camera) const {
    const Transform& transform = GetTransform();
    const glm::vec3 scale = transform.GetLossyScale();
    const float size = _size * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    const glm::vec3 eye =
        camera.HasGameObject() ? camera.GetTransform().GetPosition() : glm::vec3(0.0f);
    // The floor keeps the division finite when the camera sits exactly on the model.
    const float distance = std::max(glm::distance(eye, transform.GetPosition()), 1e-4f);
    const float halfFov = glm::radians(camera.fieldOfView) * 0.5f;
    // The view is 2 * distance * tan(halfFov) high at that distance: size 2 seen from 10 away with
    // a 60 degree field of view gives 2 / 11.55, about 0.17.
    return size / (2.0f * distance * std::tan(halfFov));
}

void LodGroup::SelectFor(const Camera& camera) {
    const int level = SelectLevel(RelativeHeight(camera), _screenHeights);
    if (level != _current) {
        SetLevel(level);
    }
}

int LodGroup::SelectLevel(float relativeHeight, std::span<const float> screenHeights) {
    // The first match wins, so thresholds must run from high to low: with 0.5, 0.2 and 0.05, a
    // height of 0.3 picks level 1 and 0.01 picks none.
    for (std::size_t i = 0; i < screenHeights.size(); ++i) {
        if (relativeHeight >= screenHeights[i]) {
            return static_cast<int>(i);
        }
    }
    return kCulled;
}

}  // namespace engine
