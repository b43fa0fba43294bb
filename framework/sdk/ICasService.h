#pragma once
// The ad service as the bootstrap registers it.

#include "framework/sdk/IMediationService.h"

namespace norix {

class ICasService : public virtual IMediationService {};

}  // namespace norix
