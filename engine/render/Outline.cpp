/*
 * Builds one inverted shell per drawn mesh in the hierarchy and switches those shells on and off
 * with the component. Awake and OnEnable both ask for the build, and a flag lets it run once.
 * CollectFilters gathers the meshes before the first shell is added, BuildShell does the geometry,
 * and Show sets the shells active or not.
 */
#include "engine/render/Outline.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

ENGINE_REGISTER_TYPE(Outline);

namespace {

constexpr const char* kShellName = "Outline";

void CollectFilters(Transform& transform, std::vector<MeshFilter*>& out) {
    GameObject& object = transform.GetGameObject();
    // Shells carry this name, so a nested outline's shells are not outlined again. Any object of
    // that name is passed over with all its children.
    if (object.GetName() == kShellName) {
        return;
    }
    if (MeshFilter* filter = object.GetComponent<MeshFilter>();
        filter != nullptr && object.GetComponent<MeshRenderer>() != nullptr) {
        out.push_back(filter);
    }
    for (Transform* child : transform.Children()) {
        CollectFilters(*child, out);
    }
}

}  // namespace

std::shared_ptr<Mesh> Outline::BuildShell(const Mesh& mesh, const glm::vec3& grow) {
    const glm::vec3 centre = (mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f;
    const glm::vec3 half = (mesh.BoundsMax() - mesh.BoundsMin()) * 0.5f;
    glm::vec3 scale(1.0f);
    for (int axis = 0; axis < 3; ++axis) {
        // A flat axis, such as a plane's y, keeps scale 1 to avoid dividing by zero. A half size
        // of 0.5 grown by 0.12 gives 0.62 / 0.5 = 1.24.
        if (half[axis] > 1e-5f) {
            scale[axis] = (half[axis] + grow[axis]) / half[axis];
        }
    }
    std::vector<glm::vec3> vertices;
    vertices.reserve(mesh.Vertices().size());
    for (const glm::vec3& v : mesh.Vertices()) {
        vertices.push_back(centre + (v - centre) * scale);
    }
    std::vector<glm::vec3> normals;
    normals.reserve(mesh.Normals().size());
    for (const glm::vec3& n : mesh.Normals()) {
        normals.push_back(-n);
    }
    std::vector<std::uint32_t> indices = mesh.Indices();
    // Swapping two corners reverses the winding: 0, 1, 2 becomes 0, 2, 1.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::swap(indices[i + 1], indices[i + 2]);
    }
    auto shell = std::make_shared<Mesh>();
    shell->SetVertices(std::move(vertices));
    shell->SetNormals(std::move(normals));
    shell->SetIndices(std::move(indices));
    return shell;
}

void Outline::Awake() {
    Build();
}

void Outline::OnEnable() {
    Build();
    Show(true);
}

void Outline::OnDisable() {
    Show(false);
}

void Outline::Build() {
    if (_built) {
        return;
    }
    // Set even if nothing is found below, so meshes that arrive later get no shell.
    _built = true;
    std::vector<MeshFilter*> filters;
    CollectFilters(GetTransform(), filters);
    for (MeshFilter* filter : filters) {
        const Mesh* mesh = filter->GetMesh();
        if (mesh == nullptr || mesh->Indices().empty()) {
            continue;
        }
        GameObject& owner = filter->GetGameObject();
        // The width is in metres whatever the part's scale.
        const glm::vec3 scale = owner.GetTransform().GetLossyScale();
        glm::vec3 grow;
        for (int axis = 0; axis < 3; ++axis) {
            // At scale 2 a width of 0.12 becomes 0.06 local units. abs handles mirrored parts, and
            // the floor keeps a zero scale from dividing by zero.
            grow[axis] = width / std::max(std::abs(scale[axis]), 1e-4f);
        }
        GameObject& shell = GameObject::Create(kShellName);
        shell.SetLayer(owner.GetLayer());
        shell.GetTransform().SetParent(&owner.GetTransform(), false);
        shell.AddComponent<MeshFilter>().SetMesh(BuildShell(*mesh, grow));
        MeshRenderer& renderer = shell.AddComponent<MeshRenderer>();
        // Colour and width go into the shell at build time; later changes do not reach it.
        renderer.material.color = color;
        renderer.material.lit = false;
        shell.SetActive(false);
        _shells.emplace_back(&shell);
    }
}

void Outline::Show(bool shown) {
    _shown = shown;
    for (const Ref<GameObject>& shell : _shells) {
        if (GameObject* object = shell.Get()) {
            object->SetActive(shown);
        }
    }
}

}  // namespace engine
