#pragma once
// Marks level geometry for the navigation bake. Everything on this object and below it (active
// objects only) goes into the bake; a NavMeshSurface further down takes over its own subtree.
// Each object gives its drawn shape (the MeshFilter's mesh) or, when it draws none, the solid
// shapes of its colliders: terrain heights, mesh triangles and boxes (never triggers).
//
// A walkable surface (ground, roads) becomes mesh wherever its slope, headroom and steps allow.
// A surface with `walkable` off is an obstacle: nothing on it is walkable and the mesh around it
// keeps the agent radius away. Geometry under no surface is not seen by the bake at all.

#include "engine/core/Component.h"

namespace engine {

class NavMeshSurface final : public Component {
public:
    bool walkable = true;

    template <class V>
    void Reflect(V& v) {
        v("walkable", walkable);
    }
};

}  // namespace engine
