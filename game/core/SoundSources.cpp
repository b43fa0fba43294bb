/*
 * Builds audio sources at run time from a setup record. The interface and music helpers both go
 * through AddSoundSource, which returns a configured but silent source, and start it themselves; a
 * null result means there is nothing to play.
 */
#include "game/core/SoundSources.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace game {

engine::AudioSource* AddSoundSource(engine::GameObject& object, const SoundSourceSetup& setup) {
    // The clip is loaded before the component is added, so a missing clip leaves no empty source
    // on the object.
    std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load(setup.clip);
    if (clip == nullptr) {
        return nullptr;
    }
    auto& source = object.AddComponent<engine::AudioSource>();
    // Starting is left to the caller, once every setting below is in place.
    source.SetPlayOnAwake(false);
    source.SetClip(std::move(clip));
    source.SetLoop(setup.loop);
    source.SetSpatial(setup.spatial);
    source.SetVolume(setup.volume);
    source.SetDistances(setup.minDistance, setup.maxDistance);
    source.SetOutputAudioMixerGroup(engine::AudioMixerGroupRef(std::string(setup.group)));
    source.SetIgnorePause(setup.ignorePause);
    return &source;
}

void PlayInterfaceSound(engine::GameObject& object, std::string_view clip) {
    // Each call adds a source of its own, so a new sound does not cut off one still playing.
    if (engine::AudioSource* source =
            AddSoundSource(object, {.clip = clip, .group = MixerGroups::Ui, .ignorePause = true})) {
        source->Play();
    }
}

void PlaySceneMusic(std::string_view clip, float volume) {
    engine::GameObject& music = engine::GameObject::Create("Music");
    if (engine::AudioSource* source = AddSoundSource(music, {.clip = clip,
                                                             .group = MixerGroups::Music,
                                                             .loop = true,
                                                             .ignorePause = true,
                                                             .volume = volume})) {
        source->Play();
    }
}

void DefaultMixerGroup(engine::AudioSource& source, std::string_view group) {
    // A group that is already set stands; only an unset one is filled in.
    if (!source.OutputAudioMixerGroup().IsSet()) {
        source.SetOutputAudioMixerGroup(engine::AudioMixerGroupRef(std::string(group)));
    }
}

}  // namespace game
