// Catalogues built from a resources folder of the test's own.

#include "game/core/StaticDataCatalog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/services/DroneStaticData.h"
#include "game/services/MovementStaticData.h"
#include "tests/game/support/GameTestEngine.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

// An Assets folder holding only the given files under Resources/.
struct Assets {
    // Returns the folder itself so that calls can be chained. Parent folders are made on demand,
    // since the path may name a subfolder.
    Assets& File(const std::string& path, const std::string& json) {
        const auto full = dir.Path() / "Resources" / path;
        std::filesystem::create_directories(full.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before an engine reads it.
        std::ofstream(full) << json;
        return *this;
    }
    engine::testing::TempDir dir;
};

std::string Drone(const char* id) {
    // The identifier is pasted in without escaping, so it has to be the plain name of a DroneId.
    return std::string(R"({"$type":"DroneStaticData","DroneId":")") + id + R"(","Prefab":"P"})";
}

TEST(StaticDataCatalog, KeysEveryAssetOfTheTypeByItsIdentifierInAscendingOrder) {
    Assets assets;
    // File order and key order are opposed on purpose: A holds Striker and B holds Kamikaze, yet
    // Kamikaze must come first. A catalogue that merely kept the order of the files would fail.
    assets.File("Catalogue/A.json", Drone("Striker"))
        .File("Catalogue/B.json", Drone("Kamikaze"))
        .File("Catalogue/C.json", R"({"$type":"MovementStaticData","MovementId":"Casual"})");
    testing::GameTestEngine engine(assets.dir.Path());

    const auto catalogue = StaticDataCatalog::Build("Catalogue", &DroneStaticData::DroneId);
    std::vector<DroneId> keys;
    for (const auto& [id, data] : catalogue) {
        keys.push_back(id);
        EXPECT_EQ(data->DroneId, id);
    }
    EXPECT_EQ(keys, (std::vector<DroneId>{DroneId::Kamikaze, DroneId::Striker}))
        << "assets of another type in the folder are not entries";
}

TEST(StaticDataCatalog, RepeatedIdentifierEndsTheConstruction) {
    Assets assets;
    assets.File("Catalogue/A.json", Drone("Kamikaze")).File("Catalogue/B.json", Drone("Kamikaze"));
    testing::GameTestEngine engine(assets.dir.Path());

    // Caught by hand because the message matters as well as the type: it must name both the
    // identifier and the folder. FAIL is reached only if Build returns normally.
    try {
        StaticDataCatalog::Build("Catalogue", &DroneStaticData::DroneId);
        FAIL() << "a repeated identifier must not be dropped silently";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Repeated static data by 'Kamikaze' in 'Catalogue'");
    }
}

}  // namespace
}  // namespace game
