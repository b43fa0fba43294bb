#include "game/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ui/AboutArea.h"
#include "game/ui/AdsButton.h"
#include "game/ui/BackNavigation.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/DronePreview.h"
#include "game/ui/DroneSetupWindow.h"
#include "game/ui/FpsCounter.h"
#include "game/ui/GameDifficultyCard.h"
#include "game/ui/GameDifficultyWindow.h"
#include "game/ui/MenuButton.h"
#include "game/ui/MenuWindow.h"
#include "game/ui/MissionAccomplishedWindow.h"
#include "game/ui/MissionCard.h"
#include "game/ui/MissionFailedWindow.h"
#include "game/ui/MissionsArea.h"
#include "game/ui/PauseWindow.h"
#include "game/ui/RateUsWindow.h"
#include "game/ui/ScoutDroneHud.h"
#include "game/ui/SettingsArea.h"
#include "game/ui/SetupCarousel.h"
#include "game/ui/SetupSlider.h"
#include "game/ui/SocialCard.h"
#include "game/ui/StrikeDroneHud.h"
#include "game/ui/Toast.h"
#include "game/ui/UICamera.h"
#include "game/ui/UICanvas.h"
#include "game/ui/UISettings.h"
#include "game/ui/WindowStaticData.h"

namespace game {

void RegisterUiTypes() {
    ::engine::TypeRegistry::Register<::game::AboutArea>("AboutArea");
    ::engine::TypeRegistry::Register<::game::AdsButton>("AdsButton");
    ::engine::TypeRegistry::Register<::game::BackNavigation>("BackNavigation");
    ::engine::TypeRegistry::Register<::game::ConfirmWindow>("ConfirmWindow");
    ::engine::TypeRegistry::Register<::game::DronePreview>("DronePreview");
    ::engine::TypeRegistry::Register<::game::DroneSetupWindow>("DroneSetupWindow");
    ::engine::TypeRegistry::Register<::game::FpsCounter>("FpsCounter");
    ::engine::TypeRegistry::Register<::game::GameDifficultyCard>("GameDifficultyCard");
    ::engine::TypeRegistry::Register<::game::GameDifficultyWindow>("GameDifficultyWindow");
    ::engine::TypeRegistry::Register<::game::MenuButton>("MenuButton");
    ::engine::TypeRegistry::Register<::game::MenuWindow>("MenuWindow");
    ::engine::TypeRegistry::Register<::game::MissionAccomplishedWindow>(
        "MissionAccomplishedWindow");
    ::engine::TypeRegistry::Register<::game::MissionCard>("MissionCard");
    ::engine::TypeRegistry::Register<::game::MissionFailedWindow>("MissionFailedWindow");
    ::engine::TypeRegistry::Register<::game::MissionsArea>("MissionsArea");
    ::engine::TypeRegistry::Register<::game::PauseWindow>("PauseWindow");
    ::engine::TypeRegistry::Register<::game::RateUsWindow>("RateUsWindow");
    ::engine::TypeRegistry::Register<::game::ScoutDroneHud>("ScoutDroneHud");
    ::engine::TypeRegistry::Register<::game::SettingsArea>("SettingsArea");
    ::engine::TypeRegistry::Register<::game::SetupCarousel>("SetupCarousel");
    ::engine::TypeRegistry::Register<::game::SetupSlider>("SetupSlider");
    ::engine::TypeRegistry::Register<::game::SocialCard>("SocialCard");
    ::engine::TypeRegistry::Register<::game::StrikeDroneHud>("StrikeDroneHud");
    ::engine::TypeRegistry::Register<::game::Toast>("Toast");
    ::engine::TypeRegistry::Register<::game::UICamera>("UICamera");
    ::engine::TypeRegistry::Register<::game::UICanvas>("UICanvas");
    ::engine::TypeRegistry::Register<::game::UISettings>("UISettings");
    ::engine::TypeRegistry::Register<::game::WindowStaticData>("WindowStaticData");
}

}  // namespace game
