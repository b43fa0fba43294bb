#pragma once
// A file of the fuzzed bytes for readers that take a path: one folder per process, the file
// rewritten for each input.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace sortie::fuzz {

// The folder (made on first use) and the file `name` in it, holding `data`.
const std::filesystem::path& ScratchFolder();
std::filesystem::path WriteScratch(std::string_view name, const std::uint8_t* data,
                                   std::size_t size);

}  // namespace sortie::fuzz
