#pragma once
// The missions area of the main menu: the first time it shows, one card per entry of the
// mission order, in that order, under its content.

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/RefCodec.h"
#include "framework/core/IFactoryService.h"
#include "framework/core/MonoNorix.h"
#include "game/core/IMissionService.h"

namespace game {

class MissionsArea final : public norix::MonoNorix {
public:
    void Awake() override;
    void Start() override;

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
        v("_missionCardPrefab", _missionCardPrefab);
        v("_missionsContent", _missionsContent);
    }

private:
    // Resources path of the card template.
    std::string _missionCardPrefab;
    engine::Ref<engine::Transform> _missionsContent;
    IMissionService* _mission = nullptr;
    norix::IFactoryService* _factory = nullptr;
};

}  // namespace game
