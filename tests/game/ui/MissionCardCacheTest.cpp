// The cache of the mission cards' battlefield pictures: a picture is asked for once per scene
// content, kept and reused, asked for again when the scene changes (its old picture goes), and
// never for a scene the build does not have, whose card keeps its own picture. The showing of
// the photographed pictures on the menu is in the picture tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/TextureImages.h"
#include "game/ui/MissionCardCache.h"
#include "game/ui/MissionCardPhotographer.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

// Drives a MissionCardCache on temporary folders, one for the pictures and one for small scene
// files, and then checks what MissionCardPhotographer keeps of a scene. The cache tests begin with
// a single scene, Alpha, and ask NeedsPicture, Store and Picture in turn; the name Picture returns
// is looked up in engine::TextureImages. Those images are held statically, outside the fixture, so
// its destructor clears them between tests. The photographer tests need no fixture: they hand
// parsed JSON to ShownPart and read the JSON it gives back.
class MissionCardCacheTest : public ::testing::Test {
protected:
    MissionCardCacheTest() : _cache(_data.Path() / "cards", _scenes.Path()) {
        WriteScene("Alpha", R"({"objects": [{"name": "Sun"}]})");
    }
    ~MissionCardCacheTest() override { engine::TextureImages::Clear(); }

    // Writes the file the cache finds by scene name, `Alpha` becoming `Alpha.json`. An existing
    // file is truncated, which is how a test changes a scene under a living cache. The temporary
    // stream closes at the end of the statement, so the text is on disk when this returns.
    void WriteScene(const std::string& name, const std::string& text) {
        std::ofstream(_scenes.Path() / (name + ".json"), std::ios::binary) << text;
    }
    // A `width` x `height` picture of one colour.
    static std::vector<std::uint8_t> Flat(int width, int height, std::uint8_t red) {
        // Four bytes a pixel, all 255 at first, so the picture is opaque; 8 x 4 gives 128 bytes.
        // The cast stands first so that the whole product is worked out in std::size_t and not in
        // int.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 255);
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = red;
        }
        return rgba;
    }
    // Lists whatever lies in the folder, with any extension, so a leftover temporary file is
    // counted too. The order of a directory listing is unspecified; compare the number of names,
    // not their places.
    std::vector<std::filesystem::path> Files() const {
        std::vector<std::filesystem::path> files;
        // directory_iterator throws when the folder does not exist, so a folder not made yet
        // counts as no files.
        if (std::filesystem::exists(_cache.Folder())) {
            for (const auto& entry : std::filesystem::directory_iterator(_cache.Folder())) {
                files.push_back(entry.path().filename());
            }
        }
        return files;
    }

    // Members are built in the order they are declared, and the cache's constructor takes the
    // paths of both folders, so the folders must stay above it.
    engine::testing::TempDir _data;
    engine::testing::TempDir _scenes;
    MissionCardCache _cache;
};

TEST_F(MissionCardCacheTest, APictureIsAskedForOnceKeptAndShownFromTheFile) {
    EXPECT_TRUE(_cache.NeedsPicture("Alpha")) << "a scene with no picture yet needs one";
    EXPECT_EQ(_cache.Picture("Alpha"), "") << "until then its card keeps its own";
    ASSERT_TRUE(_cache.Store("Alpha", 8, 4, Flat(8, 4, 200)));
    EXPECT_FALSE(_cache.NeedsPicture("Alpha")) << "a kept picture is reused";
    ASSERT_EQ(Files().size(), 1u) << "one file, and nothing half-written beside it";

    // Another run of the game reads it from the data folder.
    const MissionCardCache later(_data.Path() / "cards", _scenes.Path());
    // `later` has stored nothing itself: its answers have to come from the folder it shares with
    // `_cache`.
    EXPECT_FALSE(later.NeedsPicture("Alpha"));
    const std::string name = later.Picture("Alpha");
    ASSERT_FALSE(name.empty());
    const engine::TextureImage* image = engine::TextureImages::Find(name);
    ASSERT_NE(image, nullptr) << "the picture is there for the card's sprite";
    EXPECT_EQ(image->width, 8);
    EXPECT_EQ(image->height, 4);
    // Byte 0 is the first pixel's red, the one channel Flat sets; 200 cannot be mistaken for the
    // 255 of the others.
    EXPECT_EQ(image->rgba[0], 200) << "the stored pixels come back";
    EXPECT_EQ(later.Picture("Alpha"), name) << "asking again gives the same picture";
}

