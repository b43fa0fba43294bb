#pragma once
// Level of a log line. Info, Verbose and Debug go to the console's info severity, Warning to
// warning, Error and Critical to error.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace norix {

enum class LogType : std::int32_t {
    Info = 0,
    Verbose = 1,
    Debug = 2,
    Warning = 3,
    Error = 4,
    Critical = 5
};
ENGINE_ENUM_NAMES(LogType, Info, Verbose, Debug, Warning, Error, Critical)

}  // namespace norix
