/*
 * Registers the scene tests' component and asset types with the engine and makes TestKeeper's
 * object persist when it awakes.
 */
#include "tests/engine/scene/SceneTestTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/scene/Instantiate.h"

namespace engine::testing {

void TestKeeper::Awake() {
    DontDestroyOnLoad(GetGameObject());
}

ENGINE_REGISTER_TYPE(TestSettings);
ENGINE_REGISTER_TYPE(OtherSettings);
ENGINE_REGISTER_TYPE(TestLink);
ENGINE_REGISTER_TYPE(TestKeeper);

}  // namespace engine::testing
