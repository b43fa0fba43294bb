#pragma once
// A headless engine on a temporary data folder and the tests' own small Assets folder
// (tests/data/assets), for tests of anything that lives in a scene.

#include <filesystem>
#include <string>

#include "engine/runtime/Engine.h"
#include "tests/support/TempDir.h"

namespace engine::testing {

inline EngineOptions TestEngineOptions(const std::filesystem::path& dataDir) {
    EngineOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    options.assetsDir = std::filesystem::path(SORTIE_TEST_DATA) / "assets";
    options.echoLog = false;
    return options;
}

class TestEngine {
public:
    TestEngine() : _engine(TestEngineOptions(_dataDir.Path())) {}

    Engine& operator*() { return _engine; }
    Engine* operator->() { return &_engine; }
    const std::filesystem::path& DataDir() const { return _dataDir.Path(); }

    void Frames(int count, float deltaTime = 1.0f / 120.0f) {
        for (int i = 0; i < count; ++i) {
            _engine.Step(deltaTime);
        }
    }

private:
    TempDir _dataDir;
    Engine _engine;
};

}  // namespace engine::testing
