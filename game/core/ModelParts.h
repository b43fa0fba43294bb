#pragma once
// Finds the moving parts of the models an object shows (wheels, turrets, propellers) by the node
// names the model files give them. Meant to run once, when a component starts: it walks the whole
// tree under the root, so per-frame code keeps the transforms it answered.

#include <string_view>
#include <vector>

#include "engine/core/Transform.h"

namespace game {

// Every node under `root` whose name starts with `prefix` (or equals it, with `exact`), in tree
// order, each once: the extra children a model adds for a node's further materials turn with
// their node and are left out.
std::vector<engine::Transform*> FindModelParts(engine::Transform& root, std::string_view prefix,
                                               bool exact = false);

// The half height of what the node shows in its own axes (a wheel's radius when it turns about
// x), or `fallback` when it shows no mesh.
float ModelPartRadius(const engine::Transform& part, float fallback);

}  // namespace game
