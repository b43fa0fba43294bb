#pragma once
// The game's bootstrap in the first scene: registers the save/load service of the game's
// progress and the game's project services, then applies the remote interstitial interval,
// adds the menu and mission states and enters the menu state with the scene `_loadScene`.

#include "framework/core/ProjectBehaviourBase.h"
#include "game/core/RemoteConfigData.h"
#include "game/core/SceneNames.h"

namespace game {

class ProjectBehaviour final : public norix::ProjectBehaviourBase {
public:
    template <class V>
    void Reflect(V& v) {
        ProjectBehaviourBase::Reflect(v);
        v("_loadScene", _loadScene);
        v("_remoteConfigData", _remoteConfigData);
    }

protected:
    void RegisterSaveLoadService() override;
    void RegisterGameServices() override;
    void PostAwake() override;

private:
    void CheckRemoteConfigAndApply();

    SceneNames _loadScene = SceneNames::Menu;
    // Its interval is the default when the remote configuration gives none.
    RemoteConfigData _remoteConfigData;
};

}  // namespace game
