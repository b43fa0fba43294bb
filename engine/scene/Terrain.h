#pragma once
// Ground from a terrain asset ("Terrain/DevPolygon_terrain": the description beside its height
// and splat maps), placed by its object's position. It answers the ground height anywhere and
// holds the meshes the renderer draws: square chunks of the near map at four levels of detail,
// made when first asked for, and the far ring around it. A TerrainCollider on the same object
// takes its heights. A missing or broken asset says so once and leaves the ground empty.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/scene/TerrainData.h"

namespace engine {

class Mesh;

class Terrain final : public Behaviour {
public:
    Terrain();
    ~Terrain() override;

    std::string asset;          // resources path of the description, without ".json"
    int chunkCells = 32;        // cells along a chunk's side
    int prepared = 0;           // meshes the renderer has put on the GPU ahead, in chunk order
    float lodDistance = 40.0f;  // level 0 reaches this far, each further level twice as far

    // Loads the asset on first use; null when it is missing or broken (said once).
    const TerrainData* Data();
    // Ground height under world (x, z): the near map, else the far ring, else the object's own
    // height.
    float HeightAt(float x, float z);

    int ChunksX();
    int ChunksZ();
    // The chunk's mesh at `level` in the object's space, built on first use.
    const Mesh& ChunkMesh(int cx, int cz, int level);
    // Centre of the chunk's square (at its mean height) in the object's space, and the radius
    // around it that holds it.
    glm::vec3 ChunkCentre(int cx, int cz);
    float ChunkRadius();
    // Null without a far ring.
    const Mesh* RingMesh();

    static std::span<Terrain* const> AllEnabled();
    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("asset", asset);
        v("chunkCells", chunkCells);
        v("lodDistance", lodDistance);
    }

private:
    bool _tried = false;
    std::unique_ptr<TerrainData> _data;
    std::vector<std::unique_ptr<Mesh>> _chunks;  // chunk after chunk, each level
    std::vector<glm::vec3> _centres;
    std::unique_ptr<Mesh> _ring;
};

}  // namespace engine
