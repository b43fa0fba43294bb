/*
 * Gives the scene a navigation mesh and keeps the registered agents on a crowd built from it.
 * Every path through Bake ends in UseMesh, which drops the crowd and marks each agent Waiting. The
 * next Update then fits a crowd to the agents, places the waiting ones, steps the crowd and
 * presents the result. An agent's _placement says where it is in that cycle, and _anyWaiting saves
 * a search through the agents on frames with nothing to place.
 */
#include "engine/navigation/NavigationModule.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include <glm/geometric.hpp>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/IEngine.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavMeshCrowd.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshInput.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
NavigationModule* g_current = nullptr;
constexpr int kFirstCrowdCapacity = 32;
constexpr const char* kDiskFolder = "navmesh";
constexpr float kMinCrowdRadius = 0.1f;
// An object farther than this from where the crowd put it was moved by someone else.
constexpr float kMovedDistance = 1e-3f;
}  // namespace

NavigationModule::NavigationModule(IEngine& engine)
    : _engine(engine), _disk(engine.DataFolder() / kDiskFolder) {
    // Both settings pointers start at the member defaults, so a resource that does not load leaves
    // them usable and neither is ever null.
    if (const auto* settings =
            engine.GetResources().Load<NavMeshBuildSettings>(NavMeshBuildSettings::kPath)) {
        _settings = settings;
    }
    if (const auto* crowd = engine.GetResources().Load<CrowdSettings>(CrowdSettings::kPath)) {
        _crowdSettings = crowd;
    }
    // The callback captures this. _sceneLoaded is the last member declared, so it is destroyed
    // before the caches and the mesh that Bake works on.
    _sceneLoaded = engine.Scenes().OnSceneLoaded().Subscribe(
        [this](const std::string& sceneName) { Bake(sceneName); });
    g_current = this;
}

NavigationModule::~NavigationModule() {
    // A module constructed later has taken over g_current, and the end of an older one must not
    // clear it.
    if (g_current == this) {
        g_current = nullptr;
    }
    // Agents may outlive the module, so their pointers back to it are cleared here.
    for (NavMeshAgent* agent : _agents) {
        agent->_module = nullptr;
        agent->_crowdIndex = -1;
    }
}

NavigationModule* NavigationModule::Current() {
    return g_current;
}

bool NavigationModule::BakeActiveScene() {
    return Bake(_engine.GetWorld().ActiveScene().GetName());
}

// Tries the memory cache, then the disk, and bakes only when both miss. Whatever the outcome, the
// old mesh is replaced, so agents never stay on the mesh of an earlier scene.
bool NavigationModule::Bake(std::string_view sceneName) {
    const NavMeshInput input = NavMeshInput::Gather(_engine.GetWorld());
    if (input.Empty()) {
        UseMesh(nullptr);
        return false;
    }
    // The hash takes in the gathered geometry and the settings, so a change to either looks up a
    // different entry under the same scene name.
    const std::uint64_t hash = input.Hash(*_settings);
    if (std::shared_ptr<NavMeshData> cached = _cache.Find(sceneName, hash)) {
        UseMesh(std::move(cached));
        return true;
    }
    const auto begin = std::chrono::steady_clock::now();
    const auto elapsedMs = [&begin] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
            .count();
    };
    const std::uint64_t key = NavMeshDiskCache::Key(hash);
    if (DetourMeshPtr stored = _disk.Load(sceneName, key)) {
        // After release the pointer no longer owns the mesh, so Adopt has to take it over.
        std::shared_ptr<NavMeshData> mesh =
            NavMeshBaker::Adopt(stored.release(), input, *_settings);
        ++_diskLoadCount;
        Console::Info(fmt::format("Navigation: loaded '{}' ({} polygons) from '{}' in {:.1f} ms",
                                  sceneName, mesh->PolygonCount(),
                                  _disk.FileFor(sceneName, key).filename().string(), elapsedMs()));
        // Kept in memory too, so the next request with this name and hash need not read the disk.
        _cache.Store(sceneName, hash, mesh);
        UseMesh(std::move(mesh));
        return true;
    }
    std::shared_ptr<NavMeshData> mesh = NavMeshBaker::Bake(input, *_settings);
    ++_bakeCount;
    // A failed bake is counted but stored nowhere, so the next request for the same scene tries
    // again.
    if (mesh != nullptr) {
        Console::Info(
            fmt::format("Navigation: baked '{}' from {} triangles into {} polygons in "
                        "{:.0f} ms",
                        sceneName, input.TriangleCount(), mesh->PolygonCount(), elapsedMs()));
        _cache.Store(sceneName, hash, mesh);
        _disk.Save(sceneName, key, mesh->Detour());
    }
    // Copied rather than moved, because the return below still tests mesh.
    UseMesh(mesh);
    return mesh != nullptr;
}

