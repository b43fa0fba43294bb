#include "game/training/TrainingGate.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace game {

bool TrainingGate::Crossed(glm::vec3 from, glm::vec3 to) const {
    const engine::Transform& frame = GetTransform();
    const glm::vec3 a = frame.InverseTransformPoint(from);
    const glm::vec3 b = frame.InverseTransformPoint(to);
    // The same side, or standing still on the plane: no passage.
    if ((a.z < 0.0f) == (b.z < 0.0f)) {
        return false;
    }
    const float t = a.z / (a.z - b.z);
    const glm::vec3 at = a + (b - a) * t;
    return std::abs(at.x) <= 0.5f * _width && at.y >= 0.0f && at.y <= _height;
}

}  // namespace game
