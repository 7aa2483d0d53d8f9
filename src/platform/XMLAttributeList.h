#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmor {

/// The attributes of one start tag. An absent attribute reads as an empty one: "", false or 0.
class XMLAttributeList {
public:
    /// Borrows the parser's array: name, value, name, value and so on, ended by null.
    explicit XMLAttributeList(const char* const* pairs) : fPairs(pairs) {}

    bool HasAttribute(std::string_view name) const { return Find(name).has_value(); }

    /// A byte 0xC2 is dropped, which turns U+0080 to U+00BF into their Latin-1 bytes. A line feed becomes a carriage
    /// return.
    std::string GetStringAttribute(std::string_view name) const;

    /// True only for exactly "true".
    bool GetBooleanAttribute(std::string_view name) const { return Find(name) == "true"; }

    /// Hexadecimal behind "0x", else decimal, up to the first other character; clamped to the range.
    int32_t GetLongAttribute(std::string_view name) const;

    /// As GetLongAttribute, but a negative number gives its complement.
    uint32_t GetULongAttribute(std::string_view name) const;

    /// The first byte.
    char GetCharAttribute(std::string_view name) const;

private:
    std::optional<std::string_view> Find(std::string_view name) const;

    const char* const* fPairs;
};

}  // namespace velmor
