#pragma once
// What the build says about the application: its version, for the about page, the log's first
// line and reports.

#include <string_view>

namespace engine {

// The build's SORTIE_VERSION, or "0.0.0" when the build gave none.
std::string_view ApplicationVersion();

}  // namespace engine
