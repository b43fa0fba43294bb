/*
 * Passes the enumeration reports on to NorixLog.
 */
#include "framework/core/EnumExtensions.h"

#include "framework/core/NorixLog.h"

namespace norix {

void EnumExtensions::Error(std::string_view msg) {
    NorixLog::Error(msg);
}

}  // namespace norix
