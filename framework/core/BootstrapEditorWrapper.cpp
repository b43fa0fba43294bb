#include "framework/core/BootstrapEditorWrapper.h"

namespace norix {}  // namespace norix
