#pragma once
// The strike drone's set-up, opened from the scout HUD between flights: drone type, warhead,
// camera tilt and field of view, frame-rate overlay, flight mode, pitch inversion and the three
// stick sensitivities, and the Acro rates with their curves drawn. It edits a working copy; Apply
// hands it to the drone setup service and reports it to analytics, Cancel drops it. The preview
// shows the chosen warhead. Its rows are the set-up fields of the Drone and Movement groups: a
// carousel for an enumeration, a slider for a number, each bound under the field's widget name.

#include <array>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/scene/RefCodec.h"
#include "framework/sdk/IAppMetricaService.h"
#include "game/core/DroneSetup.h"
#include "game/core/DroneSetupFields.h"
#include "game/core/IDroneSetupService.h"
#include "game/ui/DronePreview.h"
#include "game/ui/DroneSetupData.h"
#include "game/ui/RateGraph.h"
#include "game/ui/SetupCarousel.h"
#include "game/ui/SetupSlider.h"
#include "game/ui/WindowBase.h"

namespace game {

class DroneSetupWindow final : public WindowBase {
public:
    void Construct() override;
    using WindowBase::Construct;

    // Bound to the window's buttons.
    void Apply();
    void Cancel();

    template <class V>
    void Reflect(V& v) {
        WindowBase::Reflect(v);
        ForEachSetupField([&v, this](const auto& field) {
            if (!IsWindowRow(field.group)) {
                return;
            }
            if constexpr (IsSliderRow<typename std::decay_t<decltype(field)>::Type>) {
                v(field.widget, _sliders[field.index]);
            } else {
                v(field.widget, _carousels[field.index]);
            }
        });
        v("_dronePreview", _dronePreview);
        v("_rateGraph", _rateGraph);
        v.Method("Apply", &DroneSetupWindow::Apply);
        v.Method("Cancel", &DroneSetupWindow::Cancel);
    }

protected:
    void Awake() override;

private:
    static constexpr bool IsWindowRow(SetupGroup group) {
        return group == SetupGroup::Drone || group == SetupGroup::Movement;
    }
    template <class T>
    static constexpr bool IsSliderRow = std::is_floating_point_v<T>;

    template <class T>
    void Bind(const SetupField<T>& field);
    // One step along the field's choices, forward or back.
    template <class T>
    void Next(const SetupField<T>& field, bool forward);
    DroneSetupData GetDroneSetupData() const;
    void ShowAmmunition();
    void ShowRates();

    // Indexed by field; only the window's rows of each kind are bound.
    std::array<engine::Ref<SetupCarousel>, kSetupFieldCount> _carousels;
    std::array<engine::Ref<SetupSlider>, kSetupFieldCount> _sliders;
    engine::Ref<DronePreview> _dronePreview;
    engine::Ref<RateGraph> _rateGraph;

    IDroneSetupService* _droneSetup = nullptr;
    norix::IAppMetricaService* _appMetrica = nullptr;

    DroneSetup _working;
};

}  // namespace game
