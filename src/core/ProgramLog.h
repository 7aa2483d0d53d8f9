#pragma once

#include <cstdint>

// The station's record of what it did, in the folder "Logs" of the working directory. Any thread may call these
// functions, also while it holds locks of its own. No failure of the log ever reaches the caller.

namespace velmor {

/// Writes one line of at most 2047 characters, the time included. Opens a log file first if none is open.
void LogMessage(const char* format, ...) noexcept __attribute__((format(printf, 1, 2)));

/// Starts a new log file, named after the local time.
void OpenLogFile() noexcept;

/// Closes the log file, if any. The next line opens a new one.
void CloseLogFile() noexcept;

/// Closes the log file and starts a new one at once, with no other thread's line in between.
void ReopenLogFile() noexcept;

/// An address or handle as the number that PRIxPTR formats.
inline uintptr_t AddressOf(const void* pointer) {
    return reinterpret_cast<uintptr_t>(pointer);
}

}  // namespace velmor
