#pragma once
// How a surface looks: a colour, an optional texture (a PNG under Assets/Resources, path without
// ".png") and whether the light shades it. A material with a shader is drawn by that shader,
// with the named properties set as its uniforms (image effects use this).

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Object.h"

namespace engine {

class Shader;

class Material final : public Object {
public:
    glm::vec4 color{1.0f};
    std::string texture;
    glm::vec2 tiling{1.0f};  // texture repeats across the surface
    bool lit = true;
    // Blended over what is behind it even when the colour is opaque (the texture's alpha counts).
    bool transparent = false;

    Material() = default;
    explicit Material(const Shader* shader) : _shader(shader) {}

    const Shader* GetShader() const { return _shader; }
    void SetShader(const Shader* shader) { _shader = shader; }

    // Named uniforms; a float is stored as (value, 0, 0, 0). Setting an existing name does not
    // allocate.
    void SetFloat(std::string_view name, float value) { SetVector(name, {value, 0, 0, 0}); }
    void SetVector(std::string_view name, glm::vec4 value);
    bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }
    float GetFloat(std::string_view name) const { return GetVector(name).x; }
    // Zero for an unknown name.
    glm::vec4 GetVector(std::string_view name) const;

    struct Property {
        std::string name;
        glm::vec4 value;
    };
    const std::vector<Property>& Properties() const { return _properties; }

    template <class V>
    void Reflect(V& v) {
        v("color", color);
        v("texture", texture);
        v("tiling", tiling);
        v("lit", lit);
        v("transparent", transparent);
    }

private:
    const Property* Find(std::string_view name) const;

    const Shader* _shader = nullptr;
    std::vector<Property> _properties;
};

}  // namespace engine
