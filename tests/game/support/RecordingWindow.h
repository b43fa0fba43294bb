#pragma once
// A window for the UI service's tests: records which Construct it got, whether it had the UI
// service by then and whether the loading curtain was opaque, and keeps the callback it was
// given so the test can run it as a button would.

#include <functional>
#include <string>
#include <vector>

#include "game/ui/WindowBase.h"

namespace game::testing {

class RecordingWindow final : public WindowBase {
public:
    void Construct() override;
    void Construct(std::function<void()> action) override;

    const std::vector<std::string>& Calls() const { return _calls; }
    bool HadUIService() const { return _hadUIService; }
    bool CurtainWasOpaque() const { return _curtainWasOpaque; }
    void RunAction() const {
        if (_action) {
            _action();
        }
    }

    template <class V>
    void Reflect(V& v) {
        WindowBase::Reflect(v);
    }

private:
    void Record(std::string call);

    std::vector<std::string> _calls;
    std::function<void()> _action;
    bool _hadUIService = false;
    bool _curtainWasOpaque = false;
};

}  // namespace game::testing
