// Every data asset and prefab template the game ships reads without an error line, so an
// authoring slip (a field of the wrong kind, an unknown name, a missing reference) shows here.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "engine/scene/Resources.h"
#include "tests/game/support/GameTestEngine.h"
#include "tests/support/ConsoleCapture.h"

namespace game {
namespace {

TEST(AuthoredResources, EveryAssetAndTemplateReadsWithoutAnErrorLine) {
    testing::GameTestEngine engine;
    engine::Resources& resources = engine->GetResources();
    const std::filesystem::path root = testing::RealAssets() / "Resources";
    int read = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") {
            continue;
        }
        std::string path =
            std::filesystem::relative(entry.path(), root).replace_extension().string();
        const nlohmann::json* json = resources.LoadJson(path);
        ASSERT_NE(json, nullptr) << path << " is not JSON";
        const std::string type = json->is_object() ? json->value("$type", "") : "";
        if (type.empty()) {
            continue;  // plain data read by its own service, such as the translations
        }
        engine::testing::ConsoleCapture console;
        const bool loaded = type == "Prefab" ? resources.LoadPrefab(path) != nullptr
                                             : resources.LoadAsset(path) != nullptr;
        EXPECT_TRUE(loaded) << path;
        for (const auto& line : console.Lines()) {
            EXPECT_NE(line.kind, engine::LogKind::Error) << path << ": " << line.text;
        }
        ++read;
    }
    EXPECT_GT(read, 50) << "the walk reached the resources folder";
}

}  // namespace
}  // namespace game
