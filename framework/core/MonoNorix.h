#pragma once
// Base of the program's scene components that look up services and log: the same calls as
// NetNorix, on an engine behaviour.

#include "engine/core/Behaviour.h"
#include "framework/core/LogText.h"
#include "framework/core/NorixLog.h"
#include "framework/core/Service.h"

namespace norix {

class MonoNorix : public engine::Behaviour {
public:
    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
    }

protected:
    MonoNorix() = default;

    // The service registered under TService, or null after an error line.
    template <class TService>
    TService* GetService() const {
        Service* container = Service::Container();
        return container != nullptr ? container->GetSingle<TService>() : nullptr;
    }

    void Info(const LogText& msg, bool isInfo = true);
    void Verbose(const LogText& msg, bool isVerbose = true);
    void Debug(const LogText& msg, bool isDebug = true);
    void Warning(const LogText& msg, bool isWarning = true);
    void Error(const LogText& msg, bool isError = true);
    void Critical(const LogText& msg, bool isCritical = true);

private:
    NorixLog::Cache _log;
};

}  // namespace norix
