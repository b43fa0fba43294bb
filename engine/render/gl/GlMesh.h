#pragma once
// A mesh's copy on the GPU: one interleaved vertex buffer (position, normal, uv, and colour when
// the mesh has colours), an index buffer and the vertex array that binds them. Uploaded again
// when the mesh's version changes.

#include <cstdint>

#include "engine/scene/Mesh.h"

namespace engine::gl {

class GlMesh final : public MeshGpuData {
public:
    ~GlMesh() override;

    // The mesh's GPU copy, made or refreshed as needed; null when the mesh cannot be drawn
    // (empty or invalid, which is logged once per version).
    static GlMesh* Prepare(const Mesh& mesh);

    void Draw() const;

private:
    bool Upload(const Mesh& mesh);

    unsigned _vao = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    int _indexCount = 0;
    std::uint64_t _version = 0;
    bool _drawable = false;
    int _context = 0;
};

}  // namespace engine::gl
