#pragma once
// Gzip of a request body, so a batch of analytics lines travels in a fraction of its size.
// The same input always gives the same bytes (no time stamp or name in the header).

#include <string>
#include <string_view>

namespace engine::sdk {

// False (and `out` empty) when the compressor could not run.
bool GzipCompress(std::string_view in, std::string& out);

}  // namespace engine::sdk
