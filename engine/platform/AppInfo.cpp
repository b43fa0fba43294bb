/*
 * Returns the application version as text fixed at compile time.
 */
#include "engine/platform/AppInfo.h"

#ifndef SORTIE_VERSION
#define SORTIE_VERSION "0.0.0"
#endif

namespace engine {

std::string_view ApplicationVersion() {
    return SORTIE_VERSION;
}

}  // namespace engine
