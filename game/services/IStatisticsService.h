#pragma once
// The play-time counter. It has no operations of its own: the container drives it every physics
// step and the save/load service collects its total.

#include "framework/core/IProjectService.h"

namespace game {

class IStatisticsService : public virtual norix::IProjectService {};

}  // namespace game
