#pragma once
// The scenes of the build. A scene loads by the text name of its value: Mission1 is the scene
// file "Mission1".

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class SceneNames : std::int32_t {
    Bootstrap = 0,
    Menu = 1,
    DevPolygon = 2,
    LearningCenter = 3,
    Mission1 = 11,
    Mission2 = 12,
    Mission3 = 13,
    Mission4 = 14,
    Mission5 = 15,
};
ENGINE_ENUM_NAMES(SceneNames, Bootstrap, Menu, DevPolygon, LearningCenter, Mission1, Mission2,
                  Mission3, Mission4, Mission5)

}  // namespace game
