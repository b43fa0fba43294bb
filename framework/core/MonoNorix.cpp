/*
 * Gates each logging call of a scene component on its switch, then passes the level, the message
 * and the component's single logger cache to NorixLog::Write. All six levels share that cache, so
 * a logger found by one serves the others.
 */
#include "framework/core/MonoNorix.h"

#include "framework/core/NorixLog.h"

namespace norix {

void MonoNorix::Info(const LogText& msg, bool isInfo) {
    // When off, neither the cache nor the logger is touched.
    if (isInfo) {
        NorixLog::Write(LogType::Info, _log, msg);
    }
}

void MonoNorix::Verbose(const LogText& msg, bool isVerbose) {
    if (isVerbose) {
        NorixLog::Write(LogType::Verbose, _log, msg);
    }
}

void MonoNorix::Debug(const LogText& msg, bool isDebug) {
    if (isDebug) {
        NorixLog::Write(LogType::Debug, _log, msg);
    }
}

void MonoNorix::Warning(const LogText& msg, bool isWarning) {
    if (isWarning) {
        NorixLog::Write(LogType::Warning, _log, msg);
    }
}

void MonoNorix::Error(const LogText& msg, bool isError) {
    if (isError) {
        NorixLog::Write(LogType::Error, _log, msg);
    }
}

void MonoNorix::Critical(const LogText& msg, bool isCritical) {
    if (isCritical) {
        NorixLog::Write(LogType::Critical, _log, msg);
    }
}

}  // namespace norix
