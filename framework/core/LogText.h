#pragma once
// The message of a log call: any text, or none (which logs the prefix alone). Views of
// temporaries are fine: a logging call never keeps the text.

#include <optional>
#include <string_view>

namespace norix {

using LogText = std::optional<std::string_view>;

}  // namespace norix
