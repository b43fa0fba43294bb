#pragma once
// A clear coloured contour around every mesh of the object and its children while enabled. Each
// mesh gets a shell child: the mesh grown by `width` metres about its centre, turned inside out
// and drawn unlit in `color`, so only the rim around the silhouette shows, against ground and sky
// alike. Shells are built when the component wakes, from the meshes there are then, so switching
// the outline on later only shows them.

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Mesh;

class Outline final : public Behaviour {
public:
    glm::vec4 color{1.0f, 0.15f, 0.1f, 1.0f};
    float width = 0.12f;  // metres, on every side

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Shells shown right now.
    bool IsShown() const { return _shown; }
    std::size_t ShellCount() const { return _shells.size(); }

    // `mesh` grown by `grow` (local units per axis) about its bounds centre, with its triangles
    // and normals turned inside out.
    static std::shared_ptr<Mesh> BuildShell(const Mesh& mesh, const glm::vec3& grow);

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("color", color);
        v("width", width);
    }

private:
    void Build();
    void Show(bool shown);

    std::vector<Ref<GameObject>> _shells;
    bool _built = false;
    bool _shown = false;
};

}  // namespace engine
