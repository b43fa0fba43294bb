/*
 * Puts the input bytes into a named file under a temporary folder that carries the process id, so
 * processes running at once do not overwrite each other's files.
 */
#include "fuzz/readers/ScratchFile.h"

#include <unistd.h>

#include <fstream>
#include <string>

namespace sortie::fuzz {

const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("sortie-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

std::filesystem::path WriteScratch(std::string_view name, const std::uint8_t* data,
                                   std::size_t size) {
    const std::filesystem::path file = ScratchFolder() / std::string(name);
    // Truncation drops the tail of a longer earlier input; the stream is flushed and closed as it
    // leaves scope, before the caller opens the path.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

}  // namespace sortie::fuzz
