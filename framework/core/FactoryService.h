/*
 * Overrides six copy calls, three for objects and three for components, which share two debug
 * templates. The settings pointer is filled once by the constructor and only read afterwards.
 */
#pragma once
// The framework's factory: copies templates through the engine and, with its debug switch on,
// says what it created and where.

#include <string_view>

#include "framework/core/FactorySettings.h"
#include "framework/core/IFactoryService.h"
#include "framework/core/ServiceBase.h"

namespace norix {

class FactoryService final : public ServiceBase, public IFactoryService {
public:
    FactoryService();  // loads "Norix/FactorySettings"

    using IFactoryService::Instantiate;

    engine::GameObject& Instantiate(const engine::GameObject& original) override;
    engine::GameObject& Instantiate(const engine::GameObject& original,
                                    engine::Transform& parent) override;
    engine::GameObject& Instantiate(const engine::GameObject& original, const glm::vec3& position,
                                    const glm::quat& rotation) override;

    engine::Component& Instantiate(const engine::Component& original) override;
    engine::Component& Instantiate(const engine::Component& original,
                                   engine::Transform& parent) override;
    engine::Component& Instantiate(const engine::Component& original, const glm::vec3& position,
                                   const glm::quat& rotation) override;

private:
    // Missing settings count as debug off. The switch is read on every call, so changing it in the
    // loaded asset takes effect at once.
    bool IsDebug() const { return _settings != nullptr && _settings->Debug; }
    // Both templates are defined in the source file, so they can be used only there.
    template <class TObject>
    void DebugCreated(const TObject& original);
    template <class TObject>
    void DebugCreatedAt(const TObject& original, const glm::vec3& where);

    // Must stay declared above _settings: members are initialized in declaration order, and
    // loading the settings reads this path.
    std::string_view _sourceSettings = "Norix/FactorySettings";
    const FactorySettings* _settings = nullptr;
};

}  // namespace norix
