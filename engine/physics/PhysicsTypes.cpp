/*
 * Ties the physics types and the physics module to the engine's registries. One function binds
 * each class to a string name, the other hands over a factory with its place in the module order.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/core/EngineModule.h"

namespace engine {

// Files refer to the types by these strings, so a class can be renamed freely but its string
// cannot.
void RegisterPhysicsTypes() {
    TypeRegistry::Register<BoxCollider>("BoxCollider");
    TypeRegistry::Register<CapsuleCollider>("CapsuleCollider");
    TypeRegistry::Register<CollisionMatrix>("CollisionMatrix");
    TypeRegistry::Register<MeshCollider>("MeshCollider");
    TypeRegistry::Register<Rigidbody>("Rigidbody");
    TypeRegistry::Register<SphereCollider>("SphereCollider");
    TypeRegistry::Register<TerrainCollider>("TerrainCollider");
}

void RegisterPhysicsModule() {
    EngineModules::Register({"PhysicsModule", ModuleOrder::Physics, &CreateModule<PhysicsModule>});
}

}  // namespace engine
