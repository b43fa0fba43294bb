// The engine types this test program's files name.
#include "tests/support/TestTypes.h"

#include "engine/runtime/EngineTypes.h"

namespace testsupport {

void RegisterTestTypes() {
    engine::RegisterEngineTypes();
}

}  // namespace testsupport
