#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmor {

/// printf into a string of whatever length it takes.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

inline bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != std::string_view::npos;
}

/// Reads a text from left to right. Unlike scanf, it is well defined for numbers that do not fit.
class TextScanner {
public:
    explicit TextScanner(std::string_view text) : fRest(text) {}

    /// Passes over `literal` if the rest begins with it.
    bool Skip(std::string_view literal);

    /// Reads white space, an optional sign and decimal digits, clamped to the 32-bit range. Without a digit it gives
    /// false and leaves `value` alone.
    bool ReadNumber(int32_t& value);

private:
    std::string_view fRest;
};

}  // namespace velmor
