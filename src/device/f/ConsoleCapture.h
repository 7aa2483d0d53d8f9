#pragma once

#include <string_view>

// Collects the device's console text while it is switched on, because that is where a memory checksum is reported.
// The reader thread appends while the user of the link scans; a lock keeps them apart.

namespace velmor {

/// Switching on from off starts with an empty capture.
void EnableConsoleCapture(bool on);
void ClearConsoleCapture();

/// Line ends become blanks. A chunk that would bring the capture to 8192 bytes is dropped whole.
void AppendConsoleCapture(int channel, const char* text, int length);

/// Scans the capture from the first occurrence of the key. Gives the number of fields converted; -1 without the key.
int ScanConsoleCapture(std::string_view key, const char* format, ...) __attribute__((format(scanf, 2, 3)));

}  // namespace velmor
