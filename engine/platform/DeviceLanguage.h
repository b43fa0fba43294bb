#pragma once
// The player's language as the desktop reports it through the locale variables: LC_ALL, then
// LC_MESSAGES, then LANG, the first that is set. Anything unknown reads as English.

#include <string_view>

#include "engine/platform/SystemLanguage.h"

namespace engine {

// From this process's environment.
SystemLanguage DetectDeviceLanguage();

// From the three variables' values (empty means unset).
SystemLanguage DetectDeviceLanguage(std::string_view lcAll, std::string_view lcMessages,
                                    std::string_view lang);

}  // namespace engine
