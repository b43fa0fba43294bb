// Catalogues built from a resources folder of the test's own.

#include "game/core/StaticDataCatalog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/services/DroneStaticData.h"
#include "game/services/MovementStaticData.h"
#include "tests/game/support/GameTestEngine.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

// An Assets folder holding only the given files under Resources/.
struct Assets {
    // Writes one file below Resources, creating the folders of its path, and returns the object
    // itself so that calls can be chained. The tests write all their files before starting the
    // engine on the folder.
    Assets& File(const std::string& path, const std::string& json) {
        const auto full = dir.Path() / "Resources" / path;
        std::filesystem::create_directories(full.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete when the call returns.
        std::ofstream(full) << json;
        return *this;
    }
    engine::testing::TempDir dir;
};

// The prefab is fixed as "P", which lets the test of repeated identifiers tell which file's entry
// was kept.
std::string Drone(const char* id) {
    return std::string(R"({"$type":"DroneStaticData","DroneId":")") + id + R"(","Prefab":"P"})";
}

// A.json holds Striker and B.json Kamikaze, so the expected key order differs from the file order
// and shows that the catalogue sorts by identifier.
TEST(StaticDataCatalog, KeysEveryAssetOfTheTypeByItsIdentifierInAscendingOrder) {
    Assets assets;
    assets.File("Catalogue/A.json", Drone("Striker"))
        .File("Catalogue/B.json", Drone("Kamikaze"))
        .File("Catalogue/C.json", R"({"$type":"MovementStaticData","MovementId":"Casual"})");
    testing::GameTestEngine engine(assets.dir.Path());

    // The member pointer supplies both the asset type to collect and the field used as key; the
    // string is the field's name as error messages print it.
    const auto catalogue =
        StaticDataCatalog::Build("Catalogue", &DroneStaticData::DroneId, "DroneId");
    std::vector<DroneId> keys;
    for (const auto& [id, data] : catalogue) {
        keys.push_back(id);
        EXPECT_EQ(data->DroneId, id);
    }
    EXPECT_EQ(keys, (std::vector<DroneId>{DroneId::Kamikaze, DroneId::Striker}))
        << "assets of another type in the folder are not entries";
}

TEST(StaticDataCatalog, ARepeatedIdentifierKeepsTheFirstFileAndNamesTheOtherOnce) {
    Assets assets;
    assets.File("Catalogue/A.json", Drone("Kamikaze"))
        .File("Catalogue/B.json",
              R"({"$type":"DroneStaticData","DroneId":"Kamikaze","Prefab":"Other"})")
        .File("Catalogue/C.json", Drone("Striker"));
    testing::GameTestEngine engine(assets.dir.Path());
    engine::testing::ConsoleCapture console;

    const auto catalogue =
        StaticDataCatalog::Build("Catalogue", &DroneStaticData::DroneId, "DroneId");

    // Checked with ASSERT before the lookup below, because at() throws when the key is missing.
    ASSERT_EQ(catalogue.size(), 2u) << "the other entries stay usable";
    EXPECT_EQ(catalogue.at(DroneId::Kamikaze)->Prefab, "P") << "the first file by path is kept";
    // Requiring exactly one error shows that the repeat is reported once, and it guarantees that
    // Lines()[0] exists.
    ASSERT_EQ(console.Count(engine::LogKind::Error), 1);
    EXPECT_EQ(console.Lines()[0].text,
              "Repeated static data by 'Kamikaze' in 'Assets/Resources/Catalogue/B.json', field "
              "'DroneId': the entry of 'Assets/Resources/Catalogue/A.json' is kept");
}

}  // namespace
}  // namespace game
