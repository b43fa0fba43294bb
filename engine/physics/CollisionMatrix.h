#pragma once
// The physics layer set-up as a settings asset ("Physics/CollisionMatrix"): the names of the 32
// object layers (index = layer number, empty = unnamed) and the pairs of layers whose colliders
// never touch. Without the asset every layer touches every other.
//
//   { "$type": "CollisionMatrix",
//     "layers": ["Default", "", "", "", "", "UI", "", "", "Ground", "Objects"],
//     "ignore": [["UI", "Default"], ["UI", "Ground"]] }

#include <array>
#include <string>
#include <vector>

#include "engine/scene/Asset.h"

namespace engine {

class CollisionMatrix final : public Asset {
public:
    const std::vector<std::string>& Layers() const { return _layers; }
    const std::vector<std::array<std::string, 2>>& IgnoredPairs() const { return _ignore; }

    template <class V>
    void Reflect(V& v) {
        v("layers", _layers);
        v("ignore", _ignore);
    }

private:
    std::vector<std::string> _layers;
    std::vector<std::array<std::string, 2>> _ignore;
};

}  // namespace engine
