/*
 * Supplies the untemplated half of resource loading: the header's templates fetch the engine's
 * resources through it and, when a lookup finds nothing, hand over the path to be worded into one
 * error line.
 */
#include "framework/core/ResourcesExtensions.h"

#include <string>

#include "framework/core/NorixLog.h"

namespace norix {

engine::Resources* ResourcesExtensions::CurrentResources() {
    // Null while the engine has no current resources, which the loaders treat as a miss.
    return engine::Resources::HasCurrent() ? &engine::Resources::Current() : nullptr;
}

void ResourcesExtensions::ReportMissing(std::string_view lead, std::string_view source,
                                        bool isNorix) {
    std::string message =
        std::string(lead) + " 'Assets/Resources/" + std::string(source) + "' not found. ";
    if (isNorix) {
        message +=
            "Select 'Assets/Resources/NorixSettings', enter checkbox on the service you need and "
            "click 'Resolve'";
    } else {
        message += "Create resource file on path 'Assets/Resources/" + std::string(source) + "'";
    }
    Error(message);
}

void ResourcesExtensions::Error(const LogText& msg) {
    NorixLog::Error(msg);
}

}  // namespace norix
