#pragma once
// The running game's layer names and which pairs of layers touch, built from the collision
// matrix asset and changed at run time through Physics::IgnoreLayerCollision.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class CollisionMatrix;

class PhysicsLayers {
public:
    static constexpr int kCount = 32;

    // Every pair touches; layer 0 is "Default".
    PhysicsLayers();

    // Names and ignored pairs from the asset; a name it does not know is reported and skipped.
    void Apply(const CollisionMatrix& matrix);

    bool Collides(int a, int b) const {
        return InRange(a) && InRange(b) && (_rows[Index(a)] >> b & 1u) != 0;
    }
    void SetCollides(int a, int b, bool collide);

    // Empty for an unnamed or out-of-range layer.
    std::string_view Name(int layer) const;
    // -1 when no layer has that name.
    int Find(std::string_view name) const;

private:
    static bool InRange(int layer) { return layer >= 0 && layer < kCount; }
    static std::size_t Index(int layer) { return static_cast<std::size_t>(layer); }

    std::array<std::string, kCount> _names;
    std::array<std::uint32_t, kCount> _rows;
};

}  // namespace engine
