#pragma once
// A window as the UI service opens it: constructed once right after it is created, with or
// without the caller's callback, and closed by itself.

#include <functional>

namespace game {

class IWindow {
public:
    virtual ~IWindow() = default;

    virtual void Construct() = 0;
    virtual void Construct(std::function<void()> action) = 0;
    virtual void Close() = 0;
};

}  // namespace game
