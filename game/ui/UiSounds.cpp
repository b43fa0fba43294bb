/*
 * Makes one click source on its own object in Awake, then plays it on each button click between
 * OnEnable and OnDisable.
 */
#include "game/ui/UiSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/SoundSources.h"

namespace game {

void UiSounds::Awake() {
    _click = AddSoundSource(
        GetGameObject(),
        {.clip = "Audio/UI/Click", .group = MixerGroups::Ui, .ignorePause = true, .volume = 0.7f});
}

void UiSounds::OnEnable() {
    _clicked = engine::ui::Button::OnAnyClick().Subscribe([this] {
        if (_click != nullptr) {
            _click->Play();
        }
    });
}

void UiSounds::OnDisable() {
    // The handler captures this, so the subscription must not outlive the enabled time.
    _clicked.Reset();
}

}  // namespace game
