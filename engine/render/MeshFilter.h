#pragma once
// Which geometry an object shows: a built-in shape named in the scene file, or a mesh that a
// component built from its own vertices (SetMesh). The MeshRenderer beside it draws it.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/PrimitiveType.h"
#include "engine/scene/IMeshSource.h"
#include "engine/scene/Mesh.h"

namespace engine {

class MeshFilter final : public Component, public IMeshSource {
public:
    PrimitiveType primitive = PrimitiveType::None;

    // The mesh set by code, else the shared shape of `primitive`, else null.
    Mesh* GetMesh() override;
    // Replaces the shape; null goes back to `primitive`.
    void SetMesh(std::shared_ptr<Mesh> mesh);
    // A mesh of this filter's own, created empty on first use, for a component to fill.
    Mesh& EditableMesh();

    template <class V>
    void Reflect(V& v) {
        v("primitive", primitive);
    }

private:
    std::shared_ptr<Mesh> _mesh;   // set by code
    std::shared_ptr<Mesh> _shape;  // the shared shape of _shapeType
    PrimitiveType _shapeType = PrimitiveType::None;
};

}  // namespace engine
