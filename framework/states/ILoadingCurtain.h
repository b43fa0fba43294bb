#pragma once
// The full-screen overlay that hides a scene change: opaque at once, lifted by a stepwise fade.

namespace norix {

class ILoadingCurtain {
public:
    virtual ~ILoadingCurtain() = default;

    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace norix
