#include "framework/core/LoggerSettings.h"

namespace norix {}  // namespace norix
