/*
 * Turns layer names into 32-bit masks and back, and reads and writes such masks as JSON fields.
 * Name lookups go through the current physics world's layer table, so the same name can give a
 * different bit under another collision matrix. Reading a list of names uses the same lookup.
 */
#include "engine/physics/LayerMask.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// The fallback is static because LayerToName hands out a view into the table's strings, which must
// outlive this call.
const PhysicsLayers& Names() {
    static const PhysicsLayers fallback;  // no engine: only "Default" has a name
    const PhysicsWorld* world = PhysicsWorld::Current();
    return world != nullptr ? world->Layers() : fallback;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    return Names().Find(name);
}

std::string_view LayerMask::LayerToName(int layer) {
    return Names().Name(layer);
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) {
            mask |= 1u << layer;
        }
    }
    return mask;
}

// Any value that is neither an integer nor an array leaves the mask as it was. In a list, a bad
// entry is reported and skipped while the rest still count: names on layers 0 and 3 give 1 | 8 =
// 9.
void FieldCodec<LayerMask>::Read(const nlohmann::json& j, LayerMask& mask, JsonReadContext& ctx) {
    if (j.is_number_integer()) {
        const auto bits = j.get<std::int64_t>();
        // Masks are written unsigned; a signed -1 (all layers) reads the same.
        mask.value = static_cast<std::uint32_t>(bits);
        return;
    }
    if (!j.is_array()) {
        return;
    }
    std::uint32_t bits = 0;
    for (const auto& name : j) {
        const int layer = name.is_string() ? LayerMask::NameToLayer(name.get<std::string>()) : -1;
        if (layer < 0) {
            Console::Error(
                fmt::format("{}: unknown layer {} in a layer mask", ctx.source, name.dump()));
            continue;
        }
        bits |= 1u << layer;
    }
    mask.value = bits;
}

void FieldCodec<LayerMask>::Write(nlohmann::json& j, const LayerMask& mask, JsonWriteContext&) {
    j = mask.value;
}

}  // namespace engine
