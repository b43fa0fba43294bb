#pragma once
// Swings a vehicle's turret (`Turret`, with its `Barrel`, in every level of detail) towards the
// strike drone while one flies within range, and otherwise sweeps it slowly from side to side
// about the hull's front, each vehicle at its own phase. The turret turns at a fixed rate and
// the gun elevates within its limits; the motion follows game time only, so a replay shows the
// same turrets. A broken vehicle's turret stays where it was.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/LodLevelsSeen.h"

namespace game {

class EnemyBase;

class TurretTraverse final : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    // The turret's angle off the hull's front (positive to the right, +x) and the gun's
    // elevation, in degrees.
    float Yaw() const { return glm::degrees(_yaw); }
    float Elevation() const { return glm::degrees(_elevation); }
    std::size_t TurretCount() const { return _turrets.size(); }
    std::size_t BarrelCount() const { return _barrels.size(); }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("_traverseSpeed", _traverseSpeed);
        v("_elevationSpeed", _elevationSpeed);
        v("_aimRange", _aimRange);
        v("_maxElevation", _maxElevation);
        v("_scanAngle", _scanAngle);
        v("_scanPeriod", _scanPeriod);
    }

private:
    struct Part {
        engine::Ref<engine::Transform> transform;
        glm::quat rest{1.0f, 0.0f, 0.0f, 0.0f};
    };

    void FindParts();
    static void Find(engine::Transform& root, const char* name, std::vector<Part>& into);
    void Aim(float& yaw, float& elevation) const;
    void Pose() const;

    float _traverseSpeed = 30.0f;   // degrees per second
    float _elevationSpeed = 15.0f;  // degrees per second
    float _aimRange = 250.0f;       // metres to the drone at which the turret follows it
    float _maxElevation = 20.0f;    // degrees the gun lifts at most
    float _scanAngle = 35.0f;       // degrees either side of the front while it searches
    float _scanPeriod = 14.0f;      // seconds of one sweep there and back
    std::vector<Part> _turrets;
    std::vector<Part> _barrels;
    LodLevelsSeen _levels;
    EnemyBase* _enemy = nullptr;
    glm::vec3 _pivot{0.0f};  // the turret ring in the vehicle's axes
    float _phase = 0.0f;
    float _yaw = 0.0f;  // radians
    float _elevation = 0.0f;
};

}  // namespace game
