/*
 * Edits a private copy of the drone set-up through carousels and sliders. Construct copies the
 * service's set-up into _working and binds a widget to each row; from then on the rows write to
 * that copy alone, and the warhead preview and rate graph are redrawn from it. Apply hands the
 * copy to the service group by group, and both ways out end in Close. Awake has to fetch the
 * services first, since Construct binds nothing without the set-up service.
 */
#include "game/ui/DroneSetupWindow.h"

#include <cmath>
#include <iterator>
#include <type_traits>

#include "framework/core/StringExtensions.h"
#include "game/core/ISortieReplayService.h"
#include "game/core/SetupRates.h"
#include "game/services/AmmunitionStaticData.h"

namespace game {

namespace {

// Two decimals, an exact half going to the even neighbour (10.125 -> 10.12, 10.375 -> 10.38).
double RoundToEven2(float value) {
    // nearbyint follows the current rounding mode, ties to even by default: 10.125 becomes 1012.5,
    // then 1012. std::round would give 1013.
    return std::nearbyint(static_cast<double>(value) * 100.0) / 100.0;
}

// The other carousels switch between two values, so both buttons do the same; a value outside
// the two (a warhead of another drone) goes to the first.
DroneId NextChoice(DroneId value) {
    return value == DroneId::Kamikaze ? DroneId::Striker : DroneId::Kamikaze;
}
AmmunitionId NextChoice(AmmunitionId value) {
    return value == AmmunitionId::PG7VS ? AmmunitionId::OG7 : AmmunitionId::PG7VS;
}
// One step along a carousel of more than two values; a value outside them goes to the first.
template <class T, std::size_t N>
T StepChoice(const T (&choices)[N], T value, int step) {
    const int count = static_cast<int>(N);
    for (int i = 0; i < count; ++i) {
        if (choices[i] == value) {
            // Adding count keeps the index from going negative on a step back: from the first of
            // four, (0 - 1 + 4) % 4 = 3, the last. Forward from the last, (3 + 1 + 4) % 4 = 0.
            return choices[(i + step + count) % count];
        }
    }
    return choices[0];
}

// The flight modes go from the most help to none.
constexpr MovementId kMovementChoices[] = {MovementId::Casual, MovementId::Angle,
                                           MovementId::Horizon, MovementId::Acro};
MovementId NextChoice(MovementId value) {
    return StepChoice(kMovementChoices, value, 1);
}
MovementId PrevChoice(MovementId value) {
    return StepChoice(kMovementChoices, value, -1);
}
// The rates go from the sensitivities to ever quicker curves.
constexpr RatesPreset kRatesChoices[] = {RatesPreset::Classic, RatesPreset::Gentle,
                                         RatesPreset::Freestyle, RatesPreset::Race};
RatesPreset NextChoice(RatesPreset value) {
    return StepChoice(kRatesChoices, value, 1);
}
RatesPreset PrevChoice(RatesPreset value) {
    return StepChoice(kRatesChoices, value, -1);
}
SetupBool NextChoice(SetupBool value) {
    return value == SetupBool::On ? SetupBool::Off : SetupBool::On;
}
// Between two values, back is the same as on.
template <class T>
T PrevChoice(T value) {
    // The plain overloads for MovementId and RatesPreset win over this template, so it serves only
    // types without a PrevChoice of their own.
    return NextChoice(value);
}

}  // namespace

void DroneSetupWindow::Awake() {
    WindowBase::Awake();
    _droneSetup = GetService<IDroneSetupService>();
    _appMetrica = GetService<norix::IAppMetricaService>();
}

void DroneSetupWindow::Construct() {
    if (_droneSetup == nullptr) {
        return;
    }
    // Taken before the rows are bound, because Bind reads each widget's starting value from it.
    _working = _droneSetup->GetSetup();
    ForEachSetupField([this](const auto& field) {
        if (IsWindowRow(field.group)) {
            Bind(field);
        }
    });
    ShowAmmunition();
    ShowRates();
}

template <class T>
void DroneSetupWindow::Bind(const SetupField<T>& field) {
    T& value = _working.*field.member;
    // Decided at compile time: the carousel branch instantiates Next, and a floating-point field
    // has no NextChoice to call.
    if constexpr (IsSliderRow<T>) {
        if (SetupSlider* slider = _sliders[field.index].Get()) {
            // The callbacks run after this call has returned, so they copy the member pointer, or
            // the whole field for a carousel, instead of keeping the reference parameter.
            slider->Construct([this, member = field.member](float v) { _working.*member = v; },
                              value);
        }
    } else if (SetupCarousel* carousel = _carousels[field.index].Get()) {
        const auto prev = [this, field] { Next(field, false); };
        const auto next = [this, field] { Next(field, true); };
        carousel->Construct(prev, next, norix::StringExtensions::ToText(value));
    }
}

template <class T>
void DroneSetupWindow::Next(const SetupField<T>& field, bool forward) {
    T& value = _working.*field.member;
    value = forward ? NextChoice(value) : PrevChoice(value);
    if constexpr (std::is_same_v<T, game::AmmunitionId>) {
        ShowAmmunition();
    }
    if constexpr (std::is_same_v<T, game::RatesPreset>) {
        // A preset overwrites the working rates with its own. This must come before ShowRates,
        // which draws from _working and not from the preset.
        SetRates(_working, RatesOfPreset(value));
        ShowRates();
    }
    if (SetupCarousel* carousel = _carousels[field.index].Get()) {
        carousel->UpdateText(norix::StringExtensions::ToText(value));
    }
}

void DroneSetupWindow::Apply() {
    if (_droneSetup != nullptr) {
        _droneSetup->SetSetup(SetupGroup::Drone, _working);
        _droneSetup->SetSetup(SetupGroup::Movement, _working);
        // The Rates group has no rows in this window, but picking a preset rewrites the rates in
        // _working, so that group is handed over too.
        _droneSetup->SetSetup(SetupGroup::Rates, _working);
        // Comes after all three groups, so the press is reported once the whole set-up has been
        // handed over.
        if (auto* replay = FindSortieReplay()) {
            replay->OnPress(SortiePressKind::Setup);
        }
    }
    if (_appMetrica != nullptr) {
        _appMetrica->SendEvent(GetDroneSetupData());
    }
    Close();
}

void DroneSetupWindow::Cancel() {
    Close();
}

DroneSetupData DroneSetupWindow::GetDroneSetupData() const {
    DroneSetupData data;
    data.Control = norix::StringExtensions::ToText(_working.MovementId);
    data.CameraAngle = RoundToEven2(_working.CameraAngle);
    data.FoV = RoundToEven2(_working.FOV);
    return data;
}

void DroneSetupWindow::ShowRates() {
    if (RateGraph* graph = _rateGraph.Get()) {
        graph->Show(RatesOf(_working));
    }
}

void DroneSetupWindow::ShowAmmunition() {
    DronePreview* preview = _dronePreview.Get();
    if (preview == nullptr || _droneSetup == nullptr) {
        return;
    }
    // A warhead without static data gives an empty path, which makes the preview clear its mount
    // instead of keeping the previous model.
    const AmmunitionStaticData* data = _droneSetup->GetStaticData(_working.AmmunitionId);
    preview->SwitchAmmunition(data != nullptr ? std::string_view(data->Prefab)
                                              : std::string_view());
}

}  // namespace game
