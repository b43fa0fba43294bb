#include "framework/core/NorixSettings.h"

namespace norix {}  // namespace norix
