#pragma once
// How long one strength vibrates.

#include <cstdint>

#include "framework/services/VibrationType.h"

namespace norix {

struct VibrationData {
    VibrationType Type = VibrationType::VerySoft;
    std::int64_t Milliseconds = 0;

    template <class V>
    void Reflect(V& v) {
        v("Type", Type);
        v("Milliseconds", Milliseconds);
    }
};

}  // namespace norix
