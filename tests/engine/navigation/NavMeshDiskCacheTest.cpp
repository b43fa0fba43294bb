/*
 * Runs a headless engine several times over one data folder to check that a baked navigation mesh
 * is kept on disk, read back by the next run, replaced when its input changes and baked again when
 * its file is damaged. Each run goes through PlayRun, which builds a field, asks for the mesh and
 * condenses counters, warnings and a probe route into an Outcome, so that two runs can be compared
 * after their engines are gone. Runs share nothing but the files in the data folder. The damage
 * tests edit those files as raw bytes between runs, and the last test drives an agent on a mesh
 * that could not be saved.
 */
#include "engine/navigation/NavMeshDiskCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavigationModule.h"
#include "tests/engine/navigation/NavigationTestScene.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TestEngine.h"

namespace engine {
namespace {

using testing::NavigationTestScene;

using Bytes = std::vector<char>;

// What a run saw of its mesh: how it came, its size and the route across the field.
struct Outcome {
    // Both counts belong to a single engine and start again with each run: a baked mesh gives 1
    // and 0, one read from disk gives 0 and 1.
    int bakes = 0;
    int diskLoads = 0;
    int polygons = 0;
    // Detour packs a salt, a tile index and a polygon index into each reference, so equal
    // corridors also show that the tiles came back in the same slots.
    std::vector<dtPolyRef> corridor;
    std::vector<float> route;  // x, y, z per corner
    int warnings = 0;
    std::string warningText;
    bool bakeLine = false;
};

// The field: 40 m of ground with a wall across it, so the route bends round the wall's end.
void BuildField(float groundSize, float wallLength) {
    // A wall 16 long centred on z = -4 spans z from -12 to 4. The probe route runs along z = -6,
    // so the straight line is blocked and the nearer way round is the end at z = -12.
    NavigationTestScene::Ground(groundSize);
    GameObject& wall = NavigationTestScene::Shape("Wall", PrimitiveType::Box, {0.0f, 1.0f, -4.0f},
                                                  {2.0f, 2.0f, wallLength});
    NavigationTestScene::MarkSurface(wall, false);
}

// Returns void because gtest's ASSERT macros need it. A failed one leaves only this function, so
// the caller carries on with an empty corridor and route.
void Route(NavMeshData& mesh, Outcome& outcome) {
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    ASSERT_TRUE(dtStatusSucceed(query->init(&mesh.Detour(), 2048)));
    glm::vec3 start, end;
    dtPolyRef from = 0, to = 0;
    ASSERT_TRUE(mesh.FindClosest({-8.0f, 0.0f, -6.0f}, 5.0f, start, from));
    ASSERT_TRUE(mesh.FindClosest({8.0f, 0.0f, -6.0f}, 5.0f, end, to));
    dtPolyRef corridor[256];
    int corridorCount = 0;
    // The corridor is the chain of polygons from start to end. findStraightPath then pulls it
    // tight into corners of three floats each, which is why its buffer is 3 * 64 long for at most
    // 64 corners.
    ASSERT_TRUE(dtStatusSucceed(query->findPath(from, to, &start.x, &end.x, &mesh.Filter(),
                                                corridor, &corridorCount, 256)));
    float corners[3 * 64];
    int cornerCount = 0;
    ASSERT_TRUE(dtStatusSucceed(query->findStraightPath(
        &start.x, &end.x, corridor, corridorCount, corners, nullptr, nullptr, &cornerCount, 64)));
    dtFreeNavMeshQuery(query);
    outcome.corridor.assign(corridor, corridor + corridorCount);
    outcome.route.assign(corners, corners + 3 * cornerCount);
}

// One run of the game on `data`: builds the field, bakes or loads its mesh, and reports.
Outcome PlayRun(
    const std::filesystem::path& data,
    const std::function<void()>& build = [] { BuildField(40.0f, 16.0f); }) {
    Outcome outcome;
    // Declared before the engine so that it also catches lines logged during startup, and is
    // destroyed after it.
    testing::ConsoleCapture console;
    Engine engine(testing::TestEngineOptions(data));
    build();
    auto& navigation = *engine.Module<NavigationModule>();
    navigation.BakeActiveScene();
    outcome.bakes = navigation.BakeCount();
    outcome.diskLoads = navigation.DiskLoadCount();
    for (const auto& line : console.Lines()) {
        if (line.kind == LogKind::Warning) {
            ++outcome.warnings;
            outcome.warningText += line.text + "\n";
        }
        // Once set it stays set, so later lines cannot clear it.
        outcome.bakeLine = outcome.bakeLine || line.text.starts_with("Navigation: baked");
    }
    // Without a mesh the polygon count stays 0, which ExpectSameMesh rejects on the fresh side and
    // reports as a mismatch on the other.
    if (NavMeshData* mesh = navigation.Mesh()) {
        outcome.polygons = mesh->PolygonCount();
        Route(*mesh, outcome);
    }
    return outcome;
}

// Lists whatever lies in the folder, temporary files included, in no particular order; a folder
// that does not exist gives an empty list. Taking the first entry is therefore only meaningful
// when there is a single file.
std::vector<std::filesystem::path> CacheFiles(const std::filesystem::path& data) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(data / "navmesh")) {
        for (const auto& entry : std::filesystem::directory_iterator(data / "navmesh")) {
            files.push_back(entry.path());
        }
    }
    return files;
}

