/*
 * Bakes triangle geometry into a tiled Detour navigation mesh. Bake checks the input and settings,
 * lays a grid of square tiles over the bounds, marks which triangles can be walked on, sorts them
 * into the tiles they may touch, and runs Recast's voxel steps tile by tile. Tiles that yield data
 * go into one dtNavMesh, which Adopt wraps together with the surface heights. An empty or failed
 * tile is skipped and does not end the bake.
 */
#include "engine/navigation/NavMeshBaker.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/core/Console.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshInput.h"
#include "engine/navigation/WalkableSlope.h"

namespace engine {

namespace {

constexpr int kMaxVertsPerPolygon = 6;
constexpr float kMaxEdgeLength = 12.0f;  // metres
// In cells, not metres: how far a simplified outline may stray from the raw one.
constexpr float kMaxSimplificationError = 1.3f;
// Both region limits are areas in cells, so their real size follows the cell size: with 0.2 m
// cells, 64 cells are 2.56 m² and 400 cells are 16 m². Isolated regions below the first are
// dropped; those below the second are merged into a neighbour where possible.
constexpr int kMinRegionCells = 8 * 8;
constexpr int kMergeRegionCells = 20 * 20;
constexpr int kMaxTileBits = 14;  // of the 22 bits a polygon reference spends on tile and polygon

// Recast's own reports of trouble go to the console; its progress notes do not.
class BakeContext final : public rcContext {
public:
    // The base constructor turns on logging and timers together; the timers are not needed here.
    BakeContext() : rcContext(true) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR || category == RC_LOG_WARNING) {
            Console::Warning(
                fmt::format("Navigation bake: {}",
                            std::string_view(message, static_cast<std::size_t>(length))));
        }
    }
};

// Recast and Detour allocate these objects themselves, so each unique_ptr needs the matching free
// function instead of delete. With them, the early returns in BuildTile need no clean-up of their
// own.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
struct NavMeshDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};

// The layout shared by all tiles. The origin is the low corner of the bounds without any border,
// and BuildTile copies config and adds its own bounds.
struct Grid {
    rcConfig config{};  // per tile; bmin/bmax set for each
    float origin[3] = {};
    float top = 0.0f;
    float bottom = 0.0f;
    float tileWorld = 0.0f;
    int tilesX = 0;
    int tilesZ = 0;
};

// The smallest power of two not below v: 5 gives 8, 8 stays 8, and 0 gives 1.
unsigned int NextPowerOfTwo(unsigned int v) {
    unsigned int p = 1;
    while (p < v) {
        p <<= 1;
    }
    return p;
}

// Rounds up: 8 gives 3, 9 gives 4, and 0 or 1 gives 0.
int Log2(unsigned int v) {
    int bits = 0;
    while ((1u << bits) < v) {
        ++bits;
    }
    return bits;
}

// Turns the settings from metres into whole voxels, then counts the tiles. It divides by both cell
// sizes, so the settings must have passed SettingsUsable.
Grid MakeGrid(const NavMeshInput& input, const NavMeshBuildSettings& s) {
    Grid grid;
    rcConfig& c = grid.config;
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the mesh does not promise more room or
    // reach than the agent has. With 0.2 m voxels, a height of 1.9 m becomes 10, a climb of 0.5 m
    // becomes 2, and a radius of 0.5 m becomes 3.
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(kMaxEdgeLength / c.cs);
    c.maxSimplificationError = kMaxSimplificationError;
    c.minRegionArea = kMinRegionCells;
    c.mergeRegionArea = kMergeRegionCells;
    c.maxVertsPerPoly = kMaxVertsPerPolygon;
    // The lower limit also keeps a zero or negative setting out of the divisions by tileSize
    // below.
    c.tileSize = std::max(s.tileCells, 8);
    // Each tile is voxelized with a margin, so that erosion and regions near its edge take the
    // neighbouring geometry into account and adjoining tiles fit together. A radius of 3 cells
    // gives a border of 6, and a 64-cell tile then becomes 76 cells wide.
    c.borderSize = c.walkableRadius + 3;
    c.width = c.tileSize + 2 * c.borderSize;
    c.height = c.tileSize + 2 * c.borderSize;
    c.detailSampleDist = c.cs * 6.0f;
    c.detailSampleMaxError = c.ch;

    const glm::vec3 low = input.BoundsMin();
    const glm::vec3 high = input.BoundsMax();
    grid.origin[0] = low.x;
    grid.origin[1] = low.y;
    grid.origin[2] = low.z;
    // Recast rounds a span's top up to the next voxel; half a voxel down centres that error, so
    // the mesh lies within half a cell height of the real surface instead of up to a cell above.
    grid.bottom = low.y - 0.5f * c.ch;
    // Headroom above the highest triangle, so spans on top still get their clearance.
    grid.top = high.y + s.agentHeight;
    grid.tileWorld = static_cast<float>(c.tileSize) * c.cs;
    int cellsX = 0;
    int cellsZ = 0;
    const float bmin[3] = {low.x, low.y, low.z};
    const float bmax[3] = {high.x, high.y, high.z};
    rcCalcGridSize(bmin, bmax, c.cs, &cellsX, &cellsZ);
    // Rounded up so that the last, partly filled tile is kept: 130 cells in tiles of 64 give 3.
    // Bounds with no extent still get one tile.
    grid.tilesX = std::max(1, (cellsX + c.tileSize - 1) / c.tileSize);
    grid.tilesZ = std::max(1, (cellsZ + c.tileSize - 1) / c.tileSize);
    return grid;
}

