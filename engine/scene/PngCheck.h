#pragma once
// Reads a PNG's header and inflates its image data against the size the header claims, before a
// decoder is let at it: a few hundred hostile bytes can make a decoder's output buffer grow to
// gigabytes. Answers what is wrong, or nothing for a file whose data fits its size.

#include <filesystem>
#include <string>

namespace engine {

class PngCheck {
public:
    PngCheck() = delete;

    static std::string Problem(const std::filesystem::path& file);
};

}  // namespace engine
