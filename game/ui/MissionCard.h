#pragma once
// One mission on the main menu: its preview, icon, translated name and description, and the
// play button that selects it. A mission in development shows dimmed and cannot be played; an
// editor-only one is not shown at all.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/MonoNorix.h"
#include "game/core/IMissionService.h"
#include "game/core/MissionId.h"

namespace game {

class MissionStaticData;

class MissionCard final : public norix::MonoNorix {
public:
    void Awake() override;
    // The texts follow a language change the next time the card shows.
    void OnEnable() override;

    void Construct(const MissionStaticData& staticData);
    // Bound to the play button.
    void SelectMission();

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
        v("_preview", _preview);
        v("_icon", _icon);
        v("_title", _title);
        v("_description", _description);
        v("_button", _button);
        v.Method("SelectMission", &MissionCard::SelectMission);
    }

private:
    void RefreshTexts();

    engine::Ref<engine::ui::Image> _preview;
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::ui::Text> _title;
    engine::Ref<engine::ui::Text> _description;
    engine::Ref<engine::GameObject> _button;
    MissionId _missionId = MissionId::None;
    IMissionService* _mission = nullptr;
    engine::ui::CanvasGroup* _canvasGroup = nullptr;
};

}  // namespace game
