/*
 * Turns loaded model data into child objects, or gives copied children their meshes again. Awake
 * gets the shared data first and then takes one path: marked children already present are only
 * relinked, absent data gives the placeholder, and otherwise the nodes are built in list order.
 * Child makes every object on the last two paths, and the ModelNode mark it adds is what Built and
 * Relink search for later.
 */
#include "engine/render/Model.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"
#include "engine/scene/Resources.h"

namespace engine {

namespace {

GameObject& Child(Transform& parent, std::string name, int node, int part) {
    GameObject& object = GameObject::Create(std::move(name));
    object.SetLayer(parent.GetGameObject().GetLayer());
    object.GetTransform().SetParent(&parent, false);
    auto& mark = object.AddComponent<ModelNode>();
    mark.node = node;
    mark.part = part;
    return object;
}

void Show(GameObject& object, const ModelData::Part& part) {
    object.AddComponent<MeshFilter>().SetMesh(part.mesh);
    Material& material = object.AddComponent<MeshRenderer>().material;
    material.color = part.look.color;
    material.texture = part.look.texture;
    material.transparent = part.look.transparent;
    material.lit = part.look.lit;
}

void BuildPlaceholder(Transform& parent) {
    // Node -1 still counts as a mark, so Built finds the box in a copy and no second one is made,
    // while Relink passes it over.
    GameObject& box = Child(parent, "MissingModel", -1, 0);
    box.AddComponent<MeshFilter>().primitive = PrimitiveType::Box;
    Material& material = box.AddComponent<MeshRenderer>().material;
    material.color = {1.0f, 0.0f, 1.0f, 1.0f};
    material.lit = false;
}

}  // namespace

bool Model::Built() const {
    // Looking at direct children is enough, because a build hangs its root nodes, or the
    // placeholder, straight under this object.
    for (const Transform* child : GetTransform().Children()) {
        if (child->GetGameObject().GetComponent<ModelNode>() != nullptr) {
            return true;
        }
    }
    return false;
}

void Model::Relink(Transform& at, const ModelData& data) {
    for (Transform* child : at.Children()) {
        GameObject& object = child->GetGameObject();
        if (object.GetComponent<Model>() != nullptr) {
            continue;  // another model's children, linked by that model
        }
        const ModelNode* mark = object.GetComponent<ModelNode>();
        MeshFilter* filter = object.GetComponent<MeshFilter>();
        // Marks are plain reflected numbers and need not fit the data loaded now, so both indices
        // are checked before use. A filter whose mark does not fit is left as it is.
        if (mark != nullptr && filter != nullptr && mark->node >= 0 &&
            static_cast<std::size_t>(mark->node) < data.nodes.size()) {
            const auto& parts = data.nodes[mark->node].parts;
            if (mark->part >= 0 && static_cast<std::size_t>(mark->part) < parts.size()) {
                filter->SetMesh(parts[mark->part].mesh);
            }
        }
        Relink(*child, data);
    }
}

void Model::Awake() {
    Transform& own = GetTransform();
    std::shared_ptr<const ModelData> data;
    if (Resources::HasCurrent()) {
        data = ModelLibrary::Load(Resources::Current().Root(), model);
    }
    if (Built()) {
        if (data) {
            Relink(own, *data);
        }
        return;
    }
    if (!data) {
        BuildPlaceholder(own);
        return;
    }
    std::vector<Transform*> made;
    made.reserve(data->nodes.size());
    for (std::size_t n = 0; n < data->nodes.size(); ++n) {
        const ModelData::Node& node = data->nodes[n];
        // made[i] holds the transform of node i, so a parent must stand earlier in the list than
        // its children.
        Transform& parent = node.parent >= 0 ? *made[node.parent] : own;
        GameObject& object = Child(parent, node.name, static_cast<int>(n), 0);
        Transform& transform = object.GetTransform();
        transform.SetLocalPosition(node.position);
        transform.SetLocalRotation(node.rotation);
        transform.SetLocalScale(node.scale);
        for (std::size_t i = 0; i < node.parts.size(); ++i) {
            // Part 0 goes on the node's own object and later parts on children: a node "Body" with
            // three parts gives Body, Body_1 and Body_2, all marked with the same node index.
            Show(i == 0 ? object
                        : Child(transform, node.name + "_" + std::to_string(i), static_cast<int>(n),
                                static_cast<int>(i)),
                 node.parts[i]);
        }
        made.push_back(&transform);
    }
}

}  // namespace engine
