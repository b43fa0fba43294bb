#pragma once
// The game's saved progress, stored as one JSON object (field names as keys, enumerations as
// numbers). Each field belongs to one service, which reads it at start-up and writes it back
// whenever the progress is saved. Zero in a field means the value was never chosen; the record
// of a first run is all zeros. The drone set-up's values follow the play time, as DroneSetup
// lists them.

#include <cstdint>

#include "game/core/DroneSetup.h"

namespace game {

struct ProgressData : DroneSetup {
    std::int64_t PlayTimeSec = 0;

    template <class V>
    void Reflect(V& v) {
        v("PlayTimeSec", PlayTimeSec);
        DroneSetup::Reflect(v);
    }

    bool operator==(const ProgressData&) const = default;
};

}  // namespace game
