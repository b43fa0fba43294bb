#pragma once
// Severity of a console line. Listeners of the console's message event pick lines by it (the
// crash reporter, for one, only wants exceptions).

#include "engine/core/EnumNames.h"

namespace engine {

enum class LogKind { Log, Warning, Error, Exception };
ENGINE_ENUM_NAMES(LogKind, Log, Warning, Error, Exception)

}  // namespace engine
