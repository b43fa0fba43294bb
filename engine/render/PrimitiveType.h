#pragma once
// The built-in shapes a MeshFilter can name in a scene file.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace engine {

enum class PrimitiveType : std::uint8_t { None, Box, Sphere, Cylinder, Cone, Plane };
ENGINE_ENUM_NAMES(PrimitiveType, None, Box, Sphere, Cylinder, Cone, Plane)

}  // namespace engine
