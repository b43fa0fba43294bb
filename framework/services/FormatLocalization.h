#pragma once
// Which set of unit labels a localized duration uses: the short one ("5m") or the longer one.

#include "engine/core/EnumNames.h"

namespace norix {

enum class FormatLocalization { Short = 0, Average = 1 };
ENGINE_ENUM_NAMES(FormatLocalization, Short, Average)

}  // namespace norix
