// The libFuzzer entry of one target; SORTIE_FUZZ_READER names its reader.

#include <cstddef>
#include <cstdint>

#include "engine/core/Console.h"
#include "fuzz/readers/FuzzReaders.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Error lines are the expected answer to damaged input; printing millions of them only
    // slows the search.
    engine::Console::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sortie::fuzz::SORTIE_FUZZ_READER(data, size);
    return 0;
}
