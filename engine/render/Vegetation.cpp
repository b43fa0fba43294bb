/*
 * Turns the rules into drawable kinds: it loads each model, flattens its parts into one space and
 * groups the scattered copies into culling cells. Prepare is the renderer's way in, and it calls
 * Place only when the clamped density differs from the last one used. PlaceAhead may have started
 * the scatter earlier, leaving a future in _ahead that Place collects. The scatter works on copied
 * inputs and may run on another thread, while loading models, grouping and reporting errors stay
 * on the thread that calls Prepare. Each placement bumps _version, which is how a GPU copy notices
 * that it is stale.
 */
#include "engine/render/Vegetation.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/EnabledList.h"
#include "engine/render/ModelData.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/TerrainScatterGround.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Terrain.h"

namespace engine {

namespace {
EnabledList<Vegetation>& Enabled() {
    static EnabledList<Vegetation> list;
    return list;
}

glm::mat4 NodeMatrix(const ModelData::Node& node) {
    return glm::translate(glm::mat4(1.0f), node.position) * glm::mat4_cast(node.rotation) *
           glm::scale(glm::mat4(1.0f), node.scale);
}
// The model's parts with their nodes' placement, widening the box [low, high] around them.
void CollectParts(const ModelData* model, std::vector<Vegetation::Kind::Part>& parts,
                  glm::vec3& low, glm::vec3& high, bool& first) {
    if (model == nullptr) {
        return;
    }
    // Parents must come before their children in `nodes`, since the loop reads world[parent] as
    // already finished.
    std::vector<glm::mat4> world(model->nodes.size(), glm::mat4(1.0f));
    for (std::size_t n = 0; n < model->nodes.size(); ++n) {
        const ModelData::Node& node = model->nodes[n];
        world[n] = node.parent >= 0
                       ? world[static_cast<std::size_t>(node.parent)] * NodeMatrix(node)
                       : NodeMatrix(node);
        for (const ModelData::Part& part : node.parts) {
            if (part.mesh == nullptr || part.mesh->Indices().empty()) {
                continue;
            }
            parts.push_back({part.mesh.get(), world[n], part.look.color});
            const glm::vec3 a = part.mesh->BoundsMin();
            const glm::vec3 b = part.mesh->BoundsMax();
            // All eight corners are transformed, because a rotated node can make any of them the
            // extreme one. The bits pick the sides: corner 5 is binary 101, so b.x, a.y, b.z.
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 local((corner & 1) ? b.x : a.x, (corner & 2) ? b.y : a.y,
                                      (corner & 4) ? b.z : a.z);
                const glm::vec3 p = glm::vec3(world[n] * glm::vec4(local, 1.0f));
                // `first` belongs to the caller, so a second call for the far model widens the
                // same box instead of starting a new one.
                low = first ? p : glm::min(low, p);
                high = first ? p : glm::max(high, p);
                first = false;
            }
        }
    }
}

}  // namespace

Vegetation::Vegetation() = default;

Vegetation::~Vegetation() {
    // Removed here too, so the list keeps no pointer to a destroyed component if OnDisable did not
    // run.
    Enabled().Remove(this);
}

std::span<Vegetation* const> Vegetation::AllEnabled() {
    return Enabled().Items();
}

void Vegetation::OnEnable() {
    Enabled().Add(this);
}

void Vegetation::OnDisable() {
    Enabled().Remove(this);
}

int Vegetation::InstanceCount() const {
    int count = 0;
    for (const Kind& kind : _kinds) {
        count += static_cast<int>(kind.instances.size());
    }
    return count;
}

std::span<Vegetation::Kind> Vegetation::Prepare(float density) {
    density = std::clamp(density, 0.0f, 1.0f);
    // A job started at frame 100 is left alone through frame 107 and collected from frame 108,
    // even if it finished sooner.
    if (_ahead.valid() && Time::FrameCount() < _aheadFrame + kFramesAhead) {
        return _kinds;  // nothing yet, or the copies of the density before
    }
    if (density != _density) {
        _density = density;
        Place(density);
        ++_version;
    }
    return _kinds;
}

