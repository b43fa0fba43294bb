#pragma once
// Optional on any service of either lifetime: the project bootstrap calls LateTick() after every
// frame.

namespace norix {

class ILateTickable {
public:
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};

}  // namespace norix
