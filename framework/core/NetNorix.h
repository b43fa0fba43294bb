#pragma once
// Base of plain objects that look up services and log (the container, services, states):
// GetService<T>() and the six logging calls, each with a switch that gates it.

#include "framework/core/LogText.h"
#include "framework/core/NorixLog.h"

namespace norix {

class NetNorix {
protected:
    NetNorix() = default;
    ~NetNorix() = default;
    NetNorix(const NetNorix&) = default;
    NetNorix& operator=(const NetNorix&) = default;

    // The service registered under TService, or null after an error line. Defined in Service.h.
    template <class TService>
    TService* GetService() const;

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

// GetService needs the container; included last so either header may come first.
#include "framework/core/Service.h"
