/*
 * Turns a mesh into GPU buffers and draws them as indexed triangles. Prepare looks up the copy
 * stored on the mesh, makes another if that one belongs to a different GL context, and runs Upload
 * when the versions differ. The vertex array records buffers and layout at upload, so Draw has
 * only to bind it. Call Draw on a pointer fresh from Prepare, with the shader program already in
 * use.
 */
#include "engine/render/gl/GlMesh.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <vector>

#include "engine/core/Console.h"
#include "engine/render/gl/GlContextLife.h"

namespace engine::gl {

namespace {
constexpr int kFloatsPerVertex = 8;  // position 3, normal 3, uv 2
constexpr int kColorFloats = 4;      // only in meshes that have colours
}  // namespace

GlMesh::~GlMesh() {
    // GL names count only in the context that made them. After a context change the same numbers
    // may belong to other objects, so they are dropped without deleting.
    if (_context != 0 && _context == GlContextLife::Current()) {
        glDeleteVertexArrays(1, &_vao);
        glDeleteBuffers(1, &_vertexBuffer);
        glDeleteBuffers(1, &_indexBuffer);
    }
}

GlMesh* GlMesh::Prepare(const Mesh& mesh) {
    auto* gpu = dynamic_cast<GlMesh*>(mesh.GpuData());
    if (gpu == nullptr || gpu->_context != GlContextLife::Current()) {
        auto made = std::make_unique<GlMesh>();
        // Taken before the move, which leaves `made` empty; from then on the mesh holds the
        // object.
        gpu = made.get();
        mesh.SetGpuData(std::move(made));
    }
    if (gpu->_version != mesh.Version()) {
        gpu->_drawable = gpu->Upload(mesh);
        gpu->_version = mesh.Version();
    }
    return gpu->_drawable ? gpu : nullptr;
}

bool GlMesh::Upload(const Mesh& mesh) {
    // Tested before validity, so an empty mesh is skipped without an error in the console.
    if (mesh.Indices().empty()) {
        return false;
    }
    if (!mesh.IsValid()) {
        Console::Error(
            fmt::format("Mesh of {} vertices and {} indices is not drawn: an index is "
                        "out of range, a triangle is incomplete, or normals or uvs "
                        "do not match the vertices",
                        mesh.Vertices().size(), mesh.Indices().size()));
        return false;
    }
    // Names are generated once; a later version refills the same buffers, since glBufferData
    // replaces the whole store.
    if (_context == 0) {
        _context = GlContextLife::Current();
        glGenVertexArrays(1, &_vao);
        glGenBuffers(1, &_vertexBuffer);
        glGenBuffers(1, &_indexBuffer);
    }
    const auto& positions = mesh.Vertices();
    const auto& normals = mesh.Normals();
    const auto& uvs = mesh.Uvs();
    const auto& colors = mesh.Colors();
    // 8 floats make a 32-byte stride; with colours it is 12 floats, 48 bytes.
    const int floats = kFloatsPerVertex + (colors.empty() ? 0 : kColorFloats);
    std::vector<float> interleaved;
    interleaved.reserve(positions.size() * floats);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Missing normals become straight up and missing uvs zero, which keeps the offsets below
        // the same for either kind of mesh.
        const glm::vec3 n = normals.empty() ? glm::vec3(0.0f, 1.0f, 0.0f) : normals[i];
        const glm::vec2 uv = uvs.empty() ? glm::vec2(0.0f) : uvs[i];
        interleaved.insert(interleaved.end(), {positions[i].x, positions[i].y, positions[i].z, n.x,
                                               n.y, n.z, uv.x, uv.y});
        if (!colors.empty()) {
            interleaved.insert(interleaved.end(),
                               {colors[i].x, colors[i].y, colors[i].z, colors[i].w});
        }
    }
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so `_vao` must be bound by now.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    const GLsizei stride = floats * static_cast<GLsizei>(sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
    // Without colours the attribute reads its constant, white (set by the renderer).
    if (colors.empty()) {
        // Needed on a refresh: the vertex array would still have the attribute enabled from a
        // version that had colours.
        glDisableVertexAttribArray(3);
    } else {
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(8 * sizeof(float)));
    }
    glBindVertexArray(0);
    _indexCount = static_cast<int>(mesh.Indices().size());
    return true;
}

// Leaves the vertex array bound; the null pointer means offset zero in the index buffer.
void GlMesh::Draw() const {
    glBindVertexArray(_vao);
    glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine::gl
