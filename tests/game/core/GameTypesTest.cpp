// The game's registrars cover every type its authored files name: a type left out of its
// folder's registrar would only show as an error line when that file loads.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "tests/game/support/GameTestEngine.h"

namespace game {
namespace {

void CollectTypes(const nlohmann::json& value, std::set<std::string>& types) {
    if (value.is_object()) {
        if (const auto it = value.find("$type"); it != value.end() && it->is_string()) {
            types.insert(it->get<std::string>());
        }
        for (const auto& [key, child] : value.items()) {
            CollectTypes(child, types);
        }
    } else if (value.is_array()) {
        for (const auto& child : value) {
            CollectTypes(child, types);
        }
    }
}

TEST(GameTypes, EveryTypeTheScenesPrefabsAndAssetsNameIsRegistered) {
    std::set<std::string> types;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(testing::RealAssets())) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path());
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << entry.path() << " is not JSON";
        CollectTypes(json, types);
        ++files;
    }
    ASSERT_GT(files, 50) << "the walk reached the assets folder";
    ASSERT_GT(types.size(), 40u);
    for (const std::string& type : types) {
        if (type == "Prefab" || type == "Scene") {
            continue;  // the file kinds themselves
        }
        EXPECT_NE(engine::TypeRegistry::Find(type), nullptr)
            << "'" << type << "' is named by a file but no registrar registers it";
    }
}

}  // namespace
}  // namespace game
