#pragma once
// Registers the audio types of the engine by the names files use, and its engine module.

namespace engine {

void RegisterAudioTypes();
void RegisterAudioModule();

}  // namespace engine
