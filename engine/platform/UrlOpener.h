#pragma once
// Hands an address (web page, store page, mailto:) to the desktop's opener program. The program
// is started without a shell, the address as its one argument, and reaped in the background.

#include <chrono>
#include <filesystem>
#include <string_view>

namespace engine {

// False, with a warning line, for empty text, text with control characters, text that would read
// as an option ("-..."), or when the program cannot be started. Does not wait for the program.
bool OpenUrl(std::string_view address);

// The program OpenUrl starts, looked up on PATH when it has no slash; empty restores xdg-open.
void SetOpenerProgram(std::filesystem::path program);

// Waits until every program OpenUrl started has ended and been reaped, or the timeout passes;
// answers whether none is left. For tests and shutdown.
bool WaitForOpenedPrograms(std::chrono::milliseconds timeout);

}  // namespace engine
