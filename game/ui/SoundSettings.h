#pragma once
// The sound part of the menu's settings tab: a slider for each mixer group under the player's
// control (Master, Music, Sound effects, Interface). Each shows the group's volume when the tab
// opens and hands every move to the audio service, which applies and stores it.

#include <array>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/Slider.h"
#include "framework/core/MonoNorix.h"
#include "framework/services/AudioMixerType.h"
#include "framework/services/IAudioService.h"

namespace game {

class SoundSettings final : public norix::MonoNorix {
public:
    static constexpr std::array<norix::AudioMixerType, 4> kGroups{
        norix::AudioMixerType::Master, norix::AudioMixerType::Music, norix::AudioMixerType::SoundFx,
        norix::AudioMixerType::UI};

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
        v("_master", _sliders[0]);
        v("_music", _sliders[1]);
        v("_soundFx", _sliders[2]);
        v("_ui", _sliders[3]);
    }

private:
    std::array<engine::Ref<engine::ui::Slider>, kGroups.size()> _sliders;
    std::array<engine::Subscription, kGroups.size()> _moved;
    norix::IAudioService* _audio = nullptr;
};

}  // namespace game