// Gives one area per triangle, in input order. Obstacles and slopes that are too steep keep
// RC_NULL_AREA; they are still rasterized later, as solid surfaces that cannot be walked on.
std::vector<unsigned char> MarkAreas(const NavMeshInput& input, float maxSlopeDegrees) {
    const float minUp = MinUpFor(maxSlopeDegrees);
    const std::vector<float>& v = input.Vertices();
    const std::vector<int>& t = input.Triangles();
    const auto vertex = [&v, &t](std::size_t triangle, std::size_t corner) {
        const auto i = static_cast<std::size_t>(t[triangle * 3 + corner]) * 3;
        return glm::vec3(v[i], v[i + 1], v[i + 2]);
    };
    std::vector<unsigned char> areas(input.TriangleCount(), RC_NULL_AREA);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (input.Walkable()[i] != 0 &&
            WalkableSlope(vertex(i, 0), vertex(i, 1), vertex(i, 2), minUp)) {
            areas[i] = RC_WALKABLE_AREA;
        }
    }
    return areas;
}

// The triangles each tile (with its border) overlaps on x/z.
std::vector<std::vector<int>> BucketTriangles(const NavMeshInput& input, const Grid& grid) {
    // Tiles are stored row by row along x, so tile (x, z) is at z * tilesX + x; Bake indexes the
    // buckets in the same way.
    std::vector<std::vector<int>> buckets(static_cast<std::size_t>(grid.tilesX * grid.tilesZ));
    const float border = static_cast<float>(grid.config.borderSize) * grid.config.cs;
    const std::vector<float>& v = input.Vertices();
    const std::vector<int>& t = input.Triangles();
    for (std::size_t i = 0; i < input.TriangleCount(); ++i) {
        float minX = v[static_cast<std::size_t>(t[i * 3]) * 3];
        float maxX = minX;
        float minZ = v[static_cast<std::size_t>(t[i * 3]) * 3 + 2];
        float maxZ = minZ;
        for (int k = 1; k < 3; ++k) {
            const std::size_t vi =
                static_cast<std::size_t>(t[i * 3 + static_cast<std::size_t>(k)]) * 3;
            minX = std::min(minX, v[vi]);
            maxX = std::max(maxX, v[vi]);
            minZ = std::min(minZ, v[vi + 2]);
            maxZ = std::max(maxZ, v[vi + 2]);
        }
        const auto tile = [&grid](float world, float origin, int count) {
            const int index = static_cast<int>(std::floor((world - origin) / grid.tileWorld));
            // The added border can reach outside the grid, and a point on the far edge gives an
            // index equal to count; both are pulled back to the nearest tile.
            return std::clamp(index, 0, count - 1);
        };
        // Widened by the border, because a tile also voxelizes what lies just outside it. With an
        // origin of 0, tiles of 12.8 m and a border of 1.2 m, a triangle from x = 12 to 12.5 goes
        // into tiles 0 and 1.
        const int x0 = tile(minX - border, grid.origin[0], grid.tilesX);
        const int x1 = tile(maxX + border, grid.origin[0], grid.tilesX);
        const int z0 = tile(minZ - border, grid.origin[2], grid.tilesZ);
        const int z1 = tile(maxZ + border, grid.origin[2], grid.tilesZ);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                buckets[static_cast<std::size_t>(z * grid.tilesX + x)].push_back(
                    static_cast<int>(i));
            }
        }
    }
    return buckets;
}

