#pragma once

#include <cstdio>
#include <string>

namespace velmor {

/// Tells the operator of an error. There is no window, so the text goes to standard error and nothing is waited for.
inline void ShowAlert(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace velmor