TEST_F(MissionCardCacheTest, AChangedSceneAsksForANewPictureAndItsOldOneGoes) {
    ASSERT_TRUE(_cache.Store("Alpha", 8, 4, Flat(8, 4, 10)));
    const std::string before = _cache.Picture("Alpha");
    ASSERT_FALSE(before.empty());

    // The scene keeps its name and only its content changes, so a cache that went by name alone
    // would fail from here on.
    WriteScene("Alpha", R"({"objects": [{"name": "Sun"}, {"name": "Hill"}]})");
    EXPECT_TRUE(_cache.NeedsPicture("Alpha")) << "the battlefield changed";
    EXPECT_EQ(_cache.Picture("Alpha"), "") << "the old battlefield's picture is not shown for it";
    // Red is 90 here and was 10 before, so the last check can tell the new picture from the old
    // one.
    ASSERT_TRUE(_cache.Store("Alpha", 8, 4, Flat(8, 4, 90)));
    EXPECT_FALSE(_cache.NeedsPicture("Alpha"));
    EXPECT_EQ(Files().size(), 1u) << "the earlier picture is removed";
    const std::string after = _cache.Picture("Alpha");
    ASSERT_FALSE(after.empty());
    EXPECT_NE(after, before) << "a new name, so no texture of the old picture is reused";
    EXPECT_EQ(engine::TextureImages::Find(after)->rgba[0], 90);
}

TEST_F(MissionCardCacheTest, AMissingSceneNeedsNoPictureAndKeepsTheCardsOwn) {
    struct Case {
        const char* scene;
        const char* why;
    };
    // Only Alpha.json exists. The first two names have no scene file, and the other two hold a
    // path separator, so they are not plain scene names; all four must get the same three answers.
    for (const Case c :
         {Case{"Mission3", "a battlefield still being built"}, Case{"", "no scene at all"},
          Case{"../Alpha", "a name that leaves the folder"},
          Case{"Alpha/..", "a name with a folder in it"}}) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(_cache.NeedsPicture(c.scene)) << "nothing to photograph";
        EXPECT_FALSE(_cache.Store(c.scene, 8, 4, Flat(8, 4, 1))) << "nothing is kept for it";
        EXPECT_EQ(_cache.Picture(c.scene), "") << "its card keeps its picture";
    }
    EXPECT_TRUE(Files().empty());
    // A picture of the wrong size is refused rather than written as garbage.
    EXPECT_FALSE(_cache.Store("Alpha", 8, 4, Flat(4, 4, 1)));
    // Flat(4, 4) has 64 bytes where 8 x 4 needs 128. After the refusal Alpha must still count as
    // having no picture.
    EXPECT_TRUE(_cache.NeedsPicture("Alpha"));
}

TEST(MissionCardPhotographer, OnlyWhatABattlefieldShowsIsBuiltForItsPicture) {
    const nlohmann::json scene = nlohmann::json::parse(R"([
        {"name": "Sun", "components": [{"$type": "Light"}]},
        {"name": "Battlefield", "layer": 8,
         "components": [{"$type": "NavMeshSurface"}],
         "children": [{"name": "Ground", "components": [
             {"$type": "Terrain", "asset": "Terrain/T"}, {"$type": "TerrainCollider"}]}]},
        {"name": "Bunker", "transform": {"position": [1, 2, 3]}, "components": [
             {"$type": "MeshFilter"}, {"$type": "MeshRenderer"}, {"$type": "BoxCollider"}]},
        {"name": "Forest", "components": [{"$type": "TreeRenderer"}, {"$type": "TreeGrower"}]},
        {"name": "CardCamera", "transform": {"position": [0, 50, -90]}},
        {"name": "MissionSceneBehaviour", "components": [{"$type": "MissionSceneBehaviour"}]}
    ])");
    // The checks below go by index, so the result must keep the objects in the order of the input.
    const nlohmann::json shown = MissionCardPhotographer::ShownPart(scene);
    ASSERT_EQ(shown.size(), scene.size()) << "every object stays, markers included";
    // An object without a `components` key gives an empty list, so these checks accept both a list
    // that was emptied and one that was dropped.
    auto types = [](const nlohmann::json& object) {
        std::vector<std::string> names;
        for (const auto& component : object.value("components", nlohmann::json::array())) {
            names.push_back(component.value("$type", ""));
        }
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(types(shown[0]), Names{"Light"});
    EXPECT_EQ(types(shown[1]), Names{}) << "no navigation bake";
    EXPECT_EQ(shown[1]["layer"], 8);
    EXPECT_EQ(types(shown[1]["children"][0]), Names{"Terrain"}) << "no collider";
    EXPECT_EQ(shown[1]["children"][0]["components"][0]["asset"], "Terrain/T");
    // The outer parentheses keep the macro from taking the comma inside the braces as the start of
    // another argument.
    EXPECT_EQ(types(shown[2]), (Names{"MeshFilter", "MeshRenderer"}));
    EXPECT_EQ(shown[2]["transform"], scene[2]["transform"]);
    EXPECT_EQ(types(shown[3]), Names{"TreeRenderer"}) << "any renderer shows";
    EXPECT_EQ(shown[4]["name"], "CardCamera");
    EXPECT_EQ(types(shown[5]), Names{}) << "the mission does not start for a picture";
}

