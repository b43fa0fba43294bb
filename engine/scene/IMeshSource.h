#pragma once
// A component that shows geometry (the renderer's MeshFilter), as colliders and the navigation
// baker read it without knowing the renderer.

namespace engine {

class Mesh;

class IMeshSource {
public:
    virtual ~IMeshSource() = default;
    // The mesh shown now, or null.
    virtual Mesh* GetMesh() = 0;
};

}  // namespace engine
