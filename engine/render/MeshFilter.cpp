/*
 * Picks the geometry to show, with a mesh set by code winning over the built-in shape.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/PrimitiveMeshes.h"

namespace engine {

Mesh* MeshFilter::GetMesh() {
    if (_mesh) {
        return _mesh.get();
    }
    // The shape is fetched again only after `primitive` has changed; both start as None, which
    // yields null without a lookup.
    if (_shapeType != primitive) {
        _shape = PrimitiveMeshes::Shared(primitive);
        _shapeType = primitive;
    }
    return _shape.get();
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    _mesh = std::move(mesh);
}

Mesh& MeshFilter::EditableMesh() {
    if (!_mesh) {
        _mesh = std::make_shared<Mesh>();
    }
    return *_mesh;
}

}  // namespace engine
