#include "engine/physics/PhysicsTypes.h"

#include <memory>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/runtime/EngineModule.h"

namespace engine {

void RegisterPhysicsTypes() {
    ::engine::TypeRegistry::Register<::engine::BoxCollider>("BoxCollider");
    ::engine::TypeRegistry::Register<::engine::CapsuleCollider>("CapsuleCollider");
    ::engine::TypeRegistry::Register<::engine::CollisionMatrix>("CollisionMatrix");
    ::engine::TypeRegistry::Register<::engine::MeshCollider>("MeshCollider");
    ::engine::TypeRegistry::Register<::engine::Rigidbody>("Rigidbody");
    ::engine::TypeRegistry::Register<::engine::SphereCollider>("SphereCollider");
    ::engine::TypeRegistry::Register<::engine::TerrainCollider>("TerrainCollider");
}

void RegisterPhysicsModule() {
    ::engine::EngineModules::Register(
        {"PhysicsModule", engine::ModuleOrder::Physics,
         [](::engine::Engine& owner) -> std::unique_ptr<::engine::EngineModule> {
             return std::make_unique<::engine::PhysicsModule>(owner);
         }});
}

}  // namespace engine
