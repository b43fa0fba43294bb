#pragma once
// Optional on any service of either lifetime: the project bootstrap calls FixedTick() every physics
// step.

namespace norix {

class IFixedTickable {
public:
    virtual ~IFixedTickable() = default;
    virtual void FixedTick() = 0;
};

}  // namespace norix
