#include "engine/render/Shader.h"

namespace engine {}  // namespace engine
