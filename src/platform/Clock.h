#pragma once

#include <array>
#include <chrono>
#include <string>

namespace velmor {

/// The terminated text that begins a line of the log or of the debugger output: the time of day in UTC and two
/// blanks, as in "14:3:9-45  ".
std::array<char, 48> FormatLinePrefix(std::chrono::system_clock::time_point time = std::chrono::system_clock::now());

/// The current local date and time, by a strftime pattern.
std::string FormatLocalTime(const char* pattern);

}  // namespace velmor
