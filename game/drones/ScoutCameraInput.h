#pragma once
// The drag area of the scout HUD: hands every drag's movement since the previous event (screen
// pixels) to the callback the HUD gives it; turning the camera is the HUD's business.

#include <functional>
#include <utility>

#include "engine/ui/IDragHandler.h"
#include "framework/core/MonoNorix.h"

namespace game {

class ScoutCameraInput final : public norix::MonoNorix, public engine::ui::IDragHandler {
public:
    void Construct(std::function<void(float, float)> rotate) { _rotate = std::move(rotate); }

    void OnDrag(const engine::ui::PointerEventData& eventData) override;

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
    }

private:
    std::function<void(float, float)> _rotate;
};

}  // namespace game
