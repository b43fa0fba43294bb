#pragma once
// Optional on any service of either lifetime: the project bootstrap calls Tick() every frame.

namespace norix {

class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

}  // namespace norix
