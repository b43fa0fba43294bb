#pragma once
// What the remote-configuration client's dependency check found. A desktop build carries
// everything it needs, so the check always answers Available there.

#include "engine/core/EnumNames.h"

namespace engine::sdk {

enum class DependencyStatus { Available, Missing, Outdated, Disabled, Unknown };
ENGINE_ENUM_NAMES(DependencyStatus, Available, Missing, Outdated, Disabled, Unknown)

}  // namespace engine::sdk
