/*
 * Looks up named uniforms by a linear search over a small list. SetVector appends only when the
 * search fails, so each name appears once, in the order first set.
 */
#include "engine/render/Material.h"

namespace engine {

const Material::Property* Material::Find(std::string_view name) const {
    for (const Property& property : _properties) {
        if (property.name == name) {
            return &property;
        }
    }
    return nullptr;
}

void Material::SetVector(std::string_view name, glm::vec4 value) {
    if (const Property* found = Find(name)) {
        const_cast<Property*>(found)->value = value;
        return;
    }
    _properties.push_back({std::string(name), value});
}

glm::vec4 Material::GetVector(std::string_view name) const {
    const Property* found = Find(name);
    return found ? found->value : glm::vec4(0.0f);
}

}  // namespace engine
