#pragma once
// A headless engine on a temporary data folder and the framework tests' own Assets folder
// (tests/data/framework), for tests of the framework's services and bootstraps. A test that
// needs other master settings gets a copy of that folder with its own NorixSettings.json.

#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/runtime/Engine.h"
#include "tests/support/TempDir.h"

namespace norix::testing {

inline std::filesystem::path FrameworkTestAssets() {
    return std::filesystem::path(SORTIE_TEST_DATA) / "framework";
}

inline engine::EngineOptions FrameworkTestEngineOptions(const std::filesystem::path& dataDir,
                                                        const std::filesystem::path& assetsDir) {
    engine::EngineOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    options.assetsDir = assetsDir;
    options.echoLog = false;
    return options;
}

class FrameworkTestEngine {
public:
    FrameworkTestEngine()
        : _engine(FrameworkTestEngineOptions(_dataDir.Path(), FrameworkTestAssets())) {}

    // The framework test assets with this text as Resources/NorixSettings.json.
    static FrameworkTestEngine WithNorixSettings(std::string_view json) {
        return FrameworkTestEngine(SettingsText{json});
    }

    // Any other Assets folder (an empty one for missing-asset tests).
    explicit FrameworkTestEngine(const std::filesystem::path& assetsDir)
        : _engine(FrameworkTestEngineOptions(_dataDir.Path(), assetsDir)) {}

    engine::Engine& operator*() { return _engine; }
    engine::Engine* operator->() { return &_engine; }
    const std::filesystem::path& DataDir() const { return _dataDir.Path(); }

    void Frames(int count, float deltaTime = 1.0f / 120.0f) {
        for (int i = 0; i < count; ++i) {
            _engine.Step(deltaTime);
        }
    }

private:
    struct SettingsText {
        std::string_view json;
    };
    explicit FrameworkTestEngine(SettingsText norixSettings)
        : _engine(FrameworkTestEngineOptions(_dataDir.Path(),
                                             CopyAssets(_assetsDir.Path(), norixSettings.json))) {}

    static std::filesystem::path CopyAssets(const std::filesystem::path& into,
                                            std::string_view norixSettings) {
        std::filesystem::copy(FrameworkTestAssets(), into,
                              std::filesystem::copy_options::recursive);
        std::ofstream(into / "Resources" / "NorixSettings.json", std::ios::trunc) << norixSettings;
        return into;
    }

    // Declared before the engine, which opens files in them.
    engine::testing::TempDir _dataDir;
    engine::testing::TempDir _assetsDir;
    engine::Engine _engine;
};

}  // namespace norix::testing
