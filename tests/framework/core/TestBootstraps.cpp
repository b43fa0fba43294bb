/*
 * Applies the test type macro to PlainProjectBehaviour in one source file.
 */
#include "tests/framework/core/TestBootstraps.h"

#include "tests/support/TestTypes.h"

namespace norix::coretest {

SORTIE_TEST_TYPE(PlainProjectBehaviour);

}  // namespace norix::coretest
