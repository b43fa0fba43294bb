/*
 * Gives plain objects their six gated logging calls, each ending in NorixLog::Write with the
 * object's own logger cache. Copying an object copies the cache too; the generation check in Write
 * covers the copy as well.
 */
#include "framework/core/NetNorix.h"

#include "framework/core/NorixLog.h"

namespace norix {

void NetNorix::Info(const LogText& msg, bool isInfo) {
    // A false switch drops the line before any logger lookup.
    if (isInfo) {
        NorixLog::Write(LogType::Info, _log, msg);
    }
}

void NetNorix::Verbose(const LogText& msg, bool isVerbose) {
    if (isVerbose) {
        NorixLog::Write(LogType::Verbose, _log, msg);
    }
}

void NetNorix::Debug(const LogText& msg, bool isDebug) {
    if (isDebug) {
        NorixLog::Write(LogType::Debug, _log, msg);
    }
}

void NetNorix::Warning(const LogText& msg, bool isWarning) {
    if (isWarning) {
        NorixLog::Write(LogType::Warning, _log, msg);
    }
}

void NetNorix::Error(const LogText& msg, bool isError) {
    if (isError) {
        NorixLog::Write(LogType::Error, _log, msg);
    }
}

void NetNorix::Critical(const LogText& msg, bool isCritical) {
    if (isCritical) {
        NorixLog::Write(LogType::Critical, _log, msg);
    }
}

}  // namespace norix
