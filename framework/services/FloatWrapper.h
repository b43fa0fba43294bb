#pragma once
// A mutable 32-bit float with guarded sums (see NumberWrapper).

#include "framework/services/NumberWrapper.h"

namespace norix {

using FloatWrapper = NumberWrapper<float>;

}  // namespace norix
