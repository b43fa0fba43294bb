#pragma once
// A service factory for as long as this object lives; the previous one comes back after it.
// For a program that brings its own variant of a service, such as a save/load service for its
// own progress record, without a global registration that every other run would see.

#include <string>
#include <string_view>

#include "framework/core/NorixServiceFactories.h"

namespace norix {

class ScopedServiceFactory {
public:
    ScopedServiceFactory(std::string_view switchName, NorixServiceFactory factory)
        : _switchName(switchName), _previous(NorixServiceFactories::Replace(switchName, factory)) {}
    ~ScopedServiceFactory() { NorixServiceFactories::Replace(_switchName, _previous); }
    ScopedServiceFactory(const ScopedServiceFactory&) = delete;
    ScopedServiceFactory& operator=(const ScopedServiceFactory&) = delete;

private:
    std::string _switchName;
    NorixServiceFactory _previous;
};

}  // namespace norix
