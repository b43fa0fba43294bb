#pragma once
// Whether a ray cast or an overlap query reports trigger volumes.

namespace engine {

enum class QueryTriggers { Ignore, Collide };

}  // namespace engine
