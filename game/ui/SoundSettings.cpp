/*
 * Ties each slider to the mixer group at the same index of kGroups, so both arrays must keep one
 * order. Awake subscribes to moves, OnEnable refreshes the sliders and OnDestroy ends the
 * subscriptions.
 */
#include "game/ui/SoundSettings.h"

namespace game {

void SoundSettings::Awake() {
    _audio = GetService<norix::IAudioService>();
    for (std::size_t i = 0; i < kGroups.size(); ++i) {
        engine::ui::Slider* slider = _sliders[i].Get();
        if (slider == nullptr) {
            continue;
        }
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(1.0f);
        const norix::AudioMixerType group = kGroups[i];
        _moved[i] = slider->OnValueChanged().Subscribe([this, group](float volume) {
            if (_audio != nullptr) {
                _audio->ChangeAudio(group, volume);
            }
        });
    }
}

void SoundSettings::OnEnable() {
    if (_audio == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < kGroups.size(); ++i) {
        if (engine::ui::Slider* slider = _sliders[i].Get()) {
            // Set without notifying, or merely showing the volume would send it back through
            // ChangeAudio.
            slider->SetValueWithoutNotify(_audio->GetAudio(kGroups[i]));
        }
    }
}

void SoundSettings::OnDestroy() {
    for (engine::Subscription& moved : _moved) {
        moved.Reset();
    }
}

}  // namespace game
