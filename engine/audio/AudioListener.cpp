/*
 * Registers the listener with the running audio module when enabled and removes it when disabled;
 * without a module neither does anything.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioModule.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_TYPE(engine::AudioListener);

void AudioListener::OnEnable() {
    if (AudioModule* module = AudioModule::Current()) {
        module->AddListener(*this);
    }
}

void AudioListener::OnDisable() {
    if (AudioModule* module = AudioModule::Current()) {
        module->RemoveListener(*this);
    }
}

}  // namespace engine
