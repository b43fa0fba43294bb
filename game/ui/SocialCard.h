#pragma once
// One social link on the about page: its icon and translated name; touching the card opens
// its address with the system, or shows the address when the system cannot open it.

#include "engine/core/Ref.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/MonoNorix.h"
#include "framework/services/SocialData.h"

namespace game {

class SocialCard final : public norix::MonoNorix {
public:
    void OnEnable() override;

    void Construct(const norix::SocialData& socialData);
    // Bound to the card.
    void OpenUrl();

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
        v("_icon", _icon);
        v("_title", _title);
        v.Method("OpenUrl", &SocialCard::OpenUrl);
    }

private:
    void RefreshTitle();

    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::ui::Text> _title;
    norix::SocialData _socialData;
};

}  // namespace game
