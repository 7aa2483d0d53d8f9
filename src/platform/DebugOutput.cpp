#include "platform/DebugOutput.h"

#include <cstdio>
#include <cstdlib>

namespace velmor {

void WriteDebugOutput(std::string_view first, std::string_view second) noexcept {
    if (std::getenv("VELMOR_DEBUG_OUTPUT") != nullptr) {
        std::fprintf(stderr, "%.*s%.*s", static_cast<int>(first.size()), first.data(), static_cast<int>(second.size()),
                     second.data());
    }
}

}  // namespace velmor
