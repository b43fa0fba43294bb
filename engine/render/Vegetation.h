#pragma once
// Grass tufts, bushes, trees and rocks scattered over the Terrain on the same object by a list
// of rules (VegetationRule), clear of the keep-out areas (roads, routes, spawn points), from a
// seed, so the same scene always grows the same woods. Copies are grouped into cells that the
// renderer culls and draws instanced: one draw call per kind for each run of visible
// cells, however many copies they hold. Placed on first draw (headless runs never pay for it)
// and again when RenderSettings::vegetationDensity changes.
//
// Vegetation is decoration only: it has no colliders, so drones fly through crowns and
// vehicles never meet it; the rules keep it off the roads and routes where that would show.

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/VegetationRule.h"
#include "engine/render/VegetationScatter.h"
#include "engine/scene/Mesh.h"

namespace engine {

struct ModelData;

class Vegetation final : public Behaviour {
public:
    // One rule's copies and the model they show.
    struct Kind {
        struct Part {
            const Mesh* mesh = nullptr;
            glm::mat4 placement{1.0f};  // the part's node in the model
            glm::vec4 color{1.0f};
        };
        const VegetationRule* rule = nullptr;
        std::shared_ptr<const ModelData> model;  // keeps the meshes alive
        std::vector<Part> parts;
        std::shared_ptr<const ModelData> farModel;  // null without one
        std::vector<Part> farParts;
        std::vector<VegetationInstance> instances;  // sorted by cell
        std::vector<VegetationCell> cells;
    };

    std::vector<VegetationRule> rules;
    std::vector<VegetationKeepOut> keepOut;
    int seed = 1;
    float extent = 0.0f;  // half the side of the square scattered over; 0: all the near map
    // Metres along a culling cell's side; a kind drawn less than three cells far gets cells of
    // a third of its draw distance.
    float cellSize = 32.0f;

    Vegetation();
    ~Vegetation() override;

    // Places the copies if not done yet or the density setting changed since; answers the
    // kinds (empty without a terrain).
    std::span<Kind> Prepare(float density);
    // Starts placing at `density` on another thread (the scene has just been read). The copies
    // show from the kFramesAhead-th frame after, which waits for them only if they are late:
    // the first frames of a mission do not, and what a frame shows never hangs on the clock.
    void PlaceAhead(float density);
    static constexpr std::int64_t kFramesAhead = 8;
    std::span<Kind> Kinds() { return _kinds; }
    // Bumped whenever the copies change, so the GPU copy knows to follow.
    std::uint64_t Version() const { return _version; }
    int InstanceCount() const;

    // The renderer's copy on the GPU.
    MeshGpuData* GpuData() const { return _gpu.get(); }
    void SetGpuData(std::unique_ptr<MeshGpuData> data) { _gpu = std::move(data); }

    static std::span<Vegetation* const> AllEnabled();
    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("rules", rules);
        v("keepOut", keepOut);
        v("seed", seed);
        v("extent", extent);
        v("cellSize", cellSize);
    }

private:
    struct Scattered {
        float density = -1.0f;
        std::vector<std::vector<VegetationInstance>> copies;
        std::string error;
    };

    bool Scatterable() const;
    std::function<Scattered()> ScatterJob(float density);
    void Place(float density);

    std::vector<Kind> _kinds;
    float _density = -1.0f;  // the density the copies were placed at; -1 not yet
    std::uint64_t _version = 0;
    std::unique_ptr<MeshGpuData> _gpu;
    std::future<Scattered> _ahead;
    std::int64_t _aheadFrame = 0;
};

}  // namespace engine
