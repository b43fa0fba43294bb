#pragma once
// The guided first flight of the training ground, on the scene's Training/Guides object. It
// listens to the drone spawner (launches, losses, hits), follows the flying strike drone's
// height, heading and passes through the scene's gates every physics step, and shows the prompt
// of the lesson at hand on the scene's canvas. It only watches: no input is taken, nothing is
// paused, and the mission is won or lost as any other. The prompt hides while the game is paused,
// a while after the last lesson, and when the mission is over.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/core/MonoNorix.h"
#include "game/core/EnemyId.h"
#include "game/core/MissionStatus.h"
#include "game/training/TrainingCourse.h"
#include "game/training/TrainingGate.h"
#include "game/training/TrainingPrompt.h"

namespace game {

class EnemyBase;
class IDrone;
class IDroneSpawnerService;

class TrainingGuide final : public norix::MonoNorix {
public:
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

    const TrainingCourse& Course() const { return _course; }
    // The prompt on screen, or none before the scene's canvas is up.
    const TrainingPrompt* Prompt() const { return _prompt.Get(); }

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
        v("_promptTemplate", _promptTemplate);
        v("_doneSeconds", _doneSeconds);
    }

private:
    void HandleStrikeDroneSpawned(IDrone* drone);
    void HandleStrikeDroneDestroyed(glm::vec3 where, EnemyId enemyId);
    void HandleMissionUpdate(MissionStatus status);
    // Once the mission's UI and scout drone are up: the prompt on the scene's canvas.
    void CreatePrompt();
    // The enemy a hit at `where` destroyed drove a route.
    bool HitWasMoving(glm::vec3 where);
    void Refresh();
    static float Heading(const IDrone& drone);

    std::string _promptTemplate = "Ui/Prefabs/TrainingPrompt";
    float _doneSeconds = 6.0f;

    TrainingCourse _course;
    IDroneSpawnerService* _droneSpawner = nullptr;
    IDrone* _drone = nullptr;
    glm::vec3 _lastPosition{0.0f};
    std::vector<engine::Ref<TrainingGate>> _gates;
    // Enemies whose hit has been counted, so a later hit is put down to another.
    std::vector<engine::Ref<EnemyBase>> _hitEnemies;
    engine::Ref<TrainingPrompt> _prompt;
    bool _promptTried = false;
    std::string_view _shownKey;
    bool _missionOver = false;
    // Game time the last lesson was learnt; below 0 while some remain.
    double _doneAt = -1.0;

    engine::Subscription _strikeDroneSpawned;
    engine::Subscription _strikeDroneDestroyed;
    engine::Subscription _missionUpdate;
};

}  // namespace game
