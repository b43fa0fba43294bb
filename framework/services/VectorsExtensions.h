#pragma once
// Conversions between the engine's float vectors and the vector records. The two-component
// conversion to a record shares the name of the three-component one.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "framework/services/Vector2Data.h"
#include "framework/services/Vector3Data.h"
#include "framework/services/Vector4Data.h"

namespace norix {

class VectorsExtensions {
public:
    VectorsExtensions() = delete;

    static Vector2Data ToVector3Data(const glm::vec2& vector) { return {vector.x, vector.y}; }
    static Vector3Data ToVector3Data(const glm::vec3& vector) {
        return {vector.x, vector.y, vector.z};
    }
    static Vector4Data ToVector4Data(const glm::vec4& vector) {
        return {vector.x, vector.y, vector.z, vector.w};
    }

    static glm::vec2 FromVector2Data(const Vector2Data& data) { return {data.X, data.Y}; }
    static glm::vec3 FromVector3Data(const Vector3Data& data) { return {data.X, data.Y, data.Z}; }
    static glm::vec4 FromVector4Data(const Vector4Data& data) {
        return {data.X, data.Y, data.Z, data.W};
    }
};

}  // namespace norix
