// The game (and every layer below) types this test program's files name.
#include "tests/support/TestTypes.h"

#include "game/core/GameTypes.h"

namespace testsupport {

void RegisterTestTypes() {
    game::RegisterGameTypes();
}

}  // namespace testsupport
