#pragma once
// The sink of every diagnostic line. Objects reach it through the logging calls of NetNorix and
// MonoNorix, which read its lookup slot; nothing calls it directly.

#include "framework/core/INorixService.h"
#include "framework/core/LogText.h"
#include "framework/core/NorixLog.h"

namespace norix {

class ILoggerService : public virtual INorixService {
public:
    // Objects cache their logger; they must not use it once it is gone.
    ~ILoggerService() override { NorixLog::RetireLogger(); }

    virtual void Info(const LogText& msg) = 0;
    virtual void Verbose(const LogText& msg) = 0;
    virtual void Debug(const LogText& msg) = 0;
    virtual void Warning(const LogText& msg) = 0;
    virtual void Error(const LogText& msg) = 0;
    virtual void Critical(const LogText& msg) = 0;
};

}  // namespace norix
