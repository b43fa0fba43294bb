// Test entry point: console lines stay out of the test output unless a test asks for them, and
// the program's layer registers its types before any test runs.
#include <gtest/gtest.h>

#include "engine/core/Console.h"
#include "tests/support/TestTypes.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Console::SetEchoToStderr(false);
    testsupport::RegisterTestTypes();
    return RUN_ALL_TESTS();
}
