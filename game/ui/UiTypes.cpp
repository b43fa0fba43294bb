/*
 * Ties UI classes to the strings that stand for them in data, through one template call per class
 * on the engine's type registry. Both components and assets go through the same call. The class is
 * a compile-time argument and the string a run-time one, so the full class definition has to be
 * included here for each entry. The function keeps no state of its own; what it adds lives in the
 * registry, so it has to run before anything looks one of these names up.
 */
#include "game/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ui/AboutArea.h"
#include "game/ui/AdsButton.h"
#include "game/ui/BackNavigation.h"
#include "game/ui/BoundCommand.h"
#include "game/ui/CalibrationWindow.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ControlsWindow.h"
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
#include "game/ui/OpenWindowButton.h"
#include "game/ui/PauseWindow.h"
#include "game/ui/RateGraph.h"
#include "game/ui/RateUsWindow.h"
#include "game/ui/ScoutDroneHud.h"
#include "game/ui/SettingsArea.h"
#include "game/ui/SetupCarousel.h"
#include "game/ui/SetupSlider.h"
#include "game/ui/SocialCard.h"
#include "game/ui/SoundSettings.h"
#include "game/ui/StrikeDroneHud.h"
#include "game/ui/Toast.h"
#include "game/ui/UICamera.h"
#include "game/ui/UICanvas.h"
#include "game/ui/UISettings.h"
#include "game/ui/UiSounds.h"
#include "game/ui/WindowStaticData.h"

namespace game {

// A new UI type that data refers to by name needs both its include above and a line here.
// WindowBase has no entry: its constructor is protected, so it exists only as the base of concrete
// windows.
void RegisterUiTypes() {
    // The string is a contract with saved data and is not derived from the class. Renaming the C++
    // class leaves existing files readable as long as the string stays as it is.
    engine::TypeRegistry::Register<AboutArea>("AboutArea");
    engine::TypeRegistry::Register<AdsButton>("AdsButton");
    engine::TypeRegistry::Register<BackNavigation>("BackNavigation");
    engine::TypeRegistry::Register<ConfirmWindow>("ConfirmWindow");
    engine::TypeRegistry::Register<DronePreview>("DronePreview");
    engine::TypeRegistry::Register<DroneSetupWindow>("DroneSetupWindow");
    engine::TypeRegistry::Register<FpsCounter>("FpsCounter");
    engine::TypeRegistry::Register<GameDifficultyCard>("GameDifficultyCard");
    engine::TypeRegistry::Register<GameDifficultyWindow>("GameDifficultyWindow");
    engine::TypeRegistry::Register<MenuButton>("MenuButton");
    engine::TypeRegistry::Register<MenuWindow>("MenuWindow");
    engine::TypeRegistry::Register<MissionAccomplishedWindow>("MissionAccomplishedWindow");
    engine::TypeRegistry::Register<MissionCard>("MissionCard");
    engine::TypeRegistry::Register<MissionFailedWindow>("MissionFailedWindow");
    engine::TypeRegistry::Register<MissionsArea>("MissionsArea");
    engine::TypeRegistry::Register<PauseWindow>("PauseWindow");
    engine::TypeRegistry::Register<RateGraph>("RateGraph");
    engine::TypeRegistry::Register<CalibrationWindow>("CalibrationWindow");
    engine::TypeRegistry::Register<OpenWindowButton>("OpenWindowButton");
    engine::TypeRegistry::Register<ControlsWindow>("ControlsWindow");
    engine::TypeRegistry::Register<BoundCommand>("BoundCommand");
    engine::TypeRegistry::Register<RateUsWindow>("RateUsWindow");
    engine::TypeRegistry::Register<ScoutDroneHud>("ScoutDroneHud");
    engine::TypeRegistry::Register<SettingsArea>("SettingsArea");
    engine::TypeRegistry::Register<SoundSettings>("SoundSettings");
    engine::TypeRegistry::Register<UiSounds>("UiSounds");
    engine::TypeRegistry::Register<SetupCarousel>("SetupCarousel");
    engine::TypeRegistry::Register<SetupSlider>("SetupSlider");
    engine::TypeRegistry::Register<SocialCard>("SocialCard");
    engine::TypeRegistry::Register<StrikeDroneHud>("StrikeDroneHud");
    engine::TypeRegistry::Register<Toast>("Toast");
    engine::TypeRegistry::Register<UICamera>("UICamera");
    engine::TypeRegistry::Register<UICanvas>("UICanvas");
    // UISettings and WindowStaticData derive from engine::Asset, not from a behaviour: they are
    // loaded as data rather than attached to an object.
    engine::TypeRegistry::Register<UISettings>("UISettings");
    engine::TypeRegistry::Register<WindowStaticData>("WindowStaticData");
}

}  // namespace game
