#pragma once
// What both flight models share: the player's set-up (sensitivities read every step, pitch
// inversion fixed at creation), the stick torques in the body's own frame, and the end of every
// step, which stops the body's spin so that each step turns only by that step's torques.

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Rigidbody.h"
#include "framework/core/NetNorix.h"
#include "game/core/IDroneSetupService.h"
#include "game/drones/IMovement.h"
#include "game/services/MovementStaticData.h"

namespace game {

class MovementBase : public norix::NetNorix, public IMovement {
public:
    ~MovementBase() override = default;
    MovementBase(const MovementBase&) = delete;
    MovementBase& operator=(const MovementBase&) = delete;

    void PhysicsStep() override {}

protected:
    MovementBase();

    // Yaw about local up, pitch about local right (inverted if set), roll about local back, as
    // continuous torques; answers the three magnitudes (yaw, pitch, roll).
    glm::vec3 AddTorques(engine::Rigidbody& body, float yaw, float pitch, float roll) const;
    // Torques added in this step are applied by the simulation that follows.
    static void FinishStep(engine::Rigidbody& body);
    // Normalised linear interpolation along the shorter way, t clamped to 0..1.
    static glm::quat Nlerp(const glm::quat& from, const glm::quat& to, float t);
    // The tuning of the set-up's flight mode; without a catalogue entry (reported by the
    // catalogue) the constructor defaults, so the drone still flies.
    const MovementStaticData* FindStaticData();

    IDroneSetupService* const _droneSetup;
    const int _isPitchInversion;

private:
    std::unique_ptr<const MovementStaticData> _defaultStaticData;
};

}  // namespace game
