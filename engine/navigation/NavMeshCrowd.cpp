/*
 * Couples NavMeshAgent objects to a dtCrowd by slot index: Place stores the index in the agent,
 * and a negative one means not placed. Step advances the simulation once and has WriteBack turn
 * each result into a pair of poses, from and to; Present blends that pair into the transforms, so
 * Step itself moves no object. RequestMove snaps a destination to the mesh and starts the drive,
 * which StopMoving ends on arrival, a failed path or a refused request. Place and Present record
 * the rotation they leave on the object, so WriteBack can notice a turn made elsewhere.
 */
#include "engine/navigation/NavMeshCrowd.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <DetourCrowd.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/CrowdSettings.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshData.h"

namespace engine {

namespace {

// Slot in the crowd's table of avoidance presets; the constructor fills it from CrowdSettings and
// ParamsOf selects it for every agent.
constexpr unsigned char kAvoidanceQuality = 1;
// Below this speed an agent keeps its heading (it would only jitter).
constexpr float kTurnMinSpeed = 0.05f;
// Arrival when no stopping distance is set: the crowd slows toward the end and would only creep.
constexpr float kArrivalDistance = 0.05f;
constexpr float kPi = 3.14159265358979f;

glm::vec3 ToVec(const float* v) {
    return {v[0], v[1], v[2]};
}

dtCrowdAgentParams ParamsOf(NavMeshAgent& agent, bool avoiding) {
    dtCrowdAgentParams params{};
    params.radius = agent.GetRadius();
    params.height = agent.GetHeight();
    params.maxAcceleration = agent.GetAcceleration();
    params.maxSpeed = agent.GetSpeed();
    // The 0.1 floor keeps both ranges above zero: radius 0.5 gives 6 and 15, radius 0 still gives
    // 1.2 and 3.
    params.collisionQueryRange = std::max(agent.GetRadius(), 0.1f) * 12.0f;
    params.pathOptimizationRange = std::max(agent.GetRadius(), 0.1f) * 30.0f;
    params.separationWeight = 2.0f;
    // Only obstacle avoidance is switched per agent; separation stays on, so agents still push
    // apart during the final approach.
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                         DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION |
                         (avoiding ? DT_CROWD_OBSTACLE_AVOIDANCE : 0);
    params.obstacleAvoidanceType = kAvoidanceQuality;
    params.queryFilterType = 0;
    params.userData = &agent;
    return params;
}

// Along the corners the crowd steers by; past the last one that is not the end, straight on.
float RemainingAlongCorners(const dtCrowdAgent& crowdAgent, const glm::vec3& destination) {
    // From (0,0,0) through corners (3,0,0) and (3,0,4), the second flagged as the end, this gives
    // 3 + 4 = 7. With no corners it is the straight distance.
    glm::vec3 from = ToVec(crowdAgent.npos);
    float distance = 0.0f;
    for (int i = 0; i < crowdAgent.ncorners; ++i) {
        const glm::vec3 corner = ToVec(&crowdAgent.cornerVerts[i * 3]);
        distance += glm::distance(from, corner);
        from = corner;
        if ((crowdAgent.cornerFlags[i] & DT_STRAIGHTPATH_END) != 0) {
            return distance;
        }
    }
    return distance + glm::distance(from, destination);
}

bool Searching(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

NavMeshCrowd::NavMeshCrowd(NavMeshData& mesh, int capacity, float maxAgentRadius,
                           const CrowdSettings& settings)
    : _mesh(mesh), _crowd(dtAllocCrowd()), _capacity(capacity), _maxAgentRadius(maxAgentRadius) {
    _crowd->init(capacity, maxAgentRadius, &mesh.Detour());
    // Filter 0 is the one ParamsOf selects through queryFilterType.
    dtQueryFilter* filter = _crowd->getEditableFilter(0);
    filter->setIncludeFlags(NavMeshData::kWalkFlag);
    filter->setExcludeFlags(0);
    // Two levels of sampling effort: quick, and the default one.
    dtObstacleAvoidanceParams avoidance = *_crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    _crowd->setObstacleAvoidanceParams(0, &avoidance);
    // Clamped before the cast, since 300 would otherwise wrap to 44 in an unsigned char; the upper
    // bounds are the limits of Detour's sampling pattern.
    avoidance.adaptiveDivs =
        static_cast<unsigned char>(std::clamp(settings.avoidanceDivisions, 1, DT_MAX_PATTERN_DIVS));
    avoidance.adaptiveRings =
        static_cast<unsigned char>(std::clamp(settings.avoidanceRings, 1, DT_MAX_PATTERN_RINGS));
    avoidance.adaptiveDepth = static_cast<unsigned char>(std::clamp(settings.avoidanceDepth, 1, 8));
    _crowd->setObstacleAvoidanceParams(kAvoidanceQuality, &avoidance);
}

// A placed agent keeps its _crowdIndex until Remove clears it, and that index means nothing to
// another crowd.
NavMeshCrowd::~NavMeshCrowd() {
    dtFreeCrowd(_crowd);
}

// Expects an agent without a slot, since a second call would take and count another one. A failed
// call leaves its index, placement and transform as they were.
bool NavMeshCrowd::Place(NavMeshAgent& agent) {
    if (_count >= _capacity) {
        return false;
    }
    Transform& transform = agent.GetTransform();
    const glm::vec3 foot = transform.GetPosition() - glm::vec3(0.0f, agent.GetBaseOffset(), 0.0f);
    // Close below or around the object: a spawn point a little above the ground still counts.
    const float across = std::max(2.0f * agent.GetRadius(), 1.0f);
    // Half extents: radius 0.5 and height 2 search 1 to each side and 2 up and down, which is also
    // the least reach for smaller agents.
    const glm::vec3 reach(across, std::max(agent.GetHeight(), 2.0f), across);
    glm::vec3 onMesh;
    dtPolyRef polygon = 0;
    if (!_mesh.FindNearest(foot, reach, onMesh, polygon)) {
        return false;
    }
    agent._avoiding = true;
    const dtCrowdAgentParams params = ParamsOf(agent, agent._avoiding);
    const int index = _crowd->addAgent(&onMesh.x, &params);
    if (index < 0) {
        return false;
    }
    ++_count;
    agent._crowdIndex = index;
    agent._placement = NavMeshAgent::Placement::OnMesh;
    agent._velocity = glm::vec3(0.0f);
    agent._written = _mesh.OnSurface(onMesh) + glm::vec3(0.0f, agent.GetBaseOffset(), 0.0f);
    transform.SetPosition(agent._written);
    // Both ends of the blend start equal, so a Present before the next Step leaves the object
    // here.
    agent._fromPosition = agent._toPosition = agent._written;
    agent._shownBehind = 0.0f;
    agent._fromRotation = agent._toRotation = agent._shownRotation = transform.GetRotation();
    // A destination set before placement, or kept through Remove, gets its route now. Place
    // succeeds even if that request is refused.
    if (agent._hasDestination) {
        RequestMove(agent);
    }
    return true;
}

// Also accepts an agent that was never placed. The destination is kept, so a later Place can
// resume the drive.
void NavMeshCrowd::Remove(NavMeshAgent& agent) {
    if (agent._crowdIndex >= 0) {
        _crowd->removeAgent(agent._crowdIndex);
        --_count;
    }
    agent._crowdIndex = -1;
    agent._moving = false;
    agent._shownBehind = 0.0f;
    agent._pathPending = false;
    agent._hasPath = false;
    agent._velocity = glm::vec3(0.0f);
}

void NavMeshCrowd::ApplyParameters(NavMeshAgent& agent) {
    if (agent._crowdIndex >= 0) {
        const dtCrowdAgentParams params = ParamsOf(agent, agent._avoiding);
        _crowd->updateAgentParameters(agent._crowdIndex, &params);
    }
}

bool NavMeshCrowd::RequestMove(NavMeshAgent& agent) {
    if (agent._crowdIndex < 0) {
        return false;
    }
    glm::vec3 target;
    dtPolyRef polygon = 0;
    // The infinite range accepts a destination at any distance from the mesh. A refusal also drops
    // the previous route, so the agent does not drive on to an old target.
    if (!_mesh.FindClosest(agent._destination, std::numeric_limits<float>::infinity(), target,
                           polygon) ||
        !_crowd->requestMoveTarget(agent._crowdIndex, polygon, &target.x)) {
        StopMoving(agent);
        return false;
    }
    // The mesh point is kept for distances, as the crowd's positions lie on the mesh too; the
    // surface point carries the exact height.
    agent._meshDestination = target;
    agent._surfaceDestination = _mesh.OnSurface(target);
    agent._hasMeshDestination = true;
    agent._moving = true;
    agent._shownBehind = 0.0f;
    // The request only queues a search, so the straight distance stands in until WriteBack sees a
    // valid path.
    agent._pathPending = true;
    agent._hasPath = false;
    agent._remainingDistance =
        glm::distance(ToVec(_crowd->getAgent(agent._crowdIndex)->npos), target);
    return true;
}

void NavMeshCrowd::StopMoving(NavMeshAgent& agent) {
    if (agent._crowdIndex >= 0 && agent._moving) {
        _crowd->resetMoveTarget(agent._crowdIndex);
    }
    agent._moving = false;
    agent._shownBehind = 0.0f;
    agent._pathPending = false;
    agent._hasPath = false;
}

void NavMeshCrowd::Step(std::span<NavMeshAgent* const> agents, float deltaTime) {
    // Everyone moves before any pose is read; a stop or parameter change made in WriteBack takes
    // effect in the next update.
    _crowd->update(deltaTime, nullptr);
    for (NavMeshAgent* agent : agents) {
        if (agent->_crowdIndex >= 0) {
            WriteBack(*agent, deltaTime);
        }
    }
}

void NavMeshCrowd::Present(std::span<NavMeshAgent* const> agents, float fraction) {
    for (NavMeshAgent* agent : agents) {
        if (agent->_crowdIndex < 0) {
            continue;
        }
        // Between the last two steps while it drives; a stop shows at once, so arriving is
        // never reported a step before the object gets there.
        const glm::vec3 position =
            agent->_moving ? glm::mix(agent->_fromPosition, agent->_toPosition, fraction)
                           : agent->_toPosition;
        // How far the object trails the simulation: going from x 0 to 4 at fraction 0.25 shows x 1
        // and leaves 3.
        agent->_shownBehind = glm::distance(position, agent->_toPosition);
        Transform& transform = agent->GetTransform();
        if (agent->GetAngularSpeed() > 0.0f) {
            const glm::quat rotation =
                agent->_moving ? glm::slerp(agent->_fromRotation, agent->_toRotation, fraction)
                               : agent->_toRotation;
            transform.SetPositionAndRotation(position, rotation);
            agent->_shownRotation = transform.GetRotation();  // as the transform rounds it
        } else {
            transform.SetPosition(position);  // an agent that does not turn leaves it alone
        }
        agent->_written = position;
    }
}

void NavMeshCrowd::WriteBack(NavMeshAgent& agent, float deltaTime) {
    const dtCrowdAgent& crowdAgent = *_crowd->getAgent(agent._crowdIndex);
    const glm::vec3 position = ToVec(crowdAgent.npos);
    agent._velocity = ToVec(crowdAgent.vel);

    // Turned from where it is shown, unless someone else turned the object since.
    const glm::quat shown = agent.GetTransform().GetRotation();
    // An outside turn replaces _toRotation, which becomes the start of the next blend below, so
    // the object does not swing back.
    if (shown != agent._shownRotation) {
        agent._toRotation = shown;
        agent._shownRotation = shown;
    }
    glm::quat rotation = agent._toRotation;
    const glm::vec2 flat(agent._velocity.x, agent._velocity.z);
    if (agent.GetAngularSpeed() > 0.0f && glm::length(flat) > kTurnMinSpeed) {
        const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
        // Yaw is measured from +Z toward +X, matching a positive turn about +Y; flat.y holds the z
        // component.
        float turn = std::atan2(flat.x, flat.y) - std::atan2(forward.x, forward.z);
        // Takes the short way round: from 170 to -170 degrees the difference of -340 becomes 20.
        turn = std::remainder(turn, 2.0f * kPi);
        // At 120 degrees per second and a step of 0.02 s, this allows 2.4 degrees.
        const float most = agent.GetAngularSpeed() * kPi / 180.0f * deltaTime;
        turn = std::clamp(turn, -most, most);
        // Multiplying from the left turns about the world's up axis and keeps any tilt the object
        // has.
        rotation = glm::angleAxis(turn, glm::vec3(0.0f, 1.0f, 0.0f)) * rotation;
    }
    // The old end must become the new start before it is overwritten, or the blend would jump.
    agent._fromPosition = agent._toPosition;
    agent._fromRotation = agent._toRotation;
    agent._toPosition = _mesh.OnSurface(position) + glm::vec3(0.0f, agent.GetBaseOffset(), 0.0f);
    agent._toRotation = rotation;

    // A stopped agent can still be pushed by its neighbours, so its pose is updated above before
    // this return.
    if (!agent._moving) {
        agent._remainingDistance =
            agent._hasMeshDestination ? glm::distance(position, agent._meshDestination) : 0.0f;
        return;
    }
    agent._pathPending = Searching(crowdAgent.targetState);
    agent._hasPath = crowdAgent.targetState == DT_CROWDAGENT_TARGET_VALID;
    if (!agent._hasPath) {
        agent._remainingDistance = glm::distance(position, agent._meshDestination);
        if (crowdAgent.targetState == DT_CROWDAGENT_TARGET_FAILED) {
            StopMoving(agent);
        }
        return;
    }
    agent._remainingDistance = RemainingAlongCorners(crowdAgent, agent._meshDestination);
    // A partial route ends short of the destination, so being near it, perhaps across a wall, does
    // not count as arrival.
    const bool reachesEnd = !crowdAgent.partial;
    if (reachesEnd &&
        agent._remainingDistance <= std::max(agent.GetStoppingDistance(), kArrivalDistance)) {
        StopMoving(agent);
    }
    // Avoidance keeps a radius off the mesh's edges too, so a destination on an edge (where an
    // off-mesh one lands) could never be reached; the last stretch is driven straight.
    const bool finalApproach =
        agent._moving &&
        agent._remainingDistance <= 2.0f * agent.GetRadius() + agent.GetStoppingDistance();
    // Equal flags mean the setting is out of date, so parameters are sent only on a change. With
    // radius 0.5 and stopping distance 0.2, avoidance goes off within 1.2 of the end; an arrival
    // just above clears _moving and so turns it back on.
    if (finalApproach == agent._avoiding) {
        agent._avoiding = !finalApproach;
        ApplyParameters(agent);
    }
}

}  // namespace engine
