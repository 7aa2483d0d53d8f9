#pragma once

#include <cstdint>
#include <memory>

#include "platform/SystemVersion.h"

namespace velmor {

/// Reads a file whole. Gives null and a size of 0 for a file that cannot be read, is empty, is no regular file, or is
/// too large for `size`. Only the failure to open it is logged.
std::unique_ptr<uint8_t[]> LoadFileIntoBuffer(const char* path, int32_t& size);

/// 0 on Windows 2000 or XP; -1 on any other system, Linux included.
int CheckOSVersion();

/// The same decision for a given version.
int CheckOSVersion(const SystemVersion& version);

}  // namespace velmor
