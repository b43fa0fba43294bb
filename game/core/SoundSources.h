#pragma once
// Sources the game adds to its objects at run time, each on its mixer group, with a clip from
// Assets/Resources/Audio; the clips are shared, so adding one costs a look-up, not a load.

#include <string_view>

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

namespace MixerGroups {
inline constexpr std::string_view Music = "Audio/MainMixer/Music";
inline constexpr std::string_view SoundFx = "Audio/MainMixer/SoundFx";
inline constexpr std::string_view Ui = "Audio/MainMixer/UI";
}  // namespace MixerGroups

struct SoundSourceSetup {
    std::string_view clip;  // "Audio/Vehicles/Engine"
    std::string_view group = MixerGroups::SoundFx;
    bool loop = false;
    bool spatial = false;
    bool ignorePause = false;  // music and the interface go on while the game is paused
    float volume = 1.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
};

// A new source on `object` that does not start by itself; null when the clip is missing (the
// object then stays silent, as without a sound device).
engine::AudioSource* AddSoundSource(engine::GameObject& object, const SoundSourceSetup& setup);
// A sound of the interface played once from `object` (and cut if the object goes first).
void PlayInterfaceSound(engine::GameObject& object, std::string_view clip);
// The scene's music: a looping clip on the Music group, on an object of the active scene so it
// ends with the scene.
void PlaySceneMusic(std::string_view clip, float volume);
// Puts a source that names no group on `group`, so the settings' sliders reach it.
void DefaultMixerGroup(engine::AudioSource& source, std::string_view group);

}  // namespace game
