/*
 * Enlists the listener with the running audio module while it is enabled; without a module neither
 * call does anything.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioModule.h"

namespace engine {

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
