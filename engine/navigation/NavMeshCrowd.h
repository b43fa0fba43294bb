#pragma once
// The agents on one navigation mesh, steered together by a Detour crowd: placing an agent,
// asking for its route, stepping them all (position on the mesh, turn toward the motion,
// arrival), and placing their objects between the last two steps. Its capacity and the largest
// agent radius are fixed when it is made; the module makes a larger one when they no longer fit.

#include <span>

class dtCrowd;

namespace engine {

class CrowdSettings;
class NavMeshAgent;
class NavMeshData;

class NavMeshCrowd {
public:
    NavMeshCrowd(NavMeshData& mesh, int capacity, float maxAgentRadius,
                 const CrowdSettings& settings);
    ~NavMeshCrowd();
    NavMeshCrowd(const NavMeshCrowd&) = delete;
    NavMeshCrowd& operator=(const NavMeshCrowd&) = delete;

    int Capacity() const { return _capacity; }
    float MaxAgentRadius() const { return _maxAgentRadius; }
    int Count() const { return _count; }
    NavMeshData& Mesh() { return _mesh; }

    // Puts the agent on the mesh near its object; false when no mesh is near or the crowd is full.
    bool Place(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);
    void ApplyParameters(NavMeshAgent& agent);
    // Drives toward the mesh point nearest the agent's destination; false when there is none.
    bool RequestMove(NavMeshAgent& agent);
    void StopMoving(NavMeshAgent& agent);

    // Moves every agent by `deltaTime` (> 0); the placed ones in `agents` get their new pose.
    void Step(std::span<NavMeshAgent* const> agents, float deltaTime);
    // Puts the placed agents' objects `fraction` (0 to 1) of the way from their pose before the
    // last step to the one after it.
    void Present(std::span<NavMeshAgent* const> agents, float fraction);

private:
    void WriteBack(NavMeshAgent& agent, float deltaTime);

    NavMeshData& _mesh;
    dtCrowd* _crowd;
    int _capacity;
    float _maxAgentRadius;
    int _count = 0;
};

}  // namespace engine
