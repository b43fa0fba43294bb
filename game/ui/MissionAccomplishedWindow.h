#pragma once
// Shown when every enemy of the mission is destroyed: its button ends the mission, back to the
// menu with an interstitial offered on the way.

#include <string_view>

#include "game/core/IMissionService.h"
#include "game/ui/WindowBase.h"

namespace game {

class MissionAccomplishedWindow : public WindowBase {
public:
    // Bound to the end button.
    void EndMission();

    template <class V>
    void Reflect(V& v) {
        WindowBase::Reflect(v);
        v.Method("EndMission", &MissionAccomplishedWindow::EndMission);
    }

protected:
    void Awake() override;
    // The sting the window opens with.
    virtual std::string_view Sting() const { return "Audio/UI/ResultWin"; }

    IMissionService* _mission = nullptr;
};

}  // namespace game
