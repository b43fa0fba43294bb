#pragma once
// Analytics payload of the event "PlayTimeData": the total play time in whole minutes.

#include <cstdint>

namespace game {

struct PlayTimeData {
    std::int64_t PlayTime = 0;

    template <class V>
    void Reflect(V& v) {
        v("PlayTime", PlayTime);
    }
};

}  // namespace game
