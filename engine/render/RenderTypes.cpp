/*
 * Ties the render classes to their names in the type registry and hands the render module's
 * factory to the engine; nothing is registered until these two functions are called.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Vegetation.h"
#include "engine/core/EngineModule.h"

namespace engine {

// The strings are what files refer to, as in "$type": "Shader", so a class can be renamed freely
// in C++, but changing its string would leave existing files naming an unknown type.
void RegisterRenderTypes() {
    TypeRegistry::Register<Camera>("Camera");
    TypeRegistry::Register<ImageEffect>("ImageEffect");
    TypeRegistry::Register<Light>("Light");
    TypeRegistry::Register<LodGroup>("LodGroup");
    TypeRegistry::Register<MeshFilter>("MeshFilter");
    TypeRegistry::Register<MeshRenderer>("MeshRenderer");
    TypeRegistry::Register<Model>("Model");
    TypeRegistry::Register<ModelNode>("ModelNode");
    TypeRegistry::Register<Outline>("Outline");
    TypeRegistry::Register<ParticleEffect>("ParticleEffect");
    TypeRegistry::Register<ParticleSystem>("ParticleSystem");
    TypeRegistry::Register<RenderSettings>("RenderSettings");
    TypeRegistry::Register<Shader>("Shader");
    TypeRegistry::Register<Vegetation>("Vegetation");
}

// The module's constructor looks up the platform and UI modules, so its order value has to place
// it after both.
void RegisterRenderModule() {
    EngineModules::Register({"RenderModule", ModuleOrder::Render, &CreateModule<RenderModule>});
}

}  // namespace engine
