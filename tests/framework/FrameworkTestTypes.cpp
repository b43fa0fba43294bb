// The framework (and engine) types this test program's files name.
#include "tests/support/TestTypes.h"

#include "framework/sdk/FrameworkTypes.h"

namespace testsupport {

void RegisterTestTypes() {
    norix::RegisterFrameworkTypes();
}

}  // namespace testsupport
