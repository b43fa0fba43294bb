/*
 * Drives a Terrain and its TerrainCollider through real engine steps, with asset folders broken in
 * many different ways and then with a good one. A TerrainAssets folder receives a description and
 * a PNG, the engine options point at it, and the ground object names the description as
 * "Terrain/Land". Files are on disk before the engine is built. The outcome is then read from
 * several sides: the terrain's own data and heights, rays cast into the physics world, and, for
 * the broken assets, the console.
 */
#include "engine/scene/Terrain.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/runtime/Engine.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TestEngine.h"

namespace engine {
namespace {

// An Assets folder of its own, with a terrain description and whatever maps a case writes.
class TerrainAssets {
public:
    TerrainAssets() { std::filesystem::create_directories(Folder()); }
    std::filesystem::path Folder() const { return _assets.Path() / "Resources" / "Terrain"; }
    const std::filesystem::path& Assets() const { return _assets.Path(); }
    void Write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // an engine looks for it. A file of the same name is truncated, which lets a case replace
        // a finished PNG with plain text.
        std::ofstream(Folder() / name) << text;
    }
    void WritePng(const std::string& name, int size) const {
        // A single channel of one byte per pixel, so a row takes `size` bytes, and that is also
        // the stride passed to the writer.
        const std::vector<unsigned char> grey(static_cast<std::size_t>(size * size), 128);
        stbi_write_png((Folder() / name).c_str(), size, size, 1, grey.data(), size);
    }

private:
    testing::TempDir _assets;
};

std::string Description(const std::string& file, int samples) {
    // With 17 samples at a cell size of 1 the map is 16 units wide, so west -8 and north 8 centre
    // it on the origin.
    return R"({"near": {"file": ")" + file + R"(", "samples": )" + std::to_string(samples) +
           R"(, "cellSize": 1.0, "west": -8, "north": 8, "heightMin": -1, "heightStep": 0.001}})";
}

TEST(Terrain, AMissingOrBrokenAssetSaysSoInOneLineAndPlayGoesOn) {
    struct Case {
        const char* what;
        const char* description;  // null: no description file at all
        const char* png;          // written 17 x 17 when set
        const char* says;
    };
    const std::string good = Description("Ground.png", 17);
    const std::string tooLarge = Description("Ground.png", 33);
    const std::string outside = Description("../Ground.png", 17);
    std::string huge = Description("Ground.png", 17);
    // The edits rely on the first match: "17" first occurs as the sample count, and "-1" as
    // heightMin, because west is -8.
    huge.replace(huge.find("17"), 2, "1e30");
    std::string text = Description("Ground.png", 17);
    text.replace(text.find("17"), 2, "\"17\"");
    std::string far = Description("Ground.png", 17);
    far.replace(far.find("-1"), 2, "-1e300");
    const std::string near = Description("Ground.png", 17);
    // Cutting the last brace reopens the outer object, so "splat" becomes a sibling of "near".
    const std::string splat = near.substr(0, near.size() - 1) + R"(, "splat": {"file": [1]}})";
    // Copies the "near" object from behind the first colon up to, but without, the two closing
    // braces, so it is still open for another field.
    const std::string level = near.substr(near.find(':') + 1, near.size() - near.find(':') - 3);
    // As `level` is still open, "innerSquare" lands inside "far"; the two final braces close "far"
    // and the outer object.
    const std::string inner =
        near.substr(0, near.size() - 1) + R"(, "far": )" + level + R"(, "innerSquare": "x"}})";
    // The rows keep pointers into the strings above, which have to stay alive and unedited while
    // the table is in use.
    const Case cases[] = {
        {"no description", nullptr, nullptr, "missing"},
        {"no height map", good.c_str(), nullptr, "cannot be read"},
        {"a map of the wrong size", tooLarge.c_str(), "Ground.png", "17 x 17"},
        {"a map outside the folder", outside.c_str(), "Ground.png", "plain file name"},
        {"not JSON", "{ near: ", nullptr, ""},
        {"no near map", R"({"far": {}})", nullptr, "no 'near'"},
        {"a huge sample count", huge.c_str(), "Ground.png", "2 or more samples"},
        {"a sample count as text", text.c_str(), "Ground.png", "'samples' is not a number"},
        {"a file name that is a number", R"({"near": {"file": 5}})", nullptr, "plain file name"},
        {"a height beyond a float", far.c_str(), "Ground.png", "'heightMin' is out of range"},
        {"a splat name that is a list", splat.c_str(), "Ground.png", "splat map"},
        {"an inner square as text", inner.c_str(), "Ground.png", "'innerSquare' is not a number"},
        {"a map that is not a PNG", good.c_str(), "Ground.png!", "cannot be read"},
        {"a truncated PNG", good.c_str(), "Ground.png?", "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TerrainAssets assets;
        if (c.description != nullptr) {
            assets.Write("Land.json", c.description);
        }
        if (c.png != nullptr) {
            // A trailing '!' writes bytes that are no PNG, a '?' a PNG cut short.
            const std::string png = c.png;
            const std::string name = png.substr(0, png.find_first_of("!?"));
            assets.WritePng(name, 17);
            if (png.ends_with('!')) {
                assets.Write(name, "not a picture at all");
            } else if (png.ends_with('?')) {
                // Forty bytes hold the whole 8-byte signature and the 25-byte IHDR chunk and end
                // inside the next chunk, so the file still begins like a real PNG.
                std::filesystem::resize_file(assets.Folder() / name, 40);
            }
        }
        testing::TempDir data;
        EngineOptions options = testing::TestEngineOptions(data.Path());
        options.assetsDir = assets.Assets();
        Engine engine(options);
        testing::ConsoleCapture console;
        GameObject& ground = GameObject::Create("Ground");
        // A height other than zero lets the fallback of HeightAt be told from a plain 0.
        ground.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
        auto& terrain = ground.AddComponent<Terrain>();
        terrain.asset = "Terrain/Land";
        ground.AddComponent<TerrainCollider>();
        // Several steps, so that an error repeated on every step would break the count of one
        // below.
        for (int i = 0; i < 5; ++i) {
            engine.Step(1.0f / 60.0f);
        }
        EXPECT_EQ(terrain.Data(), nullptr);
        EXPECT_EQ(console.Count(LogKind::Error), 1) << "one error line";
        EXPECT_EQ(console.Count(LogKind::Warning), 0) << "and nothing else about it";
        EXPECT_TRUE(console.Contains(c.says)) << "it says why";
        EXPECT_FLOAT_EQ(terrain.HeightAt(3.0f, 4.0f), 2.0f) << "no ground: the object's own height";
        RaycastHit hit;
        // The ray runs from y = 50 down to -50 through the object's position, so a flat collider
        // left at height 2 would be hit.
        EXPECT_FALSE(Physics::Raycast({0, 50, 0}, {0, -1, 0}, 100.0f, Physics::kAllLayers, hit))
            << "nothing to collide with";
    }
}

TEST(Terrain, AWellFormedAssetGivesItsHeightsToTheCollider) {
    TerrainAssets assets;
    assets.Write("Land.json", Description("Ground.png", 17));
    assets.WritePng("Ground.png", 17);  // 8-bit grey 128 reads as 16-bit 128 * 257
    testing::TempDir data;
    EngineOptions options = testing::TestEngineOptions(data.Path());
    options.assetsDir = assets.Assets();
    Engine engine(options);
    GameObject& ground = GameObject::Create("Ground");
    auto& terrain = ground.AddComponent<Terrain>();
    terrain.asset = "Terrain/Land";
    ground.AddComponent<TerrainCollider>();
    engine.Step(1.0f / 60.0f);
    // 128 * 257 = 32896 steps of 0.001 above -1 give 31.896, which is below the rays' start at 50.
    const float level = -1.0f + 128.0f * 257.0f * 0.001f;
    ASSERT_NE(terrain.Data(), nullptr);
    EXPECT_NEAR(terrain.HeightAt(0.0f, 0.0f), level, 1e-4f);
    RaycastHit hit;
    // The map's corner is at x = 8, z = -8, so this ray falls one unit inside both edges, while
    // the one at x = 9 falls one unit outside.
    ASSERT_TRUE(Physics::Raycast({7, 50, -7}, {0, -1, 0}, 100.0f, Physics::kAllLayers, hit))
        << "the field reaches the map's corner";
    EXPECT_NEAR(hit.point.y, level, 0.01f);
    EXPECT_FALSE(Physics::Raycast({9, 50, 0}, {0, -1, 0}, 100.0f, Physics::kAllLayers, hit))
        << "and no farther than the map";
}

}  // namespace
}  // namespace engine
