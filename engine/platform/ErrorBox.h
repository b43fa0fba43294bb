#pragma once
// A message box for an error that ends a windowed run before it has a window.

#include <string>

namespace engine {

// Waits until the player closes it; false when no box can be shown (no display).
bool ShowErrorBox(const std::string& title, const std::string& text);

}  // namespace engine
