#pragma once
// The metrics service as the bootstrap registers it.

#include "framework/sdk/IMetricsService.h"

namespace norix {

class IAppMetricaService : public virtual IMetricsService {};

}  // namespace norix
