#pragma once
// The table of framework service factories, by master-settings switch name (see
// NorixServiceFactory.h for how a service adds itself). Filled by RegisterFrameworkTypes,
// read when the project bootstrap registers its services.

#include <string_view>

#include "framework/core/NorixServiceFactory.h"

namespace norix {

class NorixServiceFactories {
public:
    NorixServiceFactories() = delete;

    // False, with a line on the console, for a name that is not a switch of NorixSettings or
    // that already has a factory (the first one stays).
    static bool Add(std::string_view switchName, NorixServiceFactory factory);
    // Null when this build has no such service.
    static NorixServiceFactory Find(std::string_view switchName);
    // Puts `factory` (or null) in the slot and answers what was there; for ScopedServiceFactory.
    static NorixServiceFactory Replace(std::string_view switchName, NorixServiceFactory factory);
};

}  // namespace norix
