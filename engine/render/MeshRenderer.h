#pragma once
// Draws the mesh of the MeshFilter on the same object with its material. Windowed runs draw it
// for every camera whose culling mask holds the object's layer; headless runs keep the data.

#include <span>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

namespace engine {

class MeshFilter;

class MeshRenderer final : public Behaviour {
public:
    Material material;

    MeshFilter* Filter() const;

    static std::span<MeshRenderer* const> AllEnabled();
    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("material", material);
    }
};

}  // namespace engine
