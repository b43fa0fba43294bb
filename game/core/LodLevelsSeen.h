#pragma once
// Tells a component that moves parts of a model when a level of detail shows for the first time:
// a level's model is built only then, so its parts are looked up again once, not every frame.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/render/LodGroup.h"

namespace game {

class LodLevelsSeen {
public:
    void Watch(engine::LodGroup* lod) {
        _lod = lod;
        _seen = 0;
        NewLevelShown();
    }

    // True on the first call after a level not seen before has been shown.
    bool NewLevelShown() {
        const engine::LodGroup* lod = _lod.Get();
        const int level = lod != nullptr ? lod->CurrentLevel() : 0;
        if (level < 0 || level >= 32) {
            return false;
        }
        const std::uint32_t bit = 1u << level;
        if ((_seen & bit) != 0) {
            return false;
        }
        _seen |= bit;
        return true;
    }

private:
    engine::Ref<engine::LodGroup> _lod;
    std::uint32_t _seen = 0;
};

}  // namespace game
