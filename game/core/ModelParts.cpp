/*
 * Walks a transform tree depth first to gather the nodes whose names match, and sizes a node by
 * its mesh bounds. The gathered pointers refer to nodes of the live tree, a parent before its
 * children.
 */
#include "game/core/ModelParts.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Model.h"

namespace game {

namespace {

void Collect(engine::Transform& at, std::string_view prefix, bool exact,
             std::vector<engine::Transform*>& out) {
    for (engine::Transform* child : at.Children()) {
        const engine::GameObject& object = child->GetGameObject();
        const std::string& name = object.GetName();
        const bool named = exact ? name == prefix : name.starts_with(prefix);
        const auto* mark = object.GetComponent<engine::ModelNode>();
        if (named && (mark == nullptr || mark->part == 0)) {
            out.push_back(child);
        }
        // The descent goes on below matched and skipped nodes alike, so nested matches are found
        // too; the root itself is not tested.
        Collect(*child, prefix, exact, out);
    }
}

}  // namespace

std::vector<engine::Transform*> FindModelParts(engine::Transform& root, std::string_view prefix,
                                               bool exact) {
    std::vector<engine::Transform*> found;
    Collect(root, prefix, exact, found);
    return found;
}

float ModelPartRadius(const engine::Transform& part, float fallback) {
    auto* filter = part.GetGameObject().GetComponent<engine::MeshFilter>();
    const engine::Mesh* mesh = filter != nullptr ? filter->GetMesh() : nullptr;
    if (mesh == nullptr) {
        return fallback;
    }
    // Only the node's own y scale counts, not its parents': bounds from -0.3 to 0.3 at scale 2
    // give 0.6.
    const float half = (mesh->BoundsMax().y - mesh->BoundsMin().y) * 0.5f * part.GetLocalScale().y;
    return half > 1e-4f ? half : fallback;
}

}  // namespace game
