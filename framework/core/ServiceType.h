#pragma once
// Lifetime of a service: for the whole run or while one scene is loaded. The marker interface a
// service class implements decides it; the value here only names it in log lines.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace norix {

enum class ServiceType : std::int32_t { Unknown = 0, Project = 1, Scene = 2 };
ENGINE_ENUM_NAMES(ServiceType, Unknown, Project, Scene)

}  // namespace norix