// One tile's Detour data, or null when the tile holds no walkable polygon (or failed).
unsigned char* BuildTile(BakeContext& ctx, const NavMeshInput& input,
                         const std::vector<unsigned char>& areas, const std::vector<int>& triangles,
                         const Grid& grid, int tileX, int tileZ, int& dataSize) {
    // A null return covers both an empty tile and a failed step; the caller skips the tile in
    // either case.
    if (triangles.empty()) {
        return nullptr;
    }
    rcConfig c = grid.config;
    const float border = static_cast<float>(c.borderSize) * c.cs;
    c.bmin[0] = grid.origin[0] + static_cast<float>(tileX) * grid.tileWorld - border;
    // The floor is the same for every tile, so the voxel layers of neighbouring tiles line up.
    c.bmin[1] = grid.bottom;
    c.bmin[2] = grid.origin[2] + static_cast<float>(tileZ) * grid.tileWorld - border;
    c.bmax[0] = grid.origin[0] + static_cast<float>(tileX + 1) * grid.tileWorld + border;
    c.bmax[1] = grid.top;
    c.bmax[2] = grid.origin[2] + static_cast<float>(tileZ + 1) * grid.tileWorld + border;

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) {
        return nullptr;
    }
    const std::vector<float>& v = input.Vertices();
    const std::vector<int>& t = input.Triangles();
    const std::vector<std::uint8_t>& walkable = input.Walkable();
    const auto at = [&](int triangle, int corner) {
        const auto index =
            static_cast<std::size_t>(triangle) * 3 + static_cast<std::size_t>(corner);
        return &v[static_cast<std::size_t>(t[index]) * 3];
    };
    // Where two spans meet, Recast lets the walkable one win if their tops are within a step;
    // obstacles go in last and without that allowance, so a low obstacle stays an obstacle.
    for (const bool obstacles : {false, true}) {
        for (const int i : triangles) {
            const auto k = static_cast<std::size_t>(i);
            // The first pass takes the triangles flagged walkable, including those too steep to
            // walk on; the second takes the rest.
            if ((walkable[k] == 0) != obstacles) {
                continue;
            }
            if (!rcRasterizeTriangle(&ctx, at(i, 0), at(i, 1), at(i, 2), areas[k], *solid,
                                     obstacles ? 0 : c.walkableClimb)) {
                return nullptr;
            }
        }
    }
    // The order matters. The first filter makes spans walkable when they lie within a step above a
    // walkable one, which would undo the ledge filter if it ran after it. The last one removes
    // spans without enough headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *compact)) {
        return nullptr;
    }
    // The compact field now holds what the later steps need, so this memory can go early.
    solid.reset();
    // Erosion pulls the walkable area back from walls and edges by the agent's radius, so a path
    // can treat the agent as a point. It has to come before the distance field, which in turn
    // feeds the regions.
    if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *compact) ||
        !rcBuildDistanceField(&ctx, *compact) ||
        !rcBuildRegions(&ctx, *compact, c.borderSize, c.minRegionArea, c.mergeRegionArea)) {
        return nullptr;
    }
    std::unique_ptr<rcContourSet, ContoursDeleter> contours(rcAllocContourSet());
    // Long edges along walls are split at maxEdgeLen; edges shared between regions are not.
    if (!contours || !rcBuildContours(&ctx, *compact, c.maxSimplificationError, c.maxEdgeLen,
                                      *contours, RC_CONTOUR_TESS_WALL_EDGES)) {
        return nullptr;
    }
    // A normal result for a tile with nothing to walk on, so nothing is logged.
    if (contours->nconts == 0) {
        return nullptr;
    }
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, c.maxVertsPerPoly, *polys)) {
        return nullptr;
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
    // Takes the compact field again, because the detail mesh samples its heights from there.
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, c.detailSampleDist,
                                          c.detailSampleMaxError, *detail)) {
        return nullptr;
    }
    if (polys->npolys == 0) {
        return nullptr;
    }
    // Recast leaves the flags to the caller, and Detour's query filters go by them: a polygon with
    // no flags is passed over.
    for (int i = 0; i < polys->npolys; ++i) {
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? NavMeshData::kWalkFlag : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Converted back from voxels, so the tile carries the rounded sizes it was built with: a 0.5 m
    // radius on 0.2 m cells is stored as 0.6 m.
    params.walkableHeight = static_cast<float>(c.walkableHeight) * c.ch;
    params.walkableRadius = static_cast<float>(c.walkableRadius) * c.cs;
    params.walkableClimb = static_cast<float>(c.walkableClimb) * c.ch;
    params.tileX = tileX;
    // Detour's tile y runs along the world's z axis.
    params.tileY = tileZ;
    params.tileLayer = 0;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = c.cs;
    params.ch = c.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    // Detour allocates the block and sets dataSize; the caller then owns the data until a mesh
    // takes it over.
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        return nullptr;
    }
    return data;
}

