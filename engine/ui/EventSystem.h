#pragma once
// Routes pointers to the UI. The platform reports presses, moves and releases on the main
// thread, in screen pixels with the origin bottom-left; they are queued and routed at the start
// of the next frame, after a fresh layout. Each pointer (-1 the mouse, 0.. a touch) is tracked on
// its own, so two thumbs can work two widgets at once.
//
// A press goes to the topmost raycast target under the pointer whose canvas groups block
// raycasts; if its canvas groups make it non-interactable the press stops there and nothing
// receives it. From the hit object the nearest object up the hierarchy with a pointer-down
// handler gets the press, and the nearest ones with up, click and drag handlers are remembered:
// moves go to the drag handler (with the delta since the previous event), the release to the up
// handler, and a click follows when the pointer comes up over the same click handler, unless it
// dragged a different object farther than the drag threshold on the way.

#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/platform/IPointerReceiver.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class UiModule;

class EventSystem final : public IPointerReceiver {
public:
    explicit EventSystem(UiModule& ui);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The event system of the running engine, or null.
    static EventSystem* Current();

    static constexpr int kMouse = -1;

    void PointerDown(int pointerId, glm::vec2 screenPosition) override;
    void PointerMove(int pointerId, glm::vec2 screenPosition) override;
    void PointerUp(int pointerId, glm::vec2 screenPosition) override;
    // The mouse wheel turned by `notches` (positive up and right) with the mouse at the point.
    void Scroll(glm::vec2 screenPosition, glm::vec2 notches) override;
    // Releases every pointer that is down where it is (focus lost, the window went away).
    void CancelAll() override;

    // Routes what was queued; the UI module calls it once per frame.
    void ProcessQueued();
    bool HasQueued() const { return !_queue.empty(); }

    bool IsPointerDown(int pointerId) const;
    // Whether some raycast target of the UI lies under the point (as of the last layout).
    bool IsPointerOverUi(glm::vec2 screenPosition) const;
    // Pixels a pointer must travel from its press before it counts as dragging.
    float GetDragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

private:
    enum class Kind { Down, Move, Up, Scroll };
    struct Queued {
        Kind kind;
        int pointerId;
        glm::vec2 position;
        glm::vec2 notches{0.0f, 0.0f};
    };
    struct Pointer {
        bool used = false;
        bool down = false;
        int id = 0;
        glm::vec2 position{0.0f};
        glm::vec2 pressPosition{0.0f};
        bool dragging = false;
        bool eligibleForClick = false;
        Ref<GameObject> upTarget;
        Ref<GameObject> clickTarget;
        Ref<GameObject> dragTarget;
    };
    Pointer* Find(int pointerId);
    const Pointer* Find(int pointerId) const;
    Pointer* Acquire(int pointerId);
    void RouteDown(int pointerId, glm::vec2 position);
    void RouteMove(int pointerId, glm::vec2 position);
    void RouteUp(int pointerId, glm::vec2 position);
    void RouteScroll(glm::vec2 position, glm::vec2 notches);
    PointerEventData Data(const Pointer& pointer, glm::vec2 delta, GameObject* hit) const;

    UiModule& _ui;
    std::vector<Queued> _queue;
    std::vector<Queued> _routing;
    std::array<Pointer, 16> _pointers;
    float _dragThreshold = 10.0f;
};

}  // namespace engine::ui
