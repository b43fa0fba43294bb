#pragma once
// One kind of scattered prop (grass tufts, bushes, a kind of tree, rocks) and where it may grow:
// on which painted ground layer and how densely, how steep the ground may be, how far apart two
// of them stand, how much each copy varies, and how far away it is still drawn.

#include <string>

#include <glm/vec2.hpp>

namespace engine {

struct VegetationRule {
    std::string model;  // resources path of the model, without extension
    // A plainer model for the cells whose centre lies past `farDistance` (0: none).
    std::string farModel;
    float farDistance = 0.0f;
    int layer = 3;                // splat channel it grows on: 0 road, 1 dirt, 2 rock, 3 grass
    float minWeight = 0.5f;       // least weight of that layer under a copy
    float density = 1.0f;         // copies per 100 square metres of full-weight ground
    float maxSlope = 30.0f;       // degrees from level
    float spacing = 2.0f;         // metres kept free around each copy, from every other copy
    float clearance = 0.0f;       // extra metres kept from the keep-out areas
    glm::vec2 scale{0.8f, 1.2f};  // uniform scale, least and most
    float tint = 0.1f;            // brightness varies by up to this fraction
    float drawDistance = 300.0f;  // metres; copies shrink away over the last fifth
    bool castShadows = true;
    // Metres within which copies cast shadows, shrinking away over the last fifth: the sun's
    // map is costly to fill with whole woods, and far shadows are lost in the fog anyway.
    float shadowDistance = 60.0f;

    template <class V>
    void Reflect(V& v) {
        v("model", model);
        v("farModel", farModel);
        v("farDistance", farDistance);
        v("layer", layer);
        v("minWeight", minWeight);
        v("density", density);
        v("maxSlope", maxSlope);
        v("spacing", spacing);
        v("clearance", clearance);
        v("scale", scale);
        v("tint", tint);
        v("drawDistance", drawDistance);
        v("castShadows", castShadows);
        v("shadowDistance", shadowDistance);
    }
};

// Ground kept clear: a strip of `radius` metres around the segment from `from` to `to` (x, z);
// a point when both ends are the same (a spawn point, a building).
struct VegetationKeepOut {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    float radius = 4.0f;

    template <class V>
    void Reflect(V& v) {
        v("from", from);
        v("to", to);
        v("radius", radius);
    }
};

}  // namespace engine
