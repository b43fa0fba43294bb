#include "engine/render/RenderTypes.h"

#include <memory>

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/runtime/EngineModule.h"

namespace engine {

void RegisterRenderTypes() {
    ::engine::TypeRegistry::Register<::engine::Camera>("Camera");
    ::engine::TypeRegistry::Register<::engine::ImageEffect>("ImageEffect");
    ::engine::TypeRegistry::Register<::engine::Light>("Light");
    ::engine::TypeRegistry::Register<::engine::LodGroup>("LodGroup");
    ::engine::TypeRegistry::Register<::engine::MeshFilter>("MeshFilter");
    ::engine::TypeRegistry::Register<::engine::MeshRenderer>("MeshRenderer");
    ::engine::TypeRegistry::Register<::engine::Outline>("Outline");
    ::engine::TypeRegistry::Register<::engine::RenderSettings>("RenderSettings");
    ::engine::TypeRegistry::Register<::engine::Shader>("Shader");
}

void RegisterRenderModule() {
    ::engine::EngineModules::Register(
        {"RenderModule", engine::ModuleOrder::Render,
         [](::engine::Engine& owner) -> std::unique_ptr<::engine::EngineModule> {
             return std::make_unique<::engine::RenderModule>(owner);
         }});
}

}  // namespace engine
