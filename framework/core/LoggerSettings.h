#pragma once
// Settings of the logger ("Norix/LoggerSettings"): which stamps prefix a line, and a colour per
// level (handed to the line builder, not written into lines).

#include <glm/vec4.hpp>

#include "engine/scene/Asset.h"
#include "framework/core/INorixSettings.h"

namespace norix {

class LoggerSettings final : public engine::Asset, public INorixSettings {
public:
    bool Date = false;
    bool Time = true;
    bool Millisecond = true;  // only with Time
    glm::vec4 Info{1.0f, 0.9f, 0.01f, 1.0f};
    glm::vec4 Verbose{0.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 Debug{1.0f, 0.0f, 1.0f, 1.0f};
    glm::vec4 Warning{1.0f, 0.75f, 0.025f, 1.0f};
    glm::vec4 Error{1.0f, 0.35f, 0.35f, 1.0f};
    glm::vec4 Critical{1.0f, 0.0f, 0.0f, 1.0f};

    template <class V>
    void Reflect(V& v) {
        v("Date", Date);
        v("Time", Time);
        v("Millisecond", Millisecond);
        v("Info", Info);
        v("Verbose", Verbose);
        v("Debug", Debug);
        v("Warning", Warning);
        v("Error", Error);
        v("Critical", Critical);
    }
};

}  // namespace norix
