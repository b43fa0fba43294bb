#pragma once
// Marker: the service lives while its scene is loaded and goes with the scene.

#include "framework/core/IService.h"

namespace norix {

class ISceneService : public virtual IService {};

}  // namespace norix
