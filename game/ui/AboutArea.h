#pragma once
// The about area of the main menu: the application's version in the translated "Version"
// line and, the first time it shows, one card per social link.

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/Text.h"
#include "framework/core/IFactoryService.h"
#include "framework/core/MonoNorix.h"
#include "framework/services/ISocialService.h"

namespace game {

class AboutArea final : public norix::MonoNorix {
public:
    AboutArea();

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
        v("_socialCardPrefab", _socialCardPrefab);
        v("_aboutContent", _aboutContent);
        v("_version", _version);
    }

private:
    // Resources path of the card template.
    std::string _socialCardPrefab;
    engine::Ref<engine::Transform> _aboutContent;
    engine::Ref<engine::ui::Text> _version;
    const std::string _versionKey;
    norix::IFactoryService* _factory = nullptr;
    norix::ISocialService* _social = nullptr;
};

}  // namespace game
