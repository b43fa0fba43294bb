/*
 * Ties the type names used in files to the audio classes, and registers the audio module with its
 * place in the order and the function that creates it.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/EngineModule.h"

namespace engine {

void RegisterAudioTypes() {
    TypeRegistry::Register<AudioListener>("AudioListener");
    TypeRegistry::Register<AudioMixer>("AudioMixer");
    TypeRegistry::Register<AudioSource>("AudioSource");
}

void RegisterAudioModule() {
    EngineModules::Register({"AudioModule", ModuleOrder::Audio, &CreateModule<AudioModule>});
}

}  // namespace engine
