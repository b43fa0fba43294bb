#pragma once
// Marker: the service lives for the whole run. Every project service interface derives from it.

#include "framework/core/IService.h"

namespace norix {

class IProjectService : public virtual IService {};

}  // namespace norix
