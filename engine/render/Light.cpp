/*
 * Keeps the enabled lights in one shared list, which each light joins on enable and leaves on
 * disable; the main light is the front entry, or null when the list is empty.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/render/EnabledList.h"

namespace engine {

namespace {
EnabledList<Light>& Enabled() {
    static EnabledList<Light> list;
    return list;
}
}  // namespace

// Without an object there is no transform to ask, so the answer is +Z.
glm::vec3 Light::Direction() const {
    return HasGameObject() ? GetTransform().Forward() : glm::vec3(0.0f, 0.0f, 1.0f);
}

Light* Light::Main() {
    const auto lights = Enabled().Items();
    return lights.empty() ? nullptr : lights.front();
}

void Light::OnEnable() {
    Enabled().Add(this);
}

void Light::OnDisable() {
    Enabled().Remove(this);
}

}  // namespace engine
