#pragma once

#include <string_view>

namespace velmor {

/// Sends the texts, as one piece, to the debugger output: standard error while the environment variable
/// VELMOR_DEBUG_OUTPUT is set, nowhere otherwise. Adds no line end.
void WriteDebugOutput(std::string_view first, std::string_view second) noexcept;

}  // namespace velmor
