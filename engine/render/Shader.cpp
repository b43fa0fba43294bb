/*
 * Registers the Shader type; its behaviour is all in the header.
 */
#include "engine/render/Shader.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_TYPE(Shader);

}  // namespace engine
