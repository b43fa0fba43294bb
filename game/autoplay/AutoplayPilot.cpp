/*
 * Plays a plan of missions through the game's own interface as a state machine: Update counts down
 * the click gap and runs the handler of the current phase. A mission goes from Menu through
 * Difficulty, Entering, Playing and Result to Leaving, and NextMission takes up the next plan
 * entry or stops at Done. Click presses buttons with pointer events, while Fly passes the sticks
 * worked out by the guidance to the input service. EndMission stores each result, and ExitStatus
 * sums them up for the process.
 */
#include "game/autoplay/AutoplayPilot.h"

#include <algorithm>
#include <limits>

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "framework/core/Service.h"
#include "framework/states/LoadingCurtain.h"
#include "game/core/IDrone.h"
#include "game/core/IDroneSetupService.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/core/IGameDifficultyService.h"
#include "game/core/IInputWrapperService.h"
#include "game/core/IMissionService.h"
#include "game/core/SetupBool.h"
#include "game/drones/ScoutDrone.h"
#include "game/drones/StrikeDroneSpawnPoint.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemySpawnPoint.h"
#include "game/services/MissionStaticData.h"

namespace game {

namespace {

// Ends in a slash because InMenu appends the mission's name and "/Play".
constexpr std::string_view kMissionCards = "UICanvas/MenuWindow/Content/Missions/Viewport/Cards/";
constexpr std::string_view kMissionList = "UICanvas/MenuWindow/Content/Missions/Viewport";
constexpr std::string_view kDifficultyCards = "UICanvas/GameDifficultyWindow/Panel/Cards/";
constexpr std::string_view kLaunch =
    "UICanvas/ScoutDroneHud/FullInterface/Interface/Buttons/Launch";
constexpr std::string_view kHudEnd =
    "UICanvas/ScoutDroneHud/FullInterface/Interface/Buttons/EndMission";
constexpr std::string_view kAdsRoot = "HouseAds";
constexpr std::string_view kAdName = "FullScreen";
constexpr std::string_view kAdClose = "HouseAds/FullScreen/Close";
constexpr std::string_view kRateUsClose = "UICanvas/RateUs/Panel/Close";
constexpr std::string_view kAccomplishedEnd = "UICanvas/MissionAccomplishedWindow/Panel/EndMission";
constexpr std::string_view kFailedEnd = "UICanvas/MissionFailedWindow/Panel/EndMission";

// Frames between two presses, so each press is routed and handled before the next.
constexpr int kClickGap = 3;
// Game seconds a menu step or a window may take before the pilot stops waiting for it.
constexpr double kStepLimit = 60.0;
// Over an obstacle in the way the drone aims this much higher than its top.
constexpr float kClearance = 3.0f;
// Obstacles this close to the target are left to the dive (the target's own cover).
constexpr float kTargetReach = 2.0f;
// Half the drone's span with its charge, and some: what a ray down its middle would miss.
constexpr float kDroneHalfWidth = 1.2f;
// The body of a target above its origin, as the guidance aims.
constexpr float kBodyHeight = 1.5f;
// How far from the launch point a losing drone goes into the ground.
constexpr float kMissDistance = 15.0f;

// Null when there is no container. Handlers fetch a service again at each use and return early on
// null, so a service that is not there yet only delays the pilot in most phases.
template <class TService>
TService* GameService() {
    norix::Service* container = norix::Service::Container();
    return container != nullptr ? container->GetSingle<TService>() : nullptr;
}

bool CurtainUp() {
    return engine::World::Current().FindObjectOfType<norix::LoadingCurtain>() != nullptr;
}

const std::string& ActiveScene() {
    return engine::SceneManager::Current().ActiveSceneName();
}

}  // namespace

AutoplayPilot::AutoplayPilot(engine::Engine& engine, std::vector<AutoplayMission> plan,
                             double timeLimitSeconds)
    : _engine(engine),
      _ui(engine.GetWorld()),
      _plan(std::move(plan)),
      _timeLimit(timeLimitSeconds) {
    // An empty plan is done at once, so the phase handlers never ask for a current mission that
    // does not exist.
    _phase = _plan.empty() ? Phase::Done : Phase::Menu;
}

AutoplayPilot::~AutoplayPilot() = default;

// The match is exact, including case; a name that fits none of the three gives no value.
std::optional<GameDifficultyId> AutoplayPilot::ParseDifficulty(std::string_view name) {
    for (GameDifficultyId id :
         {GameDifficultyId::Easy, GameDifficultyId::Normal, GameDifficultyId::Hard}) {
        if (engine::EnumToString(id) == name) {
            return id;
        }
    }
    return std::nullopt;
}

std::optional<AutoplayGoal> AutoplayPilot::ParseGoal(std::string_view name) {
    if (name == "win") {
        return AutoplayGoal::Win;
    }
    if (name == "lose") {
        return AutoplayGoal::Lose;
    }
    return std::nullopt;
}

// Gives 0 when each planned mission has a result that matches its goal, 2 for a mission missing
// from the catalogue and 3 for any other shortfall. The count is tested first, so a plan of two
// that stopped after one result gives 3 whatever that result was. An empty plan gives 0.
int AutoplayPilot::ExitStatus() const {
    if (_results.size() < _plan.size()) {
        return 3;
    }
    for (const AutoplayResult& result : _results) {
        if (result.noMission) {
            return 2;
        }
        if (!result.AsAsked()) {
            return 3;
        }
    }
    return 0;
}

double AutoplayPilot::Now() const {
    return engine::Time::GameTime();
}

void AutoplayPilot::Update(float deltaTime) {
    // Counted down before the phase runs: after a press sets 3, the next two updates still refuse
    // input and the third may press again.
    if (_clickGap > 0) {
        --_clickGap;
    }
    switch (_phase) {
        case Phase::Menu:
            InMenu();
            break;
        case Phase::Difficulty:
            InDifficulty();
            break;
        case Phase::Entering:
            Entering();
            break;
        case Phase::Playing:
            Playing(deltaTime);
            break;
        case Phase::Result:
            InResult();
            break;
        case Phase::Leaving:
            Leaving();
            break;
        case Phase::Done:
            break;
    }
    if (_phase == Phase::Done && _quitWhenDone) {
        engine::Engine::RequestQuit();
    }
}

bool AutoplayPilot::Shown(std::string_view path) const {
    const engine::GameObject* object = _ui.Find(path);
    return object != nullptr && object->ActiveInHierarchy();
}

// True means that a press was sent, not that the button reacted to it. False covers a pending gap,
// an object that is missing or inactive and one without a screen position; callers stay in their
// phase and try again on a later update.
bool AutoplayPilot::Click(std::string_view path) {
    if (_clickGap > 0) {
        return false;
    }
    const engine::GameObject* object = _ui.Find(path);
    if (object == nullptr || !object->ActiveInHierarchy()) {
        return false;
    }
    const std::optional<glm::vec2> centre = _ui.ScreenCenter(path);
    if (!centre) {
        return false;
    }
    // Down and up go through the event system at the object's centre, so the press is routed like
    // a mouse click instead of calling the button directly.
    engine::ui::EventSystem& events = engine::ui::UiModule::Current()->Events();
    events.PointerDown(engine::ui::EventSystem::kMouse, *centre);
    events.PointerUp(engine::ui::EventSystem::kMouse, *centre);
    _clickGap = kClickGap;
    return true;
}

// A press outside the list's viewport reaches nothing, so a card lower down is wheeled into
// view first, a notch a press, as a player with a mouse would.
bool AutoplayPilot::CardInView(std::string_view path) {
    if (_clickGap > 0) {
        return false;
    }
    const auto* list = _ui.Find<engine::ui::RectTransform>(kMissionList);
    const std::optional<glm::vec2> card = _ui.ScreenCenter(path);
    engine::Rect view;
    if (list == nullptr || !card || !list->GetScreenRect(view)) {
        return true;  // nothing to scroll: the press decides
    }
    // At most one of the two is positive. With a view from 100 to 500, a card at 40 gives below =
    // 60 and is scrolled by -1, and a card at 560 gives above = 60 and is scrolled by +1.
    const float below = view.y - card->y;
    const float above = card->y - (view.y + view.height);
    if (below <= 0.0f && above <= 0.0f) {
        return true;
    }
    const glm::vec2 middle(view.x + view.width * 0.5f, view.y + view.height * 0.5f);
    engine::ui::UiModule::Current()->Events().Scroll(middle, {0.0f, below > 0.0f ? -1.0f : 1.0f});
    // A scroll shares the gap with presses, so the list has moved before the card's position is
    // measured again.
    _clickGap = kClickGap;
    return false;
}

bool AutoplayPilot::AdShowing() {
    // The house ads' root lives as long as the run: found once, not every frame.
    engine::GameObject* ads = _adsRoot.Get();
    // Searched for again on each call until the root exists; after that the stored reference
    // answers.
    if (ads == nullptr) {
        ads = _ui.Find(kAdsRoot);
        _adsRoot = ads;
    }
    const engine::GameObject* ad = ads != nullptr ? ads->Find(kAdName) : nullptr;
    return ad != nullptr && ad->ActiveInHierarchy();
}

// True tells the caller to leave its own work for this update, even when the close button could
// not be pressed yet. Otherwise the pilot would press buttons that lie under the ad or the rating
// window.
bool AutoplayPilot::HandleInterruptions(bool flying) {
    if (AdShowing()) {
        // A full-screen ad: its close button comes after its countdown; no reward is taken.
        Click(kAdClose);
        return true;
    }
    // A rating request comes after a hit, once the drone is gone.
    if (!flying && Shown(kRateUsClose)) {
        Click(kRateUsClose);
        return true;
    }
    return false;
}

void AutoplayPilot::InMenu() {
    // The order matters: interruptions are only looked at, and perhaps clicked, once the menu is
    // the active scene and the curtain is gone.
    if (ActiveScene() != "Menu" || CurtainUp() || HandleInterruptions(false)) {
        return;
    }
    auto* missions = GameService<IMissionService>();
    if (missions == nullptr) {
        return;
    }
    if (Current().scene.empty()) {
        // Each battlefield of the build in turn, in the menu's order.
        std::vector<std::string> battlefields;
        for (MissionId id : missions->MissionOrder()) {
            const MissionStaticData* data = missions->GetStaticData(id);
            const std::string scene(data != nullptr ? engine::EnumToString(data->Scene) : "");
            // Several missions may share a scene; the search keeps a scene from being listed
            // twice, so each battlefield gets one turn per round.
            if (!scene.empty() && engine::SceneManager::Current().SceneExists(scene) &&
                std::find(battlefields.begin(), battlefields.end(), scene) == battlefields.end()) {
                battlefields.push_back(scene);
            }
        }
        if (battlefields.empty()) {
            // No mission was started, so the result carries only the plan entry and the noMission
            // mark, which also makes EndMission report zero seconds.
            _current = AutoplayResult{Current()};
            _current.noMission = true;
            EndMission(MissionStatus::Active);
            _phase = Phase::Done;
            return;
        }
        // The choice is written into the plan, so the scene is no longer empty and later updates
        // keep it. The turn wraps round: with three battlefields, turn 3 gives index 0 again.
        _plan[_next].scene = battlefields[_turn++ % battlefields.size()];
    }
    // Looked up once per mission: the name outlives this call while the card is scrolled into
    // view, and NextMission clears it. When several missions use the scene, the first in menu
    // order is taken.
    if (_missionName.empty()) {
        for (MissionId id : missions->MissionOrder()) {
            const MissionStaticData* data = missions->GetStaticData(id);
            if (data != nullptr && engine::EnumToString(data->Scene) == Current().scene) {
                _missionName = std::string(engine::EnumToString(id));
                _missionId = id;
                _devCard = data->IsDev;
                break;
            }
        }
        if (_missionName.empty()) {
            _current = AutoplayResult{Current()};
            _current.noMission = true;
            EndMission(MissionStatus::Active);
            _phase = Phase::Done;  // the rest of the plan cannot be trusted either
            return;
        }
    }
    if (_devCard) {
        // A developer's battlefield has no Play on its card: it is opened the way a developer
        // opens it, through the mission service with the difficulty chosen.
        auto* difficulty = GameService<IGameDifficultyService>();
        if (difficulty == nullptr) {
            return;
        }
        // PlayMission takes no arguments, so the mission and the difficulty have to be chosen
        // before it. The Difficulty phase is skipped.
        missions->SelectMission(_missionId);
        difficulty->SelectGameDifficulty(Current().difficulty);
        missions->PlayMission();
        _phase = Phase::Entering;
        _phaseStart = Now();
        return;
    }
    const std::string play = std::string(kMissionCards) + _missionName + "/Play";
    // The press is tried only when the card needs no scrolling, and the phase changes only when a
    // press was really sent.
    if (CardInView(play) && Click(play)) {
        _phase = Phase::Difficulty;
        _phaseStart = Now();
    }
}

// Presses Play on the card of the wanted difficulty as soon as it is shown. The wait is measured
// in game time from the press in the menu.
void AutoplayPilot::InDifficulty() {
    const std::string card = std::string(kDifficultyCards) +
                             std::string(engine::EnumToString(Current().difficulty)) + "/Play";
    if (Click(card)) {
        _phase = Phase::Entering;
        _phaseStart = Now();
    } else if (Now() - _phaseStart > kStepLimit) {
        _phase = Phase::Menu;  // the window never came: try the card again
    }
}

// Waits for the battlefield to be the active scene without a curtain, then for its scout drone and
// the spawner, before it sets up the mission's result, guidance and subscriptions. If the scene
// does not come within the step limit, the whole plan ends here.
void AutoplayPilot::Entering() {
    if (ActiveScene() != Current().scene || CurtainUp()) {
        if (Now() - _phaseStart > kStepLimit) {
            _current = AutoplayResult{Current()};
            EndMission(MissionStatus::Active);
            _phase = Phase::Done;
        }
        return;
    }
    auto* scout = engine::World::Current().FindObjectOfType<ScoutDrone>();
    auto* spawner = GameService<IDroneSpawnerService>();
    if (scout == nullptr || spawner == nullptr) {
        return;
    }
    _scoutRef = scout;
    _current = AutoplayResult{Current()};
    _missionStart = Now();
    if (const auto* point = engine::World::Current().FindObjectOfType<StrikeDroneSpawnPoint>()) {
        _launchPoint = point->GetTransform().GetPosition();
    }
    const auto* setup = GameService<IDroneSetupService>();
    // The guidance is told whether the player's settings invert pitch, since its sticks go through
    // the same input service; without a setup service no inversion is assumed.
    _guidance = StrikeGuidance(setup != nullptr && setup->PitchInversion() == SetupBool::On);
    _guidance.SetCruise(Current().goal == AutoplayGoal::Win);
    // Recorded at the start because NearestEnemy skips destroyed enemies: asked later, a
    // battlefield whose enemies were all hit would look like one that never had any. A spawn point
    // counts even before its enemy appears.
    _enemiesSeen = NearestEnemy(_launchPoint) != nullptr ||
                   engine::World::Current().FindObjectOfType<EnemySpawnPoint>() != nullptr;
    // Both handlers capture this and write to _current, so EndMission resets the subscriptions
    // before it stores the result.
    _spawned = spawner->OnStrikeDroneSpawned().Subscribe([this](IDrone* drone) {
        if (drone == nullptr) {
            return;  // raised with none when the drone is gone
        }
        ++_current.launched;
        // A new drone starts with fresh guidance and chooses its target or miss point again,
        // instead of inheriting those of the last one.
        _guidance.Reset();
        _target = nullptr;
        _missAim.reset();
    });
    // A drone lost without hitting an enemy is reported with None and adds nothing to the hits.
    _destroyed = spawner->OnStrikeDroneDestroyed().Subscribe(
        [this](glm::vec3, EnemyId enemy) { _current.hits += enemy != EnemyId::None ? 1 : 0; });
    _phase = Phase::Playing;
}

// The order of the checks decides the result: a vanished mission comes first, then one the game
// has decided, then an empty battlefield, then the time limit. Only after these are interruptions
// handled and the drone flown or launched.
void AutoplayPilot::Playing(float deltaTime) {
    ScoutDrone* scout = _scoutRef.Get();
    auto* spawner = GameService<IDroneSpawnerService>();
    if (scout == nullptr || spawner == nullptr || ActiveScene() != Current().scene) {
        ReleaseSticks();
        EndMission(MissionStatus::Active);  // the mission went away under the pilot
        _phase = Phase::Done;
        return;
    }
    const bool flying = spawner->GetStrikeDrone() != nullptr;
    // A mission decided while a drone is still in the air ends only once that drone is gone, so
    // its hit can still be counted.
    if (!flying && scout->GetMissionStatus() != MissionStatus::Active) {
        ReleaseSticks();
        _current.noEnemies = !_enemiesSeen;
        EndMission(scout->GetMissionStatus());
        _phase = Phase::Result;
        _phaseStart = Now();
        return;
    }
    // Only a mission to be won ends here; with the goal of losing, the pilot goes on to launch
    // drones even without enemies.
    if (!_enemiesSeen && !flying && Current().goal == AutoplayGoal::Win) {
        // Nothing to fight: the battlefield is won before a drone flies.
        _current.noEnemies = true;
        EndMission(MissionStatus::Accomplished);
        _phase = Phase::Result;
        _phaseStart = Now();
        return;
    }
    // Tested before interruptions, so an ad that stays open cannot hold the mission past its
    // limit.
    if (Now() - _missionStart > _timeLimit) {
        ReleaseSticks();
        EndMission(MissionStatus::Active);
        _phase = Phase::Done;
        return;
    }
    if (HandleInterruptions(flying)) {
        return;
    }
    if (flying) {
        Fly(deltaTime);
        return;
    }
    ReleaseSticks();
    const auto* launch = _ui.Find<engine::ui::CanvasGroup>(kLaunch);
    // Click checks only that the button is active, so a group that is not interactable has to be
    // tested here. A button without a group is simply pressed.
    if (launch == nullptr || launch->IsInteractable()) {
        Click(kLaunch);
    }
}

// Returns null when no living enemy is left. Enemies already destroyed or waiting for destruction
// are skipped, and at equal distance the first one found stays.
EnemyBase* AutoplayPilot::NearestEnemy(glm::vec3 from) const {
    EnemyBase* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (EnemyBase* enemy : engine::World::Current().FindObjectsOfType<EnemyBase>()) {
        if (enemy->IsDestroyed() || enemy->GetGameObject().IsDestroyPending()) {
            continue;
        }
        const float distance = glm::distance(enemy->GetTransform().GetPosition(), from);
        if (distance < best) {
            best = distance;
            nearest = enemy;
        }
    }
    return nearest;
}

// Gives the point to steer for and sets the matching aim height on the guidance, so it has to run
// before Steer. When winning, a target is kept until it is destroyed; with no enemy left, the aim
// falls back to the miss point.
glm::vec3 AutoplayPilot::AimPoint() {
    if (Current().goal == AutoplayGoal::Win) {
        EnemyBase* target = _target.Get();
        if (target == nullptr || target->IsDestroyed()) {
            // Measured from the launch point and not from the drone, so the choice does not depend
            // on where the drone happens to be.
            target = NearestEnemy(_launchPoint);
            _target = target;
        }
        if (target != nullptr) {
            // Equal to kBodyHeight, which Fly adds to the end of its obstacle check; the two have
            // to change together.
            _guidance.SetAimHeight(1.5f);
            return target->GetTransform().GetPosition();
        }
    }
    // Kept until the next drone spawns, so enemies that move or die do not shift the aim during a
    // flight.
    if (_missAim) {
        return *_missAim;
    }
    // Into the ground a little way from the launch point, on the side away from the enemies.
    glm::vec2 away(0.0f);
    int counted = 0;
    for (EnemyBase* enemy : engine::World::Current().FindObjectsOfType<EnemyBase>()) {
        const glm::vec3 at = enemy->GetTransform().GetPosition();
        // Adds up the vectors from each enemy to the launch point, with world z in the second
        // component. With the launch point at the origin and enemies at x = 10 and x = 20 the sum
        // is (-30, 0), the direction (-1, 0) and the aim x = -15.
        away += glm::vec2(_launchPoint.x - at.x, _launchPoint.z - at.z);
        ++counted;
    }
    // With no enemies, or with vectors that cancel out, normalizing would divide by zero, so the
    // drone heads along +z instead.
    const glm::vec2 direction =
        counted > 0 && glm::length(away) > 1e-3f ? glm::normalize(away) : glm::vec2(0.0f, 1.0f);
    _guidance.SetAimHeight(0.0f);
    _missAim = glm::vec3(_launchPoint.x + direction.x * kMissDistance, -1.0f,
                         _launchPoint.z + direction.y * kMissDistance);
    return *_missAim;
}

void AutoplayPilot::Fly(float deltaTime) {
    auto* spawner = GameService<IDroneSpawnerService>();
    auto* input = GameService<IInputWrapperService>();
    IDrone* drone = spawner != nullptr ? spawner->GetStrikeDrone() : nullptr;
    if (drone == nullptr || input == nullptr) {
        return;
    }
    const glm::vec3 aim = AimPoint();
    // A losing drone is meant to hit the ground, so it gets minus infinity, which sets no lower
    // limit on its height.
    const float lowest = Current().goal == AutoplayGoal::Win
                             ? OverObstacles(drone->GetTransform().GetPosition(),
                                             aim + glm::vec3(0.0f, kBodyHeight, 0.0f))
                             : -std::numeric_limits<float>::infinity();
    const StickValues sticks = _guidance.Steer(drone->GetTransform(), aim, deltaTime, lowest);
    input->SetJoystickInput(InputJoystickType::Throttle, sticks.throttle);
    input->SetJoystickInput(InputJoystickType::Yaw, sticks.yaw);
    input->SetJoystickInput(InputJoystickType::Pitch, sticks.pitch);
    input->SetJoystickInput(InputJoystickType::Roll, sticks.roll);
    // Remembered so that ReleaseSticks can tell whether the wrapper is still the one these values
    // went to.
    _input = input;
    _sticksHeld = true;
}

// Returns the height the drone must keep to clear what stands between the two points, or minus
// infinity when nothing does. Three parallel rays are cast and the highest demand wins: an
// obstacle with its top at 4 asks for 7.
float AutoplayPilot::OverObstacles(glm::vec3 from, glm::vec3 to) {
    const float none = -std::numeric_limits<float>::infinity();
    const glm::vec3 way = to - from;
    const float length = glm::length(way);
    // Perpendicular to the way in the horizontal plane: for a way of x = 3, z = 4 it is (4, -3),
    // which scales to a side offset of (0.96, -0.72).
    const glm::vec2 across(way.z, -way.x);
    // Below 4 units the drone is already in its dive, and a vertical way has no sideways direction
    // to normalize.
    if (length < 2.0f * kTargetReach || glm::length(across) < 1e-3f) {
        return none;
    }
    // Fences, buildings and rocks; the ground and the enemies are the dive's own business.
    static const std::uint32_t obstacles = engine::LayerMask::GetMask({"Objects"});
    const glm::vec3 direction = way / length;
    const glm::vec2 side = glm::normalize(across) * kDroneHalfWidth;
    float lowest = none;
    // Down the middle and along either side of the drone: a ray is thinner than it is.
    for (const glm::vec3 offset :
         {glm::vec3(0.0f), glm::vec3(side.x, 0.0f, side.y), glm::vec3(-side.x, 0.0f, -side.y)}) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(from + offset, direction, length - kTargetReach, obstacles,
                                      hit, engine::QueryTriggers::Ignore)) {
            continue;
        }
        // Its top: straight down onto it from high above, a little way into it.
        const glm::vec3 inside = hit.point + direction * 0.3f;
        // Starts 60 above the higher of the drone and the hit, and the ray is 120 long: from a
        // height of 10 with a hit at 3 it runs from 70 down to -50.
        const glm::vec3 above(inside.x, std::max(from.y, inside.y) + 60.0f, inside.z);
        engine::RaycastHit top;
        // If the downward ray finds nothing, as with an obstacle thinner than the step into it,
        // the height of the first hit is used.
        const float height = engine::Physics::Raycast(above, {0.0f, -1.0f, 0.0f}, 120.0f, obstacles,
                                                      top, engine::QueryTriggers::Ignore)
                                 ? std::max(top.point.y, hit.point.y)
                                 : hit.point.y;
        lowest = std::max(lowest, height + kClearance);
    }
    return lowest;
}

