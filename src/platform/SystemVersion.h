#pragma once

#include <optional>

namespace velmor {

/// A version of Microsoft Windows.
struct SystemVersion {
    int fMajor = 0;
    int fMinor = 0;
};

/// The Windows version of this machine; or nothing, with the reason in errno.
std::optional<SystemVersion> QuerySystemVersion();

}  // namespace velmor
