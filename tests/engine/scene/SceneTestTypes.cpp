/*
 * Has TestKeeper exempt its object from scene unloading on Awake and passes the scene test types
 * through SORTIE_TEST_TYPE.
 */
#include "tests/engine/scene/SceneTestTypes.h"

#include "engine/scene/Instantiate.h"
#include "tests/support/TestTypes.h"

namespace engine::testing {

void TestKeeper::Awake() {
    DontDestroyOnLoad(GetGameObject());
}

SORTIE_TEST_TYPE(TestSettings);
SORTIE_TEST_TYPE(OtherSettings);
SORTIE_TEST_TYPE(TestLink);
SORTIE_TEST_TYPE(TestKeeper);

}  // namespace engine::testing
