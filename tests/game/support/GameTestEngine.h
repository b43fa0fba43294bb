#pragma once
// A headless engine on a temporary data folder and, by default, the game's real Assets folder,
// for tests of the game's services and their authored data.

#include <filesystem>

#include "engine/runtime/Engine.h"
#include "tests/support/TempDir.h"

namespace game::testing {

inline std::filesystem::path RealAssets() {
    return std::filesystem::path(SORTIE_REAL_ASSETS);
}

inline engine::EngineOptions GameTestEngineOptions(const std::filesystem::path& dataDir,
                                                   const std::filesystem::path& assetsDir) {
    engine::EngineOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    options.assetsDir = assetsDir;
    options.echoLog = false;
    options.mute = true;
    return options;
}

class GameTestEngine {
public:
    explicit GameTestEngine(const std::filesystem::path& assetsDir = RealAssets())
        : _engine(GameTestEngineOptions(_dataDir.Path(), assetsDir)) {}
    // Starts on a copy of a preferences file the game stored, as a device that has played.
    GameTestEngine(const std::filesystem::path& assetsDir, const std::filesystem::path& prefsFile)
        : _engine(GameTestEngineOptions(WithPrefs(_dataDir, prefsFile), assetsDir)) {}

    engine::Engine& operator*() { return _engine; }
    engine::Engine* operator->() { return &_engine; }

    // Frames of `frameTime` seconds until `seconds` of game time have passed.
    void RunSeconds(double seconds, float frameTime = 0.1f) {
        const auto frames = static_cast<long>(seconds / frameTime + 0.5);
        for (long i = 0; i < frames; ++i) {
            _engine.Step(frameTime);
        }
    }

private:
    static std::filesystem::path WithPrefs(const engine::testing::TempDir& dir,
                                           const std::filesystem::path& prefsFile) {
        std::filesystem::copy_file(prefsFile, dir.Path() / "prefs.sqlite3");
        return dir.Path();
    }

    // Declared before the engine, which opens files in it.
    engine::testing::TempDir _dataDir;
    engine::Engine _engine;
};

}  // namespace game::testing
