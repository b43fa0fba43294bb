#pragma once
// A set of object layers as one 32-bit mask (bit n: layer n), and the layer names of the
// collision matrix. As a reflected field it reads a number or a list of layer names
// ("_groundLayer": ["Ground"]) and writes the number.

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Reflection.h"

namespace engine {

struct LayerMask {
    std::uint32_t value = 0;

    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer & 1u); }
    operator std::uint32_t() const { return value; }  // NOLINT: a mask is its bits

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer.
    static std::string_view LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
};

template <>
struct FieldCodec<LayerMask> {
    static void Read(const nlohmann::json& j, LayerMask& mask, JsonReadContext& ctx);
    static void Write(nlohmann::json& j, const LayerMask& mask, JsonWriteContext& ctx);
    static void Clone(const LayerMask& src, LayerMask& dst, CloneContext&) { dst = src; }
};

}  // namespace engine
