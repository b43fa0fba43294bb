// The GL driver keeps allocations to the end of the process (some in libraries it has already
// unloaded), which the leak checker would report as the program's own: this program runs
// without leak checks unless the environment names its own options (ctest sets them so).

extern "C" const char* __asan_default_options() {
    return "detect_leaks=0:abort_on_error=1";
}
