#pragma once
// Creates scene objects from templates (prefabs or live objects): windows, cards, drones,
// enemies, effects. A component template gives back the copy's counterpart of that component,
// of the same class.

#include <concepts>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/core/INorixService.h"

namespace norix {

class IFactoryService : public virtual INorixService {
public:
    // In the current scene, placed as the template is.
    virtual engine::GameObject& Instantiate(const engine::GameObject& original) = 0;
    // A child of `parent`, keeping the template's placement relative to it.
    virtual engine::GameObject& Instantiate(const engine::GameObject& original,
                                            engine::Transform& parent) = 0;
    // At a world position and rotation.
    virtual engine::GameObject& Instantiate(const engine::GameObject& original,
                                            const glm::vec3& position,
                                            const glm::quat& rotation) = 0;

    virtual engine::Component& Instantiate(const engine::Component& original) = 0;
    virtual engine::Component& Instantiate(const engine::Component& original,
                                           engine::Transform& parent) = 0;
    virtual engine::Component& Instantiate(const engine::Component& original,
                                           const glm::vec3& position,
                                           const glm::quat& rotation) = 0;

    template <class TObject>
    requires std::derived_from<TObject, engine::Component> TObject& Instantiate(
        const TObject& original) {
        return static_cast<TObject&>(Instantiate(static_cast<const engine::Component&>(original)));
    }
    template <class TObject>
    requires std::derived_from<TObject, engine::Component> TObject& Instantiate(
        const TObject& original, engine::Transform& parent) {
        return static_cast<TObject&>(
            Instantiate(static_cast<const engine::Component&>(original), parent));
    }
    template <class TObject>
    requires std::derived_from<TObject, engine::Component> TObject& Instantiate(
        const TObject& original, const glm::vec3& position, const glm::quat& rotation) {
        return static_cast<TObject&>(
            Instantiate(static_cast<const engine::Component&>(original), position, rotation));
    }
};

}  // namespace norix
