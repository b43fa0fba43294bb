#pragma once
// Vibration of the phone in one of five strengths, unless the player switched it off.

#include "framework/core/INorixService.h"
#include "framework/services/VibrationType.h"

namespace norix {

class IVibrationService : public virtual INorixService {
public:
    virtual void Vibrate(VibrationType type) = 0;
    virtual void Cancel() = 0;
};

}  // namespace norix
