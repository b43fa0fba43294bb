/*
 * Arms a strike drone's charge and resolves its first contact. Awake fetches the factory and the
 * chosen ammunition's data, and Construct either makes the object an inert preview or links it to
 * the strike drone. The first trigger contact then spawns the explosion, passes the hit to a live
 * enemy and finally explodes the drone with the result.
 */
#include "game/drones/AmmunitionController.h"

#include <bit>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "framework/core/ResourcesExtensions.h"
#include "game/core/IDrone.h"
#include "game/core/IDroneSetupService.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/core/StaticDataExtensions.h"
#include "game/enemies/EnemyBase.h"
#include "game/services/AmmunitionStaticData.h"

namespace game {

void AmmunitionController::Awake() {
    _factory = GetService<norix::IFactoryService>();
    if (auto* setup = GetService<IDroneSetupService>()) {
        _staticData = StaticDataExtensions::GetStaticData(setup->GetAmmunitionId());
    }
}

void AmmunitionController::Construct(bool isPreview) {
    if (isPreview) {
        std::vector<engine::Collider*> colliders;
        GetGameObject().GetComponents(colliders);
        for (engine::Collider* collider : colliders) {
            collider->SetEnabled(false);
        }
        const std::uint32_t mask = _uiMask;
        if (mask != 0) {
            // A layer is an index, so the highest set bit of the mask is taken: mask 32 has 26
            // leading zeros and gives layer 5. An empty mask would give -1, hence the check above.
            GetGameObject().SetLayer(31 - std::countl_zero(mask));
        }
        return;
    }
    if (auto* spawner = GetService<IDroneSpawnerService>()) {
        _drone = spawner->GetStrikeDrone();
    }
}

void AmmunitionController::OnTriggerEnter(engine::Collider& other) {
    if (_isExplode) {
        return;
    }
    // Set before any other work, so a further contact, even one raised during the calls below,
    // returns at once.
    _isExplode = true;
    if (_factory != nullptr && _staticData != nullptr) {
        const auto* prefab = norix::ResourcesExtensions::LoadResources<engine::GameObject>(
            _staticData->ExplosivePrefab);
        if (prefab != nullptr) {
            _factory->Instantiate(*prefab, GetTransform().GetPosition(),
                                  glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
    }
    // Stays None when the contact is no enemy or one already destroyed; the drone explodes all the
    // same.
    EnemyId hit = EnemyId::None;
    EnemyBase* enemy = other.GetComponentInParent<EnemyBase>();
    if (enemy != nullptr && !enemy->IsDestroyed()) {
        hit = enemy->TakeHitReport();
        enemy->Explode(_staticData != nullptr ? _staticData->AmmunitionId : AmmunitionId::None);
    }
    if (_drone != nullptr) {
        _drone->Explode(hit);
    }
}

}  // namespace game
