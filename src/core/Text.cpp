#include "core/Text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace velmor {

std::string FormatText(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);

    std::string text(std::max(length, 0), '\0');
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return text;
}

bool TextScanner::Skip(std::string_view literal) {
    if (!fRest.starts_with(literal)) {
        return false;
    }
    fRest.remove_prefix(literal.size());
    return true;
}

bool TextScanner::ReadNumber(int32_t& value) {
    const std::string terminated(fRest);
    char* end = nullptr;
    const long long number = std::strtoll(terminated.c_str(), &end, 10);
    if (end == terminated.c_str()) {
        return false;
    }
    fRest.remove_prefix(end - terminated.c_str());
    value = static_cast<int32_t>(std::clamp<long long>(number, INT32_MIN, INT32_MAX));
    return true;
}

}  // namespace velmor
