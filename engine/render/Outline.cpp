/*
 * Keeps the list of enabled outlines and works out, when asked, which renderers each one covers.
 * OnEnable and OnDisable keep the list in step, and CollectParts walks the object's tree afresh on
 * each call, so nothing about the parts is cached.
 */
#include "engine/render/Outline.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/EnabledList.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Mesh.h"

namespace engine {

namespace {

EnabledList<Outline>& Enabled() {
    static EnabledList<Outline> list;
    return list;
}

void Collect(const Transform& transform, std::vector<MeshRenderer*>& out) {
    const GameObject& object = transform.GetGameObject();
    // An inactive object ends the walk for its whole subtree, whereas a disabled renderer or an
    // empty mesh leaves out only itself and its children are still visited.
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
        renderer != nullptr && renderer->IsEnabled()) {
        MeshFilter* filter = renderer->Filter();
        const Mesh* mesh = filter != nullptr ? filter->GetMesh() : nullptr;
        if (mesh != nullptr && !mesh->Indices().empty()) {
            out.push_back(renderer);
        }
    }
    for (const Transform* child : transform.Children()) {
        Collect(*child, out);
    }
}

}  // namespace

float Outline::PixelWidth(float viewHeight) const {
    // A width of 3 gives 2 pixels in a 720-line view; at 270 lines it would be 0.75 and is raised
    // to 1. A width of zero also gives 1.
    return std::max(width * viewHeight / kReferenceHeight, 1.0f);
}

void Outline::CollectParts(std::vector<MeshRenderer*>& out) const {
    if (HasGameObject()) {
        Collect(GetTransform(), out);
    }
}

std::span<Outline* const> Outline::AllEnabled() {
    return Enabled().Items();
}

void Outline::OnEnable() {
    Enabled().Add(this);
}

void Outline::OnDisable() {
    Enabled().Remove(this);
}

}  // namespace engine
