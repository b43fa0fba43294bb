#pragma once
// A model file as the scene needs it, already in the engine's axes: its nodes (parents before
// children) with their local placement, and on each node the meshes it shows with their
// materials. Shared by every object that shows the model; never changed after loading.

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Mesh.h"

namespace engine {

struct ModelData {
    // The fields of a MeshRenderer's material that a model file sets.
    struct Look {
        glm::vec4 color{1.0f};
        std::string texture;  // a TextureImages name, or empty
        bool transparent = false;
        bool lit = true;
    };
    struct Part {
        std::shared_ptr<Mesh> mesh;
        Look look;
    };
    struct Node {
        std::string name;
        int parent = -1;  // index into nodes, -1 for a root
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        std::vector<Part> parts;
    };
    std::vector<Node> nodes;
};

}  // namespace engine
