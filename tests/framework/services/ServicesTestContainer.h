#pragma once
// A service container for the tests of the framework's utility services: the preferences
// service on the engine's store plus the services a test adds, set up by the same passes the
// bootstrap runs. A restart is a new container on the same store.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "framework/core/NorixSettings.h"
#include "framework/core/Service.h"
#include "framework/persistence/PreferencesService.h"
#include "tests/support/ConsoleCapture.h"

namespace norix::servicestest {

class ServicesTestContainer {
public:
    explicit ServicesTestContainer(engine::Engine& engine)
        : _container(std::make_unique<Service>(_settings)) {
        _container->RegisterSingle<IPreferencesService>(
            std::make_unique<PreferencesService>(engine.Prefs()), ServiceType::Project);
    }

    template <class TInterface, class TService>
    TService& Add(std::unique_ptr<TService> service) {
        TService& added = *service;
        _container->RegisterSingle<TInterface>(std::move(service), ServiceType::Project);
        return added;
    }

    void Setup() {
        const engine::Task<> setup = _container->SetupFromBehaviourAsync(ServiceType::Project);
        ASSERT_TRUE(setup.IsCompleted()) << "every service here sets up at once";
    }

    Service& Container() { return *_container; }

private:
    NorixSettings _settings;
    std::unique_ptr<Service> _container;
};

inline std::vector<std::string> Texts(const engine::testing::ConsoleCapture& console) {
    std::vector<std::string> texts;
    for (const auto& line : console.Lines()) {
        texts.push_back(line.text);
    }
    return texts;
}

}  // namespace norix::servicestest
