#pragma once
// The interface's click: every button pressed in the scene clicks on the UI mixer group, also
// while the game is paused. Added to each scene's canvas when its UI is set up.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class AudioSource;
}

namespace game {

class UiSounds final : public engine::Behaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::AudioSource* _click = nullptr;
    engine::Subscription _clicked;
};

}  // namespace game
