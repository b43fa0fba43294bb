#pragma once
// A mutable 32-bit integer with guarded sums (see NumberWrapper).

#include <cstdint>

#include "framework/services/NumberWrapper.h"

namespace norix {

using IntWrapper = NumberWrapper<std::int32_t>;

}  // namespace norix
