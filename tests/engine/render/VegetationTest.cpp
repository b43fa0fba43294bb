// Vegetation on a real Terrain asset of its own: a flat 32 m square whose splat map paints the
// west half grass and the east half rock, and the bush models copied from the game's assets.

#include "engine/render/Vegetation.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Terrain.h"
#include "tests/support/TestEngine.h"

namespace engine {
namespace {

// Builds a small asset folder on disk and grows vegetation from it through a full engine, both
// placed on the spot and placed ahead. The constructor writes the terrain description, its height
// and splat images and copies of the bush models; a test then passes the folder to the engine
// options before creating the engine. Each test declares the assets ahead of the engine, so the
// folder object outlives the engine reading from it. Prepare yields the copies to draw for a
// density, and needs the scene stepped once beforehand.
class VegetationAssets {
public:
    VegetationAssets() {
        const auto terrain = _assets.Path() / "Resources" / "Terrain";
        const auto props = _assets.Path() / "Resources" / "Models" / "Props";
        // The folders must exist first, since neither copying a file nor opening a stream creates
        // them.
        std::filesystem::create_directories(terrain);
        std::filesystem::create_directories(props);
        for (const char* model : {"Bush.glb", "Bush_Far.glb"}) {
            std::filesystem::copy_file(
                std::filesystem::path(SORTIE_REAL_ASSETS) / "Resources/Models/Props" / model,
                props / model);
        }
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(terrain / "Land.json")
            << R"({"near": {"file": "Ground.png", "samples": 33, "cellSize": 1.0, "west": -16,
                   "north": 16, "heightMin": -1, "heightStep": 0.001},
                   "splat": {"file": "Land_splat.png"}})";
        // 33 samples one metre apart span 32 m, from -16 to 16. The uniform value makes the ground
        // flat.
        const std::vector<unsigned char> grey(33 * 33, 128);
        stbi_write_png((terrain / "Ground.png").c_str(), 33, 33, 1, grey.data(), 33);
        // Channels road, dirt, rock, grass: grass west of x = 0, rock east of it.
        std::vector<unsigned char> splat(32 * 32 * 4, 0);
        for (int j = 0; j < 32; ++j) {
            for (int i = 0; i < 32; ++i) {
                // Four bytes per texel, with one channel set to full. In the first row, i = 15
                // sets byte 15 * 4 + 3 = 63 (grass) and i = 16 sets byte 16 * 4 + 2 = 66 (rock).
                splat[static_cast<std::size_t>((j * 32 + i) * 4 + (i < 16 ? 3 : 2))] = 255;
            }
        }
        stbi_write_png((terrain / "Land_splat.png").c_str(), 32, 32, 4, splat.data(), 32 * 4);
    }
    const std::filesystem::path& Path() const { return _assets.Path(); }

private:
    testing::TempDir _assets;
};

