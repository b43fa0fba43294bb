#pragma once
// Generated shapes, centred on the origin with +y up, with normals and texture coordinates.
// Shared() hands out one unit-sized copy per shape for as long as someone holds it: a box of
// 1 x 1 x 1, a sphere, cylinder and cone of diameter 1 and height 1, a plane of 1 x 1 on x/z
// facing +y. The transform's scale sizes them.

#include <memory>

#include <glm/vec3.hpp>

#include "engine/render/PrimitiveType.h"
#include "engine/scene/Mesh.h"

namespace engine {

class PrimitiveMeshes {
public:
    PrimitiveMeshes() = delete;

    static std::unique_ptr<Mesh> Box(glm::vec3 size);
    static std::unique_ptr<Mesh> Sphere(float radius, int segments = 32, int rings = 16);
    static std::unique_ptr<Mesh> Cylinder(float radius, float height, int segments = 32);
    static std::unique_ptr<Mesh> Cone(float radius, float height, int segments = 32);
    static std::unique_ptr<Mesh> Plane(float width, float depth, int subdivisions = 1);

    static std::unique_ptr<Mesh> Create(PrimitiveType type);
    // Null for PrimitiveType::None.
    static std::shared_ptr<Mesh> Shared(PrimitiveType type);
};

}  // namespace engine
