#include "engine/audio/AudioTypes.h"

#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/EngineModule.h"

namespace engine {

void RegisterAudioTypes() {
    ::engine::TypeRegistry::Register<::engine::AudioListener>("AudioListener");
    ::engine::TypeRegistry::Register<::engine::AudioMixer>("AudioMixer");
    ::engine::TypeRegistry::Register<::engine::AudioSource>("AudioSource");
}

void RegisterAudioModule() {
    ::engine::EngineModules::Register(
        {"AudioModule", engine::ModuleOrder::Audio,
         [](::engine::Engine& owner) -> std::unique_ptr<::engine::EngineModule> {
             return std::make_unique<::engine::AudioModule>(owner);
         }});
}

}  // namespace engine