Bytes ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::filesystem::path& file, const Bytes& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a following run opens the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The file's own checksum (the last eight bytes) made to fit its changed contents again.
void Reseal(Bytes& bytes) {
    // This is 64-bit FNV-1a over all but the last eight bytes. The cast to unsigned char matters:
    // a negative char would be sign-extended and disturb the upper bits of the sum. The buffer
    // must hold at least eight bytes for the copy at the end.
    std::uint64_t sum = 14695981039346656037ull;
    for (std::size_t i = 0; i + 8 < bytes.size(); ++i) {
        sum = (sum ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
    }
    std::memcpy(bytes.data() + bytes.size() - 8, &sum, 8);
}

void ExpectSameMesh(const Outcome& fresh, const Outcome& other) {
    // Guards against two runs without a mesh passing as equal.
    EXPECT_GT(fresh.polygons, 0);
    EXPECT_EQ(other.polygons, fresh.polygons);
    EXPECT_EQ(other.corridor, fresh.corridor) << "the route crosses the same polygons";
    EXPECT_EQ(other.route, fresh.route) << "the route turns at the same corners";
}

TEST(NavMeshDiskCache, ASecondRunReadsTheMeshBakedByTheFirst) {
    testing::TempDir data;
    const Outcome first = PlayRun(data.Path());
    EXPECT_EQ(first.bakes, 1);
    EXPECT_TRUE(first.bakeLine);
    ASSERT_EQ(CacheFiles(data.Path()).size(), 1u);
    // A straight route has two corners, or 6 floats; 9 floats mean at least one corner in between.
    EXPECT_GE(first.route.size(), 9u) << "the route bends round the wall";

    const Outcome second = PlayRun(data.Path());
    EXPECT_EQ(second.bakes, 0) << "an unchanged scene is not baked again";
    EXPECT_EQ(second.diskLoads, 1);
    EXPECT_FALSE(second.bakeLine);
    EXPECT_EQ(second.warnings, 0) << second.warningText;
    ExpectSameMesh(first, second);
    EXPECT_EQ(CacheFiles(data.Path()).size(), 1u);
}

TEST(NavMeshDiskCache, ChangedGeometryOrSettingsBakeAnewAndReplaceTheSceneFile) {
    testing::TempDir data;
    PlayRun(data.Path());
    const std::filesystem::path old = CacheFiles(data.Path()).at(0);
    // What a run killed while writing left behind an hour ago, and another game's write now.
    const std::filesystem::path killed = old.string() + ".tmp4242";
    const std::filesystem::path writing = old.string() + ".tmp4343";
    WriteAll(killed, Bytes(100, 'x'));
    WriteAll(writing, Bytes(100, 'x'));
    // Only the age tells the two leftovers apart: this one is an hour old and should be swept
    // away, while the other, just written, should survive.
    std::filesystem::last_write_time(
        killed, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));

    const Outcome longerWall = PlayRun(data.Path(), [] { BuildField(40.0f, 20.0f); });
    EXPECT_EQ(longerWall.bakes, 1) << "changed geometry bakes anew";
    EXPECT_EQ(longerWall.diskLoads, 0);
    auto files = CacheFiles(data.Path());
    // Takes the fresh temporary file out of the list only; it stays on disk for the check further
    // down.
    std::erase(files, writing);
    ASSERT_EQ(files.size(), 1u) << "one file per scene; the old key and the half file are gone";
    EXPECT_NE(files[0], old);
    EXPECT_TRUE(std::filesystem::exists(writing)) << "a write under way is left alone";

    testing::TempDir assets;
    // Works on a copy of the assets so that the added settings file does not reach the other
    // tests.
    std::filesystem::copy(std::filesystem::path(SORTIE_TEST_DATA) / "assets", assets.Path(),
                          std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(assets / "Resources" / "Navigation");
    std::ofstream(assets / "Resources" / "Navigation" / "NavMeshBuildSettings.json")
        << R"({ "$type": "NavMeshBuildSettings", "agentRadius": 1.0 })";
    EngineOptions options = testing::TestEngineOptions(data.Path());
    options.assetsDir = assets.Path();
    Engine engine(options);
    // The same wall as in the run before, on the same data folder, so a mesh for this geometry is
    // already cached. Only the agent radius differs, and a bake here shows that the settings count
    // as input too.
    BuildField(40.0f, 20.0f);
    auto& navigation = *engine.Module<NavigationModule>();
    ASSERT_TRUE(navigation.BakeActiveScene());
    EXPECT_EQ(navigation.Settings().agentRadius, 1.0f);
    EXPECT_EQ(navigation.BakeCount(), 1) << "changed bake settings bake anew";
    EXPECT_EQ(navigation.DiskLoadCount(), 0);
}

TEST(NavMeshDiskCache, ABadFileIsReportedOnceAndTheMeshIsBakedAgain) {
    struct Case {
        const char* name;
        std::function<void(Bytes&)> spoil;
        // A piece of text the warning must contain. The header cases are not resealed yet expect
        // their own reason rather than "checksum", so the loader has to judge the header fields
        // before the checksum.
        const char* reason;
    };
    // Offsets: magic 0-7, format 8-11, mesh version 12-15, key 16-23, parameters, tile count at
    // 52, the first tile's reference at 56, size at 64 and its data (header first) from 68.
    const std::vector<Case> cases = {
        {"empty", [](Bytes& b) { b.clear(); }, "too short"},
        {"cut in half", [](Bytes& b) { b.resize(b.size() / 2); }, "checksum"},
        {"one byte short", [](Bytes& b) { b.pop_back(); }, "checksum"},
        {"a byte flipped in a tile", [](Bytes& b) { b[b.size() / 2] ^= 0x40; }, "checksum"},
        {"another kind of file", [](Bytes& b) { b[0] = 'X'; }, "not a navigation mesh"},
        {"an older format", [](Bytes& b) { b[8] = 0; }, "of format 0"},
        {"another mesh version", [](Bytes& b) { b[12] = 6; }, "mesh version 6"},
        {"another input's mesh", [](Bytes& b) { b[16] ^= 1; }, "for other input"},
        {"bytes past the end",
         [](Bytes& b) {
             // Inserted ahead of the eight checksum bytes, then resealed, so that the checksum
             // passes and the leftover bytes themselves are what gets reported.
             b.insert(b.end() - 8, 16, '\0');
             Reseal(b);
         },
         "trailing bytes"},
        {"tile counts that disagree with its size",
         [](Bytes& b) {
             // The header is copied out and back instead of being edited through a cast pointer.
             // The raised polygon count then calls for more data than the tile's stored size,
             // which a valid checksum does not reveal.
             dtMeshHeader header;
             std::memcpy(&header, b.data() + 68, sizeof(header));
             header.polyCount += 1000;
             std::memcpy(b.data() + 68, &header, sizeof(header));
             Reseal(b);
         },
         "tile data"},
        {"a tile larger than the file",
         [](Bytes& b) {
             // Claims 1 GiB for the first tile, far beyond the end of the file, so the size has to
             // be checked before it is used for reading.
             const std::uint32_t size = 1u << 30;
             std::memcpy(b.data() + 64, &size, sizeof(size));
             Reseal(b);
         },
         "tile list"},
    };
    testing::TempDir good;
    const Outcome fresh = PlayRun(good.Path());
    const std::filesystem::path goodFile = CacheFiles(good.Path()).at(0);
    const Bytes intact = ReadAll(goodFile);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempDir data;
        std::filesystem::create_directories(data / "navmesh");
        // The damaged copy keeps the good file's name, because the same field leads the run to
        // look for that name.
        const std::filesystem::path file = data / "navmesh" / goodFile.filename();
        Bytes spoilt = intact;
        c.spoil(spoilt);
        WriteAll(file, spoilt);

        const Outcome run = PlayRun(data.Path());
        EXPECT_EQ(run.warnings, 1) << run.warningText;
        EXPECT_NE(run.warningText.find(file.string()), std::string::npos)
            << "the warning names the file: " << run.warningText;
        EXPECT_NE(run.warningText.find(c.reason), std::string::npos)
            << "the warning says " << c.reason << ": " << run.warningText;
        EXPECT_EQ(run.bakes, 1);
        ExpectSameMesh(fresh, run);
        // Byte equality holds only while baking is deterministic and the file stores nothing that
        // varies between runs, such as a time.
        EXPECT_EQ(ReadAll(file), intact) << "the bad file was replaced by the new bake";
    }
}