// Swaps the mesh, or clears it when null. No crowd is made here: that waits for the next Update or
// Replace.
void NavigationModule::UseMesh(std::shared_ptr<NavMeshData> mesh) {
    for (NavMeshAgent* agent : _agents) {
        if (_crowd != nullptr) {
            _crowd->Remove(*agent);
        }
        agent->_placement = NavMeshAgent::Placement::Waiting;
    }
    // The crowd was built from the old mesh, so it goes first.
    _crowd.reset();
    _mesh = std::move(mesh);
    _anyWaiting = !_agents.empty();
}

void NavigationModule::Update(float deltaTime) {
    // Placing comes before the deltaTime test, so agents join the mesh even on a frame where no
    // time passes.
    if (_anyWaiting) {
        PlaceWaiting();
    }
    if (_crowd == nullptr || deltaTime <= 0.0f) {
        return;
    }
    // Done before stepping, so the crowd starts from where the objects really are.
    WarpMovedAgents();
    const float rate = _crowdSettings->rate;
    // Written as a negation so that NaN also lands here. The crowd then steps once per frame by
    // the frame's own time and is shown exactly at that step.
    if (!(rate > 0.0f)) {
        _crowd->Step(_agents, deltaTime);
        ++_crowdSteps;
        _crowd->Present(_agents, 1.0f);
        return;
    }
    // Steering costs the same whatever the frame rate: at 120 frames a second a per-frame crowd
    // did four times the work of this one.
    const double step = 1.0 / static_cast<double>(rate);
    // A frame time a hair short of whole steps (1/120 s added up in floats) still makes them.
    const double slack = step * 1e-4;
    _crowdTime += static_cast<double>(deltaTime);
    const int most = std::max(_crowdSettings->maxStepsPerFrame, 1);
    // With a rate of 50 the step is 0.02 s. A frame of 0.05 s makes two steps if the limit allows,
    // leaves 0.01 s in _crowdTime, and Present gets 0.5, halfway between the last two steps.
    for (int made = 0; _crowdTime + slack >= step; ++made) {
        if (made == most) {
            _crowdTime = std::min(_crowdTime, step);  // too far behind: the rest is dropped
            break;
        }
        _crowd->Step(_agents, static_cast<float>(step));
        ++_crowdSteps;
        // The slack can allow a step with slightly less than a whole step stored, which would
        // leave a tiny negative remainder.
        _crowdTime = std::max(_crowdTime - step, 0.0);
    }
    _crowd->Present(_agents, static_cast<float>(std::clamp(_crowdTime / step, 0.0, 1.0)));
}

// Only queues the agent; the next Update places it. Registering twice does nothing, so _agents
// holds no duplicates.
void NavigationModule::Register(NavMeshAgent& agent) {
    if (agent._module == this) {
        return;
    }
    agent._module = this;
    agent._placement = NavMeshAgent::Placement::Waiting;
    _agents.push_back(&agent);
    _anyWaiting = true;
}

void NavigationModule::Unregister(NavMeshAgent& agent) {
    if (agent._module != this) {
        return;
    }
    // Taken off the crowd before the index and module pointer below are cleared.
    if (_crowd != nullptr) {
        _crowd->Remove(agent);
    }
    agent._crowdIndex = -1;
    agent._module = nullptr;
    agent._placement = NavMeshAgent::Placement::Waiting;
    // Motion and path state are reset so that an agent registered again starts at rest.
    agent._velocity = glm::vec3(0.0f);
    agent._moving = false;
    agent._shownBehind = 0.0f;
    agent._pathPending = false;
    agent._hasPath = false;
    std::erase(_agents, &agent);
}

void NavigationModule::ParametersChanged(NavMeshAgent& agent) {
    // An agent outside the crowd needs nothing now, since FitCrowd reads every radius afresh
    // before waiting agents are placed.
    if (_crowd == nullptr || agent._crowdIndex < 0) {
        return;
    }
    if (agent.GetRadius() > _crowd->MaxAgentRadius()) {
        // Too wide for this crowd: the next update makes one that fits and places it again.
        _crowd->Remove(agent);
        agent._placement = NavMeshAgent::Placement::Waiting;
        _anyWaiting = true;
        return;
    }
    _crowd->ApplyParameters(agent);
}