bool Vegetation::Scatterable() const {
    Terrain* terrain = HasGameObject() ? GetGameObject().GetComponent<Terrain>() : nullptr;
    // ScatterJob and Place use the terrain and the current resources without checks of their own,
    // so this must hold first.
    return terrain != nullptr && terrain->Data() != nullptr && Resources::HasCurrent();
}

// The heights are copied here, on the main thread; the job reads only its copies.
std::function<Vegetation::Scattered()> Vegetation::ScatterJob(float density) {
    Terrain& terrain = *GetGameObject().GetComponent<Terrain>();
    auto ground =
        std::make_shared<TerrainScatterGround>(terrain, Resources::Current().Root(), false);
    ScatterArea area = ground->NearArea();
    if (extent > 0.0f) {
        const glm::vec3 centre = GetTransform().GetPosition();
        area.min = glm::max(area.min, glm::vec2(centre.x, centre.z) - extent);
        area.max = glm::min(area.max, glm::vec2(centre.x, centre.z) + extent);
    }
    // Everything is captured by value, so later edits to the component do not reach a running job.
    // The shared_ptr keeps the lambda copyable, as std::function requires.
    return [ground, area, density, rules = rules, keepOut = keepOut,
            seed = static_cast<std::uint32_t>(seed)] {
        Scattered scattered;
        scattered.density = density;
        scattered.error = ground->ReadSplat();
        scattered.copies = ScatterVegetation(*ground, rules, keepOut, area, density, seed);
        return scattered;
    };
}

void Vegetation::PlaceAhead(float density) {
    density = std::clamp(density, 0.0f, 1.0f);
    if (density == _density || _ahead.valid() || !Scatterable()) {
        return;
    }
    _aheadFrame = Time::FrameCount();
    // A future from std::async waits in its destructor, so destroying the component blocks until
    // the job has ended.
    _ahead = std::async(std::launch::async, ScatterJob(density));
}

void Vegetation::Place(float density) {
    _kinds.clear();
    Scattered scattered;
    if (_ahead.valid()) {
        scattered = _ahead.get();
    }
    if (!Scatterable()) {
        return;
    }
    // Without a job the density is still -1, which no clamped value equals, so the scatter runs
    // here. A job done for 0.5 is likewise thrown away when 1.0 is asked for.
    if (scattered.density != density) {
        scattered = ScatterJob(density)();
    }
    if (!scattered.error.empty()) {
        Console::Error(scattered.error);
    }
    auto& placed = scattered.copies;
    const std::filesystem::path& root = Resources::Current().Root();
    _kinds.resize(rules.size());
    for (std::size_t r = 0; r < rules.size(); ++r) {
        Kind& kind = _kinds[r];
        // Points into `rules`, which must not be resized while these kinds are in use.
        kind.rule = &rules[r];
        kind.model = ModelLibrary::Load(root, rules[r].model);
        glm::vec3 low(0.0f), high(0.0f);
        bool first = true;
        CollectParts(kind.model.get(), kind.parts, low, high, first);
        if (!rules[r].farModel.empty() && rules[r].farDistance > 0.0f) {
            kind.farModel = ModelLibrary::Load(root, rules[r].farModel);
            CollectParts(kind.farModel.get(), kind.farParts, low, high, first);
        }
        const glm::vec3 centre = (low + high) * 0.5f;
        kind.instances = std::move(placed[r]);
        // Short-reaching kinds (grass) in smaller cells, so culling keeps only what is near.
        const float cell = std::clamp(rules[r].drawDistance / 3.0f, 8.0f, std::max(cellSize, 8.0f));
        // A draw distance of 60 gives 20 m cells, 15 gives the 8 m floor, and 300 is capped at the
        // default 32.
        kind.cells =
            GroupVegetationCells(kind.instances, cell, glm::length(high - centre), centre.y);
    }
}

}  // namespace engine