// NaN fails these comparisons, so it is refused as well. tileCells is not checked here because
// MakeGrid raises it to a usable minimum.
bool SettingsUsable(const NavMeshBuildSettings& s) {
    return s.cellSize > 0.0f && s.cellHeight > 0.0f && s.agentRadius >= 0.0f &&
           s.agentHeight > 0.0f && s.agentMaxClimb >= 0.0f && s.agentMaxSlope > 0.0f &&
           s.agentMaxSlope < 90.0f;
}

}  // namespace

std::unique_ptr<NavMeshData> NavMeshBaker::Bake(const NavMeshInput& input,
                                                const NavMeshBuildSettings& settings) {
    if (input.Empty()) {
        return nullptr;
    }
    if (!SettingsUsable(settings)) {
        Console::Error("Navigation bake: the build settings are out of range; no mesh was baked");
        return nullptr;
    }
    const Grid grid = MakeGrid(input, settings);
    const auto tileCount = static_cast<unsigned int>(grid.tilesX * grid.tilesZ);
    // The tile count is rounded up to a power of two because a polygon reference stores the tile
    // index in whole bits.
    const int tileBits = Log2(NextPowerOfTwo(tileCount));
    if (tileBits > kMaxTileBits) {
        Console::Error(fmt::format(
            "Navigation bake: {} x {} tiles are more than one mesh can address; raise tileCells "
            "or cellSize",
            grid.tilesX, grid.tilesZ));
        return nullptr;
    }
    dtNavMeshParams meshParams{};
    rcVcopy(meshParams.orig, grid.origin);
    meshParams.tileWidth = grid.tileWorld;
    meshParams.tileHeight = grid.tileWorld;
    meshParams.maxTiles = 1 << tileBits;
    // Tiles and polygons share 22 bits. 100 tiles round up to 128 and take 7 bits, which leaves
    // 15, or 32768 polygons per tile; at the limit of 14 tile bits, 256 remain.
    meshParams.maxPolys = 1 << (22 - tileBits);
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&meshParams))) {
        Console::Error("Navigation bake: the navigation mesh could not be set up");
        return nullptr;
    }

    BakeContext ctx;
    const std::vector<unsigned char> areas = MarkAreas(input, settings.agentMaxSlope);
    const std::vector<std::vector<int>> buckets = BucketTriangles(input, grid);
    int tiles = 0;
    for (int z = 0; z < grid.tilesZ; ++z) {
        for (int x = 0; x < grid.tilesX; ++x) {
            int size = 0;
            unsigned char* data =
                BuildTile(ctx, input, areas, buckets[static_cast<std::size_t>(z * grid.tilesX + x)],
                          grid, x, z, size);
            if (data == nullptr) {
                continue;
            }
            // DT_TILE_FREE_DATA hands the block to the mesh, but only if the call succeeds; after
            // a failure it still belongs to this loop and must be freed here.
            if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(data);
                continue;
            }
            ++tiles;
        }
    }
    // Counts tiles actually added, so a mesh without a single tile is not passed on.
    if (tiles == 0) {
        Console::Warning("Navigation bake: the walkable geometry gave no walkable area");
        return nullptr;
    }
    return Adopt(mesh.release(), input, settings);
}

std::unique_ptr<NavMeshData> NavMeshBaker::Adopt(dtNavMesh* mesh, const NavMeshInput& input,
                                                 const NavMeshBuildSettings& settings) {
    // The mesh lies within a few voxels of the surface; a step up is the most it may be off.
    const float tolerance = settings.agentMaxClimb + 2.0f * settings.cellHeight;
    // A climb of 0.4 m and a cell height of 0.2 m give a tolerance of 0.8 m. The surface heights
    // get the same slope limit as MarkAreas.
    return std::make_unique<NavMeshData>(mesh, input.BoundsMin(), input.BoundsMax(),
                                         SurfaceHeights(input, settings.agentMaxSlope), tolerance);
}

}  // namespace engine