bool NavigationModule::RequestMove(NavMeshAgent& agent) {
    return _crowd != nullptr && _crowd->RequestMove(agent);
}

void NavigationModule::StopMoving(NavMeshAgent& agent) {
    if (_crowd != nullptr) {
        _crowd->StopMoving(agent);
    }
}

bool NavigationModule::Replace(NavMeshAgent& agent) {
    if (_crowd != nullptr) {
        _crowd->Remove(agent);
    }
    // Marked before FitCrowd, which may build a new crowd. In that case the other agents on the
    // mesh turn Waiting and are placed by the next Update, while this one is placed at once.
    agent._placement = NavMeshAgent::Placement::Waiting;
    FitCrowd();
    return Place(agent);
}

void NavigationModule::PlaceWaiting() {
    FitCrowd();
    // Cleared after FitCrowd, which may set it, and before the loop, so that an agent registered
    // during the loop sets it again for the next Update.
    _anyWaiting = false;
    // By index: an error line may reach code that enables more agents.
    for (std::size_t i = 0; i < _agents.size(); ++i) {
        if (_agents[i]->_placement == NavMeshAgent::Placement::Waiting) {
            Place(*_agents[i]);
        }
    }
}

// Having no crowd, as when there is no mesh, counts as a failure like finding no mesh nearby.
bool NavigationModule::Place(NavMeshAgent& agent) {
    if (_crowd != nullptr && _crowd->Place(agent)) {
        return true;
    }
    // OffMesh is not Waiting, so the agent is not retried, nor the error repeated, each frame. A
    // new mesh, Replace or registering again gives it another try.
    agent._placement = NavMeshAgent::Placement::OffMesh;
    agent._velocity = glm::vec3(0.0f);
    const glm::vec3 at = agent.GetTransform().GetPosition();
    Console::Error(fmt::format(
        "NavMeshAgent on '{}' found no navigation mesh near ({:.2f}, {:.2f}, {:.2f}); it stands "
        "still",
        agent.GetGameObject().GetName(), at.x, at.y, at.z));
    return false;
}

void NavigationModule::FitCrowd() {
    if (_mesh == nullptr) {
        return;
    }
    const int needed = static_cast<int>(_agents.size());
    // The crowd sizes its neighbour grid by the radius, so it must not be zero.
    float radius = std::max(_settings->agentRadius, kMinCrowdRadius);
    for (const NavMeshAgent* agent : _agents) {
        radius = std::max(radius, agent->GetRadius());
    }
    // A crowd that is large enough stays, even when agents have left or become narrower.
    if (_crowd != nullptr && needed <= _crowd->Capacity() && radius <= _crowd->MaxAgentRadius()) {
        return;
    }
    // Doubling keeps rebuilds rare as agents are added: 70 agents take a first crowd from 32
    // through 64 to 128.
    int capacity = _crowd != nullptr ? _crowd->Capacity() : kFirstCrowdCapacity;
    while (capacity < needed) {
        capacity *= 2;
    }
    if (_crowd != nullptr) {
        // The radius limit never shrinks in a rebuild, so one agent narrowing and widening again
        // does not force another.
        radius = std::max(radius, _crowd->MaxAgentRadius());
        for (NavMeshAgent* agent : _agents) {
            _crowd->Remove(*agent);
            // Agents that are OffMesh stay so, because the mesh they failed to find has not
            // changed.
            if (agent->_placement == NavMeshAgent::Placement::OnMesh) {
                agent->_placement = NavMeshAgent::Placement::Waiting;
                _anyWaiting = true;
            }
        }
    }
    _crowd = std::make_unique<NavMeshCrowd>(*_mesh, capacity, radius, *_crowdSettings);
}

// Compares positions only, so turning an object does not take its agent off the crowd. If Replace
// builds a new crowd, the remaining agents are Waiting and this loop passes over them.
void NavigationModule::WarpMovedAgents() {
    for (std::size_t i = 0; i < _agents.size(); ++i) {
        NavMeshAgent& agent = *_agents[i];
        if (agent._placement == NavMeshAgent::Placement::OnMesh &&
            glm::distance(agent.GetTransform().GetPosition(), agent._written) > kMovedDistance) {
            Replace(agent);
        }
    }
}

}  // namespace engine
