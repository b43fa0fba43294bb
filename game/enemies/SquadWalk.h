#pragma once
// Makes a squad on foot (`Soldier_*` nodes of the infantry model, each at a man's feet) walk: as
// the squad covers ground along its front, each man bobs once a step and sways from foot to foot,
// out of step with the others; a halted squad stands still and upright. The men of every level
// of detail are found when the squad starts and again when a level first shows.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/LodLevelsSeen.h"

namespace game {

class SquadWalk final : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    // Steps taken since the squad started (a fraction while between steps).
    double Steps() const { return _steps; }
    std::size_t SoldierCount() const { return _soldiers.size(); }
    // The man's lift off the ground now, in metres.
    float Lift(std::size_t soldier) const;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("_stride", _stride);
        v("_bob", _bob);
        v("_sway", _sway);
        v("_settle", _settle);
    }

private:
    struct Soldier {
        engine::Ref<engine::Transform> transform;
        glm::vec3 rest{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        float offset = 0.0f;  // part of a step this man is ahead of the squad
    };

    void FindSoldiers();
    void Pose(float gait) const;

    float _stride = 0.75f;  // metres a step
    float _bob = 0.04f;     // metres a man lifts mid-step
    float _sway = 4.0f;     // degrees he rolls onto each foot
    float _settle = 4.0f;   // per second: how fast the gait fades once the squad halts
    std::vector<Soldier> _soldiers;
    LodLevelsSeen _levels;
    glm::vec3 _lastPosition{0.0f};
    double _steps = 0.0;
    float _gait = 0.0f;  // 0 standing, 1 walking
};

}  // namespace game
