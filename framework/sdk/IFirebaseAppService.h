#pragma once
// Makes sure the remote-configuration SDK's dependencies are there before the SDK is used.
// Its asynchronous initialisation is the whole job; afterwards it says whether it succeeded.

#include "framework/core/INorixService.h"

namespace norix {

class IFirebaseAppService : public virtual INorixService {
public:
    // True once the SDK's dependencies were found; false before, and after a failed check.
    virtual bool IsAvailable() const = 0;
};

}  // namespace norix