TEST(Vegetation, GrowsOnItsLayerOfTheTerrainsSplatMapAndThinsWithTheDensitySetting) {
    VegetationAssets assets;
    testing::TempDir data;
    EngineOptions options = testing::TestEngineOptions(data.Path());
    options.assetsDir = assets.Path();
    Engine engine(options);
    GameObject& ground = GameObject::Create("Ground");
    ground.AddComponent<Terrain>().asset = "Terrain/Land";
    auto& vegetation = ground.AddComponent<Vegetation>();
    VegetationRule bushes;
    bushes.model = "Models/Props/Bush";
    bushes.farModel = "Models/Props/Bush_Far";
    bushes.farDistance = 10.0f;
    // Layer numbers count the splat map's channels from zero, so 3 is grass.
    bushes.layer = 3;
    bushes.density = 20.0f;
    bushes.spacing = 1.0f;
    vegetation.rules = {bushes};
    // Two metres to either side of x = -8, which cuts a 4 m strip out of the grass half.
    vegetation.keepOut = {{{-8.0f, -16.0f}, {-8.0f, 16.0f}, 2.0f}};  // a road running north
    engine.Step(1.0f / 60.0f);

    const auto kinds = vegetation.Prepare(1.0f);
    ASSERT_EQ(kinds.size(), 1u);
    const Vegetation::Kind& kind = kinds[0];
    EXPECT_FALSE(kind.parts.empty()) << "the bush model's parts should be there to draw";
    EXPECT_FALSE(kind.farParts.empty()) << "and the plainer bush's for the far cells";
    ASSERT_GT(kind.instances.size(), 50u);
    // The 8-bit grey 128 widens to 16 bits as 128 * 257 = 32896. Times the height step that is
    // 32.896, and from the minimum of -1 the ground lies at 31.896 m.
    const float level = -1.0f + 128.0f * 257.0f * 0.001f;
    for (const VegetationInstance& v : kind.instances) {
        EXPECT_LT(v.position.x, 0.0f) << "a bush grew on the rock half";
        EXPECT_GE(std::abs(v.position.x + 8.0f), 2.0f) << "a bush grew on the road";
        EXPECT_NEAR(v.position.y, level, 1e-3f) << "a bush floats or sinks";
    }
    // The cells must account for every copy, or some would never be drawn.
    int inCells = 0;
    for (const VegetationCell& cell : kind.cells) {
        inCells += cell.count;
    }
    EXPECT_EQ(inCells, static_cast<int>(kind.instances.size()));

    const std::uint64_t placed = vegetation.Version();
    // Taken before the later Prepare calls, so the thinned count is compared with the one at full
    // density.
    const std::size_t full = kind.instances.size();
    vegetation.Prepare(1.0f);
    EXPECT_EQ(vegetation.Version(), placed) << "the same density should not place again";
    vegetation.Prepare(0.25f);
    EXPECT_GT(vegetation.Version(), placed) << "a new density should place again";
    EXPECT_LT(vegetation.InstanceCount(), static_cast<int>(full) / 2);
    EXPECT_GT(vegetation.InstanceCount(), 0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Placed on another thread from the scene's loading, the copies show on a fixed frame after it,
// the same ones a placement on the spot gives.
TEST(Vegetation, PlacedAheadShowsOnAFixedFrameWhatPlacingOnTheSpotGives) {
    VegetationAssets assets;
    testing::TempDir data;
    EngineOptions options = testing::TestEngineOptions(data.Path());
    options.assetsDir = assets.Path();
    Engine engine(options);
    // Gives both objects the same terrain and rule, so any difference in the copies can come only
    // from how they were placed.
    const auto grow = [](const char* name) -> Vegetation& {
        GameObject& ground = GameObject::Create(name);
        ground.AddComponent<Terrain>().asset = "Terrain/Land";
        auto& vegetation = ground.AddComponent<Vegetation>();
        VegetationRule bushes;
        bushes.model = "Models/Props/Bush";
        bushes.layer = 3;
        bushes.density = 20.0f;
        bushes.spacing = 1.0f;
        vegetation.rules = {bushes};
        return vegetation;
    };
    Vegetation& ahead = grow("Ahead");
    Vegetation& onTheSpot = grow("OnTheSpot");
    engine.Step(1.0f / 60.0f);
    ahead.PlaceAhead(1.0f);
    // Prepare is asked on every frame of the wait and must stay empty even if the other thread has
    // finished early. The copies therefore appear on the same frame however fast the machine is.
    for (std::int64_t frame = 0; frame < Vegetation::kFramesAhead; ++frame) {
        EXPECT_TRUE(ahead.Prepare(1.0f).empty()) << "frame " << frame << " shows nothing yet";
        engine.Step(1.0f / 60.0f);
    }
    const auto shown = ahead.Prepare(1.0f);
    const auto expected = onTheSpot.Prepare(1.0f);
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(expected.size(), 1u);
    ASSERT_GT(expected[0].instances.size(), 50u);
    ASSERT_EQ(shown[0].instances.size(), expected[0].instances.size());
    // Compared by index and exactly, so the order of the copies has to agree as well as their
    // positions.
    for (std::size_t i = 0; i < shown[0].instances.size(); ++i) {
        EXPECT_EQ(shown[0].instances[i].position, expected[0].instances[i].position);
    }
    EXPECT_FALSE(shown[0].parts.empty()) << "the model is loaded once the copies show";
}

}  // namespace
}  // namespace engine
