#pragma once
// A mutable 64-bit float with guarded sums (see NumberWrapper).

#include "framework/services/NumberWrapper.h"

namespace norix {

using DoubleWrapper = NumberWrapper<double>;

}  // namespace norix
