#pragma once
// Marker of the framework's own services, the ones the master settings switch on. A lookup that
// misses one of them advises switching it on instead of registering it.

#include "framework/core/IProjectService.h"

namespace norix {

class INorixService : public virtual IProjectService {};

}  // namespace norix
