#pragma once
// One console line as its listeners see it. The views point into the caller's text and are only
// valid while the handler runs; copy what you keep.

#include <string_view>

#include "engine/core/LogKind.h"

namespace engine {

struct LogMessage {
    std::string_view text;
    std::string_view stackTrace;
    LogKind kind;
};

}  // namespace engine
