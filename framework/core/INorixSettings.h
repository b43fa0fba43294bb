#pragma once
// Marker of a framework service's settings asset. A missing one is made by the authoring
// tools, so the missing-resource message advises switching the service on.

namespace norix {

class INorixSettings {
public:
    virtual ~INorixSettings() = default;
};

}  // namespace norix