// Playing calls this on each update without a drone; the flag makes it do nothing unless Fly has
// set the sticks since the last release.
void AutoplayPilot::ReleaseSticks() {
    if (!_sticksHeld) {
        return;
    }
    _sticksHeld = false;
    auto* input = GameService<IInputWrapperService>();
    // The stored pointer is only compared and not followed, so it does no harm if its wrapper no
    // longer exists.
    if (input == nullptr || input != _input) {
        return;  // the wrapper went with its scene
    }
    for (InputJoystickType axis : {InputJoystickType::Throttle, InputJoystickType::Yaw,
                                   InputJoystickType::Pitch, InputJoystickType::Roll}) {
        input->ReleaseJoystickInput(axis);
    }
}

// Closes the current mission's record but leaves the phase to the caller, which sets it
// afterwards. The callback runs last and gets a reference into _results, which is good only until
// the next result is added.
void AutoplayPilot::EndMission(MissionStatus outcome) {
    _current.outcome = outcome;
    _current.seconds = Now() - _missionStart;
    if (_current.noMission) {
        _current.seconds = 0.0;
    }
    _spawned.Reset();
    _destroyed.Reset();
    _results.push_back(_current);
    if (_onMissionEnd) {
        _onMissionEnd(_results.back());
    }
}

void AutoplayPilot::InResult() {
    // The result window's way out; a rewarded-ad offer on it is left alone.
    if (HandleInterruptions(false)) {
        return;
    }
    const AutoplayResult& result = _results.back();
    // A battlefield without enemies is left through the button on the scout's display and not
    // through a result window, so noEnemies is tested before the outcome.
    const std::string_view end = result.noEnemies                                ? kHudEnd
                                 : result.outcome == MissionStatus::Accomplished ? kAccomplishedEnd
                                                                                 : kFailedEnd;
    // After the step limit the pilot moves on without a press; Leaving then has its own wait for
    // the menu.
    if (Click(end) || Now() - _phaseStart > kStepLimit) {
        _phase = Phase::Leaving;
        _phaseStart = Now();
    }
}

// Lets go of what belonged to the battlefield, then waits for the menu without a curtain. After
// the step limit it goes on anyway, and InMenu does not act until the menu is there.
void AutoplayPilot::Leaving() {
    _scoutRef = nullptr;
    _target = nullptr;
    _input = nullptr;
    const bool back = ActiveScene() == "Menu" && !CurtainUp();
    if (!back && Now() - _phaseStart <= kStepLimit) {
        return;
    }
    NextMission();
}

void AutoplayPilot::NextMission() {
    ++_next;
    // The empty name makes InMenu look up the next entry's mission.
    _missionName.clear();
    _devCard = false;
    _phase = _next < _plan.size() ? Phase::Menu : Phase::Done;
}

}  // namespace game
