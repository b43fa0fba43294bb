/*
 * Moves the men of a squad by procedural bob and sway, driven by how far the squad's own transform
 * travels. Each frame Update turns the displacement along the front into steps, eases the gait
 * towards 1 or 0, and has Pose write every man's local pose from his rest pose. FindSoldiers must
 * see a man before Pose has touched him, since it takes his current pose as his rest.
 */
#include "game/enemies/SquadWalk.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/ModelParts.h"

namespace game {

void SquadWalk::FindSoldiers() {
    for (engine::Transform* part : FindModelParts(GetTransform(), "Soldier_")) {
        // A search repeated for a new level meets men who are already mid-step; taking them again
        // would record a bobbing pose as their rest.
        const bool known =
            std::any_of(_soldiers.begin(), _soldiers.end(),
                        [part](const Soldier& s) { return s.transform.Get() == part; });
        if (known) {
            continue;
        }
        Soldier soldier;
        soldier.transform = part;
        soldier.rest = part->GetLocalPosition();
        soldier.restRotation = part->GetLocalRotation();
        // The same man on every level keeps the same place in the step: his name's number.
        const std::string& name = part->GetGameObject().GetName();
        // A name ending in 3 puts its man 1.11 steps ahead, whichever level he belongs to.
        soldier.offset = 0.37f * static_cast<float>(name.empty() ? 0 : name.back() - '0');
        _soldiers.push_back(soldier);
    }
    Pose(_gait);
}

float SquadWalk::Lift(std::size_t soldier) const {
    const engine::Transform* transform = _soldiers[soldier].transform.Get();
    return transform != nullptr ? transform->GetLocalPosition().y - _soldiers[soldier].rest.y
                                : 0.0f;
}

void SquadWalk::Pose(float gait) const {
    for (const Soldier& soldier : _soldiers) {
        engine::Transform* transform = soldier.transform.Get();
        if (transform == nullptr) {
            continue;
        }
        // The sway repeats every two steps and the bob every one, so wrapping at 2 shows no seam.
        // At half a step the lift is full and the roll zero; at a whole step the lift is zero and
        // the roll full.
        const auto phase = static_cast<float>(std::fmod(_steps + soldier.offset, 2.0) *
                                              glm::pi<double>());  // one foot a half turn
        const float lift = _bob * gait * std::abs(std::sin(phase));
        const float roll = glm::radians(_sway) * gait * std::cos(phase);
        transform->SetLocalPosition(soldier.rest + glm::vec3(0.0f, lift, 0.0f));
        transform->SetLocalRotation(soldier.restRotation *
                                    glm::angleAxis(roll, glm::vec3(0.0f, 0.0f, 1.0f)));
    }
}

void SquadWalk::Start() {
    _levels.Watch(GetGameObject().GetComponentInChildren<engine::LodGroup>(true));
    FindSoldiers();
    _lastPosition = GetTransform().GetPosition();
}

void SquadWalk::Update() {
    if (_levels.NewLevelShown()) {
        FindSoldiers();
    }
    const engine::Transform& own = GetTransform();
    const glm::vec3 position = own.GetPosition();
    const float along =
        std::abs(glm::dot(position - _lastPosition, own.GetRotation() * glm::vec3(0, 0, 1)));
    _lastPosition = position;
    const float dt = engine::Time::DeltaTime();
    // At a frame of 0.02 s a move over 0.2 m is ignored. The last position has already advanced,
    // so the jump isn't counted again next frame.
    if (dt <= 0.0f || along > 10.0f * dt) {
        return;  // paused, or placed rather than walked
    }
    const float before = _gait;
    if (along > 1e-4f) {
        _steps += along / _stride;
        _gait = std::min(1.0f, _gait + _settle * dt);
    } else {
        _gait = std::max(0.0f, _gait - _settle * dt);
    }
    // Posing goes on after a halt until the gait reaches 0, which leaves the men exactly at rest;
    // after that a halted squad writes nothing.
    if (along > 1e-4f || _gait != before) {
        Pose(_gait);
    }
}

}  // namespace game
