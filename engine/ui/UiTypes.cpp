#include "engine/ui/UiTypes.h"

#include <memory>

#include "engine/core/TypeRegistry.h"
#include "engine/runtime/EngineModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/CameraImage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShrinkToFit.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiStage.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void RegisterUiTypes() {
    ::engine::TypeRegistry::Register<::engine::ui::Button>("Button");
    ::engine::TypeRegistry::Register<::engine::ui::CameraImage>("CameraImage");
    ::engine::TypeRegistry::Register<::engine::ui::Canvas>("Canvas");
    ::engine::TypeRegistry::Register<::engine::ui::CanvasGroup>("CanvasGroup");
    ::engine::TypeRegistry::Register<::engine::ui::Image>("Image");
    ::engine::TypeRegistry::Register<::engine::ui::VerticalLayoutGroup>("VerticalLayoutGroup");
    ::engine::TypeRegistry::Register<::engine::ui::HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ::engine::TypeRegistry::Register<::engine::ui::RectMask>("RectMask");
    ::engine::TypeRegistry::Register<::engine::ui::RectTransform>("RectTransform");
    ::engine::TypeRegistry::Register<::engine::ui::ScrollRect>("ScrollRect");
    ::engine::TypeRegistry::Register<::engine::ui::ShrinkToFit>("ShrinkToFit");
    ::engine::TypeRegistry::Register<::engine::ui::Slider>("Slider");
    ::engine::TypeRegistry::Register<::engine::ui::Text>("Text");
    ::engine::TypeRegistry::Register<::engine::ui::Toggle>("Toggle");
    ::engine::TypeRegistry::Register<::engine::ui::ToggleGroup>("ToggleGroup");
    ::engine::TypeRegistry::Register<::engine::ui::UiStage>("UiStage");
}

void RegisterUiModule() {
    ::engine::EngineModules::Register(
        {"UiModule", engine::ModuleOrder::Ui,
         [](::engine::Engine& owner) -> std::unique_ptr<::engine::EngineModule> {
             return std::make_unique<::engine::ui::UiModule>(owner);
         }});
}

}  // namespace engine
