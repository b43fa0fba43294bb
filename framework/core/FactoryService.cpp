/*
 * Creates copies of templates through the engine, reporting each request to the debug log first
 * when the debug switch is on. Every overload takes the same path: one of the two logging helpers,
 * then the engine function with the same arguments, whose result is returned unchanged. The
 * settings are loaded once, in the constructor.
 */
#include "framework/core/FactoryService.h"

#include <memory>

#include <fmt/format.h>

#include "engine/scene/Instantiate.h"
#include "framework/core/ResourcesExtensions.h"
#include "framework/core/Service.h"
#include "framework/core/TypeName.h"

namespace norix {

FactoryService::FactoryService()
    : _settings(ResourcesExtensions::LoadResources<FactorySettings>(_sourceSettings)) {}

template <class TObject>
void FactoryService::DebugCreated(const TObject& original) {
    // Tested before formatting, so no text is built when debugging is off.
    if (IsDebug()) {
        Debug(fmt::format("Instantiate '{}'", TypeNameOf(original)));
    }
}

template <class TObject>
void FactoryService::DebugCreatedAt(const TObject& original, const glm::vec3& where) {
    if (IsDebug()) {
        // Two decimals per coordinate: a position of 1, 2.5, 0 is logged as '(1.00, 2.50, 0.00)'.
        Debug(fmt::format("Instantiate '{}' on '({:.2f}, {:.2f}, {:.2f})'", TypeNameOf(original),
                          where.x, where.y, where.z));
    }
}

engine::GameObject& FactoryService::Instantiate(const engine::GameObject& original) {
    DebugCreated(original);
    // The engine:: qualifier matters: without it the name would resolve to this member and recurse
    // without end.
    return engine::Instantiate(original);
}

engine::GameObject& FactoryService::Instantiate(const engine::GameObject& original,
                                                engine::Transform& parent) {
    // Logs the parent's position, which differs from the copy's own when the template is offset
    // from its parent.
    DebugCreatedAt(original, parent.GetPosition());
    return engine::Instantiate(original, parent);
}

engine::GameObject& FactoryService::Instantiate(const engine::GameObject& original,
                                                const glm::vec3& position,
                                                const glm::quat& rotation) {
    DebugCreatedAt(original, position);
    return engine::Instantiate(original, position, rotation);
}

// The interface's typed templates end up in the component overloads and cast the result down
// statically, so the component returned must be of the template's own class.
engine::Component& FactoryService::Instantiate(const engine::Component& original) {
    DebugCreated(original);
    return engine::Instantiate(original);
}

engine::Component& FactoryService::Instantiate(const engine::Component& original,
                                               engine::Transform& parent) {
    DebugCreatedAt(original, parent.GetPosition());
    return engine::Instantiate(original, parent);
}

engine::Component& FactoryService::Instantiate(const engine::Component& original,
                                               const glm::vec3& position,
                                               const glm::quat& rotation) {
    DebugCreatedAt(original, position);
    return engine::Instantiate(original, position, rotation);
}

}  // namespace norix
