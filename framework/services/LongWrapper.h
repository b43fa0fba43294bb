#pragma once
// A mutable 64-bit integer with guarded sums (see NumberWrapper).

#include <cstdint>

#include "framework/services/NumberWrapper.h"

namespace norix {

using LongWrapper = NumberWrapper<std::int64_t>;

}  // namespace norix
