/*
 * Holds what the flight modes build on: the set-up and tuning are looked up while a mode is
 * created, and stick values become torques during its steps. A mode adds its torques and then
 * calls FinishStep. Construction tolerates a missing set-up service, but AddTorques needs it.
 */
#include "game/drones/MovementBase.h"

#include <algorithm>

#include "game/core/SetupBool.h"
#include "game/core/StaticDataExtensions.h"

namespace game {

namespace {

int PitchInversionOf(const IDroneSetupService* setup) {
    return setup != nullptr && setup->PitchInversion() == SetupBool::On ? -1 : 1;
}

}  // namespace

MovementBase::MovementBase()
    : _droneSetup(GetService<IDroneSetupService>()),
      _isPitchInversion(PitchInversionOf(_droneSetup)) {}

// Uses _droneSetup without a check, so a mode's PhysicsStep has to return early when it is null.
glm::vec3 MovementBase::AddTorques(engine::Rigidbody& body, float yaw, float pitch,
                                   float roll) const {
    const glm::vec3 amounts{
        _droneSetup->YawSensitivity() * yaw,
        _droneSetup->PitchSensitivity() * pitch * static_cast<float>(_isPitchInversion),
        _droneSetup->RollSensitivity() * roll};
    body.AddRelativeTorque(glm::vec3(0.0f, 1.0f, 0.0f) * amounts.x);
    body.AddRelativeTorque(glm::vec3(1.0f, 0.0f, 0.0f) * amounts.y);
    body.AddRelativeTorque(glm::vec3(0.0f, 0.0f, -1.0f) * amounts.z);
    return amounts;
}

void MovementBase::FinishStep(engine::Rigidbody& body) {
    body.SetAngularVelocity(glm::vec3(0.0f));
}

// The fallback is owned by this object, so its pointer lasts as long as the mode. Call this once
// per object, because a second fallback would replace the first.
const MovementStaticData* MovementBase::FindStaticData() {
    const MovementStaticData* found =
        _droneSetup != nullptr ? StaticDataExtensions::GetStaticData(_droneSetup->GetMovementId())
                               : nullptr;
    if (found != nullptr) {
        return found;
    }
    _defaultStaticData = std::make_unique<const MovementStaticData>();
    return _defaultStaticData.get();
}

glm::quat MovementBase::Nlerp(const glm::quat& from, const glm::quat& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const glm::quat target = glm::dot(from, to) < 0.0f ? -to : to;
    // The blend is shorter than unit length, about 0.71 halfway between quaternions with a dot
    // product of 0, hence the normalising.
    return glm::normalize(from * (1.0f - t) + target * t);
}

}  // namespace game
