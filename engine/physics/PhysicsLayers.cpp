/*
 * Keeps 32 layer names and one 32-bit row per layer, where bit b of row a says whether a and b
 * touch. Everything touches at first; Apply then takes in the names and clears the ignored pairs,
 * and SetCollides is the one place that edits rows after construction.
 */
#include "engine/physics/PhysicsLayers.h"

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/physics/CollisionMatrix.h"

namespace engine {

PhysicsLayers::PhysicsLayers() {
    _rows.fill(0xFFFFFFFFu);
    _names[0] = "Default";
}

void PhysicsLayers::Apply(const CollisionMatrix& matrix) {
    const auto& layers = matrix.Layers();
    if (layers.size() > static_cast<std::size_t>(kCount)) {
        Console::Error(fmt::format("CollisionMatrix: {} layer names given, only {} layers exist",
                                   layers.size(), kCount));
    }
    // Names must be in place before the pairs below, which are looked up by name. An empty entry
    // keeps the present name, so layer 0 stays "Default" if the asset leaves it blank.
    for (std::size_t i = 0; i < layers.size() && i < _names.size(); ++i) {
        if (!layers[i].empty()) {
            _names[i] = layers[i];
        }
    }
    for (const auto& pair : matrix.IgnoredPairs()) {
        const int a = Find(pair[0]);
        const int b = Find(pair[1]);
        if (a < 0 || b < 0) {
            Console::Error(fmt::format("CollisionMatrix: unknown layer '{}' in the pair '{}', '{}'",
                                       a < 0 ? pair[0] : pair[1], pair[0], pair[1]));
            continue;
        }
        SetCollides(a, b, false);
    }
}

// Both rows change together to keep the table symmetric, as Collides reads only row a. Separating
// 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
void PhysicsLayers::SetCollides(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) {
        return;
    }
    const std::uint32_t bitB = 1u << b;
    const std::uint32_t bitA = 1u << a;
    if (collide) {
        _rows[Index(a)] |= bitB;
        _rows[Index(b)] |= bitA;
    } else {
        _rows[Index(a)] &= ~bitB;
        _rows[Index(b)] &= ~bitA;
    }
}

std::string_view PhysicsLayers::Name(int layer) const {
    return InRange(layer) ? std::string_view(_names[Index(layer)]) : std::string_view();
}

int PhysicsLayers::Find(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) {
        return -1;
    }
    // If two layers share a name, the lower index wins.
    for (int i = 0; i < kCount; ++i) {
        if (_names[Index(i)] == name) {
            return i;
        }
    }
    return -1;
}

}  // namespace engine
