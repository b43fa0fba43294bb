#pragma once
// The language a text is shown in: the device-language enumeration of the platform, stored in
// the preferences by its member's name ("English", "Russian").

#include "engine/platform/SystemLanguage.h"

namespace norix {

using LanguageId = engine::SystemLanguage;

}  // namespace norix