TEST(MissionCardPhotographer, EachSpawnPointShowsItsEnemyFacingAlongItsRoute) {
    const nlohmann::json scene = nlohmann::json::parse(R"([
        {"name": "Routes", "transform": {"position": [0, 1, 0]}, "children": [
            {"name": "TruckA", "children": [
                {"name": "W0", "transform": {"position": [60, 0, -40]}},
                {"name": "SpawnPoint", "transform": {"position": [-40, 0, -40]}, "components": [
                    {"$type": "EnemySpawnPoint", "EnemyId": "Truck",
                     "_waypoints": ["Routes/TruckA/W0"]}]}]},
            {"name": "Lost", "children": [
                {"name": "SpawnPoint", "components": [
                    {"$type": "EnemySpawnPoint", "EnemyId": "Hovercraft"}]}]}]}
    ])");
    // Stands in for the game's enemy templates: `Truck` has one and any other id gives null JSON,
    // as the Hovercraft of the `Lost` route does.
    const auto templates = [](std::string_view id) -> nlohmann::json {
        if (id != "Truck") {
            return nullptr;
        }
        return nlohmann::json::parse(R"({"name": "Truck",
            "components": [{"$type": "VehicleController"}, {"$type": "NavMeshAgent"}],
            "children": [
                {"name": "Body", "components": [{"$type": "LodGroup", "levels": ["Body/LOD0"]}],
                 "children": [{"name": "LOD0", "components": [{"$type": "Model"}]}]},
                {"name": "Wreck", "active": false,
                 "components": [{"$type": "VehicleDestroyed"}]}]})");
    };
    // The enemies come back through the third argument, apart from the returned scene, in which
    // the spawn point's own object stays.
    std::vector<nlohmann::json> enemies;
    const nlohmann::json shown = MissionCardPhotographer::ShownPart(scene, templates, &enemies);
    ASSERT_EQ(enemies.size(), 1u) << "the truck; an enemy kind with no template is left out";
    const nlohmann::json& truck = enemies[0];
    // Routes adds [0, 1, 0] to the spawn point's [-40, 0, -40]; TruckA has no transform and adds
    // nothing.
    EXPECT_EQ(truck["transform"]["position"], nlohmann::json::parse("[-40, 1, -40]"))
        << "at its spawn point, its parents' offsets added";
    // W0 lies at (60, 1, -40) and the truck at (-40, 1, -40), so the way to it is (100, 0, 0), a
    // yaw of 90 degrees. The angle is computed in floating point, hence the tolerance.
    EXPECT_NEAR(truck["transform"]["euler"][1].get<float>(), 90.0f, 1e-3f)
        << "turned towards its first waypoint (+x)";
    // The list must be there and empty: `truck` is const, and the const operator[] of
    // nlohmann::json requires the key to exist.
    EXPECT_TRUE(truck["components"].empty()) << "it does not drive or steer";
    // The path starts at the truck's own root, so it must not gain the names of the route's
    // objects in front.
    EXPECT_EQ(truck["children"][0]["components"][0]["levels"][0], "Body/LOD0")
        << "its references stay its own";
    EXPECT_EQ(truck["children"][1]["active"], false) << "its wreck stays hidden";
    // Index 1 is the spawn point, as W0 comes first under TruckA.
    EXPECT_TRUE(shown[0]["children"][0]["children"][1]["components"].empty())
        << "the spawn point itself spawns nothing";
}

}  // namespace
}  // namespace game
