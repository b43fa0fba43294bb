#pragma once
// Makes sure the remote-configuration SDK's dependencies are there before the SDK is used.
// It has no operations of its own: its asynchronous initialisation is the whole job.

#include "framework/core/INorixService.h"

namespace norix {

class IFirebaseAppService : public virtual INorixService {};

}  // namespace norix
