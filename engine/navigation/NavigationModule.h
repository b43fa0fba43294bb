#pragma once
// Navigation as an engine module: gives a scene its navigation mesh when the scene manager has
// loaded it, taking the one baked before when the walkable geometry and the bake settings are
// the same (from memory within a run, from <data>/navmesh across runs) and baking only when not,
// and moves the enabled agents each frame, after Update and the routines: the crowd steps at its
// own fixed rate (CrowdSettings) and the objects are placed between its last two steps, so
// LateUpdate sees where the agents are shown. Headless
// and windowed alike; a steady frame allocates nothing.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Event.h"
#include "engine/navigation/CrowdSettings.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavMeshDiskCache.h"

namespace engine {

class NavMeshAgent;
class NavMeshCrowd;
class NavMeshData;

class NavigationModule final : public EngineModule {
public:
    explicit NavigationModule(IEngine& engine);
    ~NavigationModule() override;

    // The module of the running engine, or null.
    static NavigationModule* Current();

    void Update(float deltaTime) override;

    // Bakes (or takes from the cache) the mesh of what is loaded now, as a scene load does;
    // false when there is no walkable geometry or the bake fails. Agents join the new mesh.
    bool BakeActiveScene();
    // The mesh in use, or null.
    NavMeshData* Mesh() const { return _mesh.get(); }
    // Bakes actually run (cache hits do not count).
    int BakeCount() const { return _bakeCount; }
    // Meshes read from the data folder instead of baked.
    int DiskLoadCount() const { return _diskLoadCount; }
    const NavMeshBuildSettings& Settings() const { return *_settings; }
    const CrowdSettings& Crowd() const { return *_crowdSettings; }
    // Crowd steps made so far.
    long long CrowdSteps() const { return _crowdSteps; }

    // Called by NavMeshAgent.
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void ParametersChanged(NavMeshAgent& agent);
    bool RequestMove(NavMeshAgent& agent);
    void StopMoving(NavMeshAgent& agent);
    // Off the crowd and on again where its object is now; true when on the mesh.
    bool Replace(NavMeshAgent& agent);

private:
    bool Bake(std::string_view sceneName);
    void UseMesh(std::shared_ptr<NavMeshData> mesh);
    void PlaceWaiting();
    bool Place(NavMeshAgent& agent);
    // A crowd that holds every registered agent, made anew (agents placed again) when needed.
    void FitCrowd();
    void WarpMovedAgents();

    IEngine& _engine;
    NavMeshBuildSettings _defaults;
    const NavMeshBuildSettings* _settings = &_defaults;
    CrowdSettings _crowdDefaults;
    const CrowdSettings* _crowdSettings = &_crowdDefaults;
    double _crowdTime = 0.0;  // game time not yet stepped by the crowd
    long long _crowdSteps = 0;
    NavMeshCache _cache;
    NavMeshDiskCache _disk;
    std::shared_ptr<NavMeshData> _mesh;
    std::unique_ptr<NavMeshCrowd> _crowd;
    std::vector<NavMeshAgent*> _agents;  // enabled agents, placed or not
    bool _anyWaiting = false;
    int _bakeCount = 0;
    int _diskLoadCount = 0;
    Subscription _sceneLoaded;
};

}  // namespace engine
