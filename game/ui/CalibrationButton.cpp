/*
 * Asks the UI service for the calibration window, and does nothing when there is no such service.
 */
#include "game/ui/CalibrationButton.h"

#include "game/core/IUIService.h"

namespace game {

void CalibrationButton::Open() {
    if (auto* ui = GetService<IUIService>()) {
        ui->CreateWindow(WindowId::CalibrationWindow);
    }
}

}  // namespace game