TEST(NavMeshDiskCache, ADataFolderThatCannotHoldMeshesStillBakesAndWarnsOnce) {
    testing::TempDir data;
    // A plain file where the mesh folder belongs: nothing can be written there, even by root.
    std::ofstream(data / "navmesh") << "in the way";
    testing::ConsoleCapture console;
    Engine engine(testing::TestEngineOptions(data.Path()));
    auto& navigation = *engine.Module<NavigationModule>();
    BuildField(40.0f, 16.0f);
    ASSERT_TRUE(navigation.BakeActiveScene());
    // Covers x from 50 to 70, apart from the ground that ends at x = 20. It changes the input, so
    // the second bake makes another attempt to save, without touching the agent's route.
    GameObject& more = NavigationTestScene::Shape("More", PrimitiveType::Plane, {60.0f, 0.0f, 0.0f},
                                                  {20.0f, 1.0f, 20.0f});
    NavigationTestScene::MarkSurface(more, true);
    ASSERT_TRUE(navigation.BakeActiveScene());
    EXPECT_EQ(navigation.BakeCount(), 2);
    EXPECT_EQ(console.Count(LogKind::Warning), 1) << "the folder is reported once, not per bake";
    EXPECT_TRUE(console.Contains((data / "navmesh").string()));

    NavMeshAgent& truck = NavigationTestScene::Agent({-8.0f, 0.5f, -6.0f});
    engine.Step(NavigationTestScene::kFrame);
    ASSERT_TRUE(truck.SetDestination({8.0f, 0.0f, -6.0f}));
    // Gives up after 1200 frames, 20 seconds of game time. Losing the path ends the loop as well
    // as arriving does, so the position is checked afterwards, in x and z only.
    for (int i = 0; i < 60 * 20 && (truck.PathPending() || truck.HasPath()); ++i) {
        engine.Step(NavigationTestScene::kFrame);
    }
    const glm::vec3 at = truck.GetTransform().GetPosition();
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(8.0f, -6.0f)), 1.5f)
        << "the agent drives round the wall on the mesh baked in memory";
}

}  // namespace
}  // namespace engine
