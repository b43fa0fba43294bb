#pragma once
// Which operating system the game runs on, for the services that behave differently on phones
// (vibration, status bar, notifications) and for their log lines.

#include <string_view>

namespace norix {

struct PlatformInfo {
    std::string_view Name;
    bool IsAndroid = false;

    // The platform this build runs on ("Linux", "Windows", "macOS", "Android").
    static PlatformInfo Current() {
#if defined(__ANDROID__)
        return {"Android", true};
#elif defined(__linux__)
        return {"Linux", false};
#elif defined(_WIN32)
        return {"Windows", false};
#elif defined(__APPLE__)
        return {"macOS", false};
#else
        return {"Unknown", false};
#endif
    }
};

}  // namespace norix
