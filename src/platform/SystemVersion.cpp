#include "platform/SystemVersion.h"

#include <cerrno>

namespace velmor {

std::optional<SystemVersion> QuerySystemVersion() {
    // The kernel's number is no substitute: Linux 5.x would pass for Windows 2000.
    errno = ENOSYS;
    return std::nullopt;
}

}  // namespace velmor
