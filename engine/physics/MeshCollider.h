#pragma once
// A collider made of a mesh's triangles, scaled with the object. Without a mesh of its own it
// takes the one of the MeshFilter beside it when the shape is built. The triangles are copied,
// so a later change of the mesh counts only after SetMesh again. A convex collider is the hull
// of the vertices and can be part of a moving body; a plain mesh is a hollow surface that is
// static (or rides along with a kinematic body) and adds no mass.

#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

class Mesh;

class MeshCollider final : public Collider {
public:
    const Mesh* GetMesh() const { return _mesh.get(); }
    void SetMesh(std::shared_ptr<const Mesh> mesh);
    bool IsConvex() const { return _convex; }
    void SetConvex(bool convex);

    template <class V>
    void Reflect(V& v) {
        Collider::Reflect(v);
        v("convex", _convex);
    }

private:
    ColliderShape BuildShape(const glm::vec3& scale) const override;
    const Mesh* SourceMesh() const;

    std::shared_ptr<const Mesh> _mesh;
    bool _convex = false;
};

}  // namespace engine
