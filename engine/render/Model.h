#pragma once
// Shows a model file under its object: on Awake the file's node tree is built as child objects,
// one per node with the node's name and placement, each with a MeshFilter and MeshRenderer for
// what the node shows (a node of several materials gets one child more per extra material).
// A prefab names the model by resources path, {"$type": "Model", "model": "Models/Enemies/
// Truck_LOD0"}; every copy builds its own children on the shared meshes. A missing or broken
// file shows a magenta box of 1 m instead, so the gap is seen and play goes on.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/ModelData.h"

namespace engine {

class Model final : public Behaviour {
public:
    std::string model;  // resources path without extension

    void Awake() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("model", model);
    }

private:
    // True when the children are already there (this object was copied from a built one).
    bool Built() const;
    // A copy keeps the children but not the meshes code gave their filters; give them again.
    void Relink(Transform& at, const ModelData& data);
};

// Marks each object a Model built with the node and part it shows, so a copy of a built object
// finds its meshes again instead of building a second set of children.
class ModelNode final : public Component {
public:
    int node = -1;  // -1: the placeholder of a missing model
    int part = 0;

    template <class V>
    void Reflect(V& v) {
        v("node", node);
        v("part", part);
    }
};

}  // namespace engine
