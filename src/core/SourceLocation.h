#pragma once

#include <string_view>

namespace velmor {

/// A place in the source. A helper that fails on its caller's behalf takes one as a defaulted last argument.
struct SourceLocation {
    const char* fFile;  ///< Without folders; lives for the whole run.
    int fLine;

    static constexpr SourceLocation Here(const char* path = __builtin_FILE(), int line = __builtin_LINE()) {
        const size_t slash = std::string_view(path).rfind('/');
        return {slash == std::string_view::npos ? path : path + slash + 1, line};
    }
};

}  // namespace velmor
