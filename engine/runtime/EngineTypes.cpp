/*
 * Runs the registrars of the subsystems in a fixed sequence, with a subsystem's types registered
 * before its module wherever it has both.
 */
#include "engine/runtime/EngineTypes.h"

#include <mutex>

#include "engine/audio/AudioTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/PlatformTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/SceneTypes.h"
#include "engine/sdk/SdkTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes() {
    static std::once_flag once;
    // Concurrent callers wait here until the first run has finished. If a registrar throws, the
    // flag stays unset and the next call starts the list again from the top.
    std::call_once(once, [] {
        RegisterAudioTypes();
        RegisterAudioModule();
        RegisterInputTypes();
        RegisterInputModule();
        RegisterNavigationTypes();
        RegisterNavigationModule();
        RegisterPhysicsTypes();
        RegisterPhysicsModule();
        RegisterPlatformModule();
        RegisterRenderTypes();
        RegisterRenderModule();
        RegisterSceneTypes();
        RegisterSdkModule();
        RegisterUiTypes();
        RegisterUiModule();
    });
}

}  // namespace engine
