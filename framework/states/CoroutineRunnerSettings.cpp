#include "framework/states/CoroutineRunnerSettings.h"

namespace norix {}  // namespace norix
