/*
 * Turns an accessor of a loaded glTF model into a pointer, a stride and a count, and reads single
 * values through them. Of does the checking once; Get and Index rely on it and do not compare the
 * element number with count, so callers must stay below count. The bytes remain the model's, which
 * must outlive the result.
 */
#include "engine/render/GltfAccessor.h"

#include <tiny_gltf.h>

#include <cstring>

namespace engine {

float GltfAccessor::Get(std::size_t i, int c) const {
    // A component the element does not have (a file giving its texture coordinates one value
    // each, say) reads as 0, never past the element.
    if (c < 0 || c >= components) {
        return 0.0f;
    }
    // Values are copied out with memcpy since a file's offsets and strides need not be aligned for
    // the type.
    const unsigned char* p = data + i * stride;
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f = 0.0f;
            std::memcpy(&f, p + c * 4, 4);
            return f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            // A normalised 51 reads as 0.2, a plain one as 51.
            return normalized ? p[c] / 255.0f : p[c];
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t u = 0;
            std::memcpy(&u, p + c * 2, 2);
            return normalized ? u / 65535.0f : u;
        }
        default:
            return 0.0f;
    }
}

std::uint32_t GltfAccessor::Index(std::size_t i) const {
    const unsigned char* p = data + i * stride;
    // By the size of a component, so that a file giving its indices an odd type (signed bytes,
    // say) is read within its element, never past it.
    switch (tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(componentType))) {
        case 1:
            return p[0];
        case 2: {
            std::uint16_t u = 0;
            std::memcpy(&u, p, 2);
            return u;
        }
        default: {
            std::uint32_t u = 0;
            std::memcpy(&u, p, 4);
            return u;
        }
    }
}

std::optional<GltfAccessor> GltfAccessor::Of(const tinygltf::Model& m, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m.accessors.size()) {
        return std::nullopt;
    }
    const tinygltf::Accessor& a = m.accessors[index];
    // A sparse accessor keeps some values elsewhere, so its view alone would give wrong numbers.
    if (a.sparse.isSparse || a.bufferView < 0 ||
        static_cast<std::size_t>(a.bufferView) >= m.bufferViews.size()) {
        return std::nullopt;
    }
    const tinygltf::BufferView& bv = m.bufferViews[a.bufferView];
    if (bv.buffer < 0 || static_cast<std::size_t>(bv.buffer) >= m.buffers.size()) {
        return std::nullopt;
    }
    const std::vector<unsigned char>& bytes = m.buffers[bv.buffer].data;
    const int componentSize = tinygltf::GetComponentSizeInBytes(a.componentType);
    const int components = tinygltf::GetNumComponentsInType(a.type);
    if (componentSize <= 0 || components <= 0) {
        return std::nullopt;
    }
    GltfAccessor v;
    v.componentType = a.componentType;
    v.components = components;
    v.normalized = a.normalized;
    v.count = a.count;
    const std::size_t element = static_cast<std::size_t>(componentSize) * components;
    // A byteStride of 0 means the elements are packed back to back.
    v.stride = bv.byteStride != 0 ? bv.byteStride : element;
    const std::size_t start = bv.byteOffset + a.byteOffset;
    // The last element needs its own bytes, not a full stride: 3 elements of 12 bytes at stride 16
    // take 44, not 48. A count of 0 is handled apart because count - 1 would wrap round.
    const std::size_t span = a.count == 0 ? 0 : v.stride * (a.count - 1) + element;
    if (start + span > bytes.size() || a.byteOffset + span > bv.byteLength) {
        return std::nullopt;
    }
    v.data = bytes.data() + start;
    return v;
}

}  // namespace engine
