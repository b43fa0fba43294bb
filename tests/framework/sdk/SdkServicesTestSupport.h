#pragma once
// Shared pieces of the SDK wrapper tests: a container with the preferences and metrics
// services set up by the bootstrap's passes, an ad network that loads in a tenth of a second,
// frame stepping until something holds, and the analytics lines the sink wrote.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/runtime/Engine.h"
#include "engine/sdk/AdNetworkConfig.h"
#include "engine/sdk/SdkModule.h"
#include "framework/core/NorixSettings.h"
#include "framework/core/Service.h"
#include "framework/persistence/PreferencesService.h"
#include "framework/sdk/AppMetricaService.h"
#include "tests/engine/sdk/SdkTestSupport.h"
#include "tests/support/ConsoleCapture.h"

namespace norix::sdktest {

using Lines = std::vector<std::string>;

inline constexpr float kFrame = 0.05f;

inline engine::sdk::AdNetworkConfig FastAds() {
    engine::sdk::AdNetworkConfig config;
    config.appId = "test";
    config.seed = 11;
    config.banner = {true, 1.0, 0.1};
    config.interstitial = {true, 1.0, 0.1};
    config.rewarded = {true, 1.0, 0.1};
    config.retryDelaySeconds = 1.0;
    config.bannerRefreshSeconds = 1.0;
    config.interstitialSeconds = 0.5;
    config.rewardedSeconds = 1.0;
    config.minInterstitialIntervalSeconds = 30.0;
    config.creatives = {{"first", "First", "one", "#102030", "", ""},
                        {"second", "Second", "two", "#203040", "", ""}};
    return config;
}

inline engine::sdk::SdkModule& Sdk() {
    engine::sdk::SdkModule* sdk = engine::sdk::SdkModule::Current();
    if (sdk == nullptr) {
        throw std::logic_error("the SDK tests need a running engine");
    }
    return *sdk;
}

// Steps frames until `holds` answers true; false after `maxFrames`. The headless engine holds
// each frame until the awaited work on other threads (a fetch) has posted its completion.
template <class TPredicate>
bool StepUntil(engine::Engine& engine, TPredicate holds, int maxFrames = 2000,
               float deltaTime = kFrame) {
    for (int i = 0; i < maxFrames; ++i) {
        if (holds()) {
            return true;
        }
        engine.Step(deltaTime);
    }
    return holds();
}

inline void Frames(engine::Engine& engine, int count, float deltaTime = kFrame) {
    for (int i = 0; i < count; ++i) {
        engine.Step(deltaTime);
    }
}

// The sink's lines of one kind ("event", "adRevenue", "error", "session"), oldest first.
inline std::vector<nlohmann::ordered_json> AnalyticsLines(std::string_view kind) {
    std::vector<nlohmann::ordered_json> found;
    for (const std::string& line : engine::testing::ReadLines(Sdk().Analytics().EventsFile())) {
        nlohmann::ordered_json object = nlohmann::ordered_json::parse(line);
        if (object["kind"] == kind) {
            found.push_back(std::move(object));
        }
    }
    return found;
}

// "name payload" of every event line, e.g. R"(BannerAdData {"BannerAmount":4})".
inline Lines AnalyticsEvents() {
    Lines events;
    for (const auto& line : AnalyticsLines("event")) {
        events.push_back(line["name"].get<std::string>() + " " + line["payload"].dump());
    }
    return events;
}

inline Lines Texts(const engine::testing::ConsoleCapture& console) {
    Lines texts;
    for (const auto& line : console.Lines()) {
        texts.push_back(line.text);
    }
    return texts;
}

inline Lines Errors(const engine::testing::ConsoleCapture& console) {
    Lines texts;
    for (const auto& line : console.Lines()) {
        if (line.kind == engine::LogKind::Error) {
            texts.push_back(line.text);
        }
    }
    return texts;
}

// The preferences and metrics services, then whatever the test adds, set up together. No
// logger: lines reach the console as the services wrote them.
class SdkTestContainer {
public:
    explicit SdkTestContainer(engine::Engine& engine)
        : _container(std::make_unique<Service>(_settings)) {
        _container->RegisterSingle<IPreferencesService>(
            std::make_unique<PreferencesService>(engine.Prefs()), ServiceType::Project);
        _metrics = _container->RegisterSingle<IAppMetricaService>(
            std::make_unique<AppMetricaService>(), ServiceType::Project);
    }

    template <class TInterface, class TService>
    TService& Add(std::unique_ptr<TService> service) {
        TService& added = *service;
        _container->RegisterSingle<TInterface>(std::move(service), ServiceType::Project);
        return added;
    }

    void Setup() {
        const engine::Task<> setup = _container->SetupFromBehaviourAsync(ServiceType::Project);
        ASSERT_TRUE(setup.IsCompleted()) << "nothing here waits for outside work";
    }

    void Pause(bool isPause) { _container->PauseFromBehaviour(ServiceType::Project, isPause); }
    void Destroy() { _container->DestroyFromBehaviour(ServiceType::Project); }

    IAppMetricaService& Metrics() { return *_metrics; }

private:
    NorixSettings _settings;
    std::unique_ptr<Service> _container;
    IAppMetricaService* _metrics = nullptr;
};

}  // namespace norix::sdktest
