/*
 * Registers the plain project behaviour with the engine's type registry.
 */
#include "tests/framework/core/TestBootstraps.h"

#include "engine/core/TypeRegistry.h"

namespace norix::coretest {

ENGINE_REGISTER_TYPE(PlainProjectBehaviour);

}  // namespace norix::coretest
