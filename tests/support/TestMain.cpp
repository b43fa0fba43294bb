// Test entry point: console lines stay out of the test output unless a test asks for them.
#include <gtest/gtest.h>

#include "engine/core/Console.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Console::SetEchoToStderr(false);
    return RUN_ALL_TESTS();
}
