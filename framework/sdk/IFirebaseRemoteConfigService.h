#pragma once
// The remote configuration, fetched once at start-up, as one flat JSON object whose values are
// all strings. Callers parse it into their own record.

#include <optional>
#include <string>

#include "framework/core/INorixService.h"

namespace norix {

class IFirebaseRemoteConfigService : public virtual INorixService {
public:
    // None until the initialisation has finished, then a JSON object ("{}" after a failure).
    virtual const std::optional<std::string>& JsonConfig() const = 0;
};

}  // namespace norix
