/*
 * Hands the UI's component types and its module to the engine's registries. Nothing here runs by
 * itself: start-up code has to call both functions, before anything looks the names up.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/EngineModule.h"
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

// Each string is tied to its class only by this list, so a class can be renamed in C++ while its
// string stays. Changing a string breaks the files that use it. A new component type needs its own
// line here.
void RegisterUiTypes() {
    TypeRegistry::Register<ui::Button>("Button");
    TypeRegistry::Register<ui::CameraImage>("CameraImage");
    TypeRegistry::Register<ui::Canvas>("Canvas");
    TypeRegistry::Register<ui::CanvasGroup>("CanvasGroup");
    TypeRegistry::Register<ui::Image>("Image");
    TypeRegistry::Register<ui::VerticalLayoutGroup>("VerticalLayoutGroup");
    TypeRegistry::Register<ui::HorizontalLayoutGroup>("HorizontalLayoutGroup");
    TypeRegistry::Register<ui::RectMask>("RectMask");
    TypeRegistry::Register<ui::RectTransform>("RectTransform");
    TypeRegistry::Register<ui::ScrollRect>("ScrollRect");
    TypeRegistry::Register<ui::ShrinkToFit>("ShrinkToFit");
    TypeRegistry::Register<ui::Slider>("Slider");
    TypeRegistry::Register<ui::Text>("Text");
    TypeRegistry::Register<ui::Toggle>("Toggle");
    TypeRegistry::Register<ui::ToggleGroup>("ToggleGroup");
    TypeRegistry::Register<ui::UiStage>("UiStage");
}

void RegisterUiModule() {
    // Passes the address of a factory, so no UiModule is constructed at this point; the order
    // value is its place among the modules.
    EngineModules::Register({"UiModule", ModuleOrder::Ui, &CreateModule<ui::UiModule>});
}

}  // namespace engine
