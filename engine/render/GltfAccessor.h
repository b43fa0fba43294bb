#pragma once
// Reading a glTF accessor's elements safely: where they sit in their buffer, checked against the
// buffer's size before anything is read, and each component as a float (normalised integers
// scaled to [0, 1]) or as an index.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace tinygltf {
class Model;
}

namespace engine {

struct GltfAccessor {
    const unsigned char* data = nullptr;
    std::size_t stride = 0;
    std::size_t count = 0;
    int componentType = 0;
    int components = 0;
    bool normalized = false;

    float Get(std::size_t i, int c) const;
    std::uint32_t Index(std::size_t i) const;

    // Accessor `index` of the model; none when it is out of range, sparse, or reaches past its
    // buffer view or buffer.
    static std::optional<GltfAccessor> Of(const tinygltf::Model& model, int index);
};

}  // namespace engine
