#include "framework/states/SceneLoaderSettings.h"

namespace norix {}  // namespace norix
