#pragma once
// The graphics quality preset the player chose in the settings area, Medium until then. Kept in
// the device's preferences (not with the progress) and put in force at start and on each change.

#include "engine/render/RenderQuality.h"
#include "framework/core/IProjectService.h"

namespace game {

class IQualityService : public virtual norix::IProjectService {
public:
    virtual engine::QualityLevel GetQuality() const = 0;
    // Stored, then in force for the renderer from the next frame.
    virtual void SetQuality(engine::QualityLevel level) = 0;
};

}  // namespace game
