#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace velmor::sim {

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;

constexpr size_t kPacketBytes = 64;

/// The little-endian number of `width` bytes at `offset`.
inline uint32_t NumberAt(ByteSpan bytes, size_t offset, size_t width) {
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i) {
        value |= uint32_t{bytes[offset + i]} << 8 * i;
    }
    return value;
}

/// Puts packets and records together, field after field, little-endian.
class Builder {
public:
    Builder& Number(size_t value, size_t width) {
        for (size_t i = 0; i < width; ++i) {
            fBytes.push_back(static_cast<uint8_t>(value >> 8 * i));
        }
        return *this;
    }

    Builder& Words(std::initializer_list<size_t> values) {
        for (const size_t value : values) {
            Number(value, 4);
        }
        return *this;
    }

    Builder& Raw(ByteSpan bytes) { return Append(bytes.begin(), bytes.end()); }
    Builder& Text(std::string_view text) { return Append(text.begin(), text.end()); }

    /// A four-character code of the d protocol, which travels backwards.
    Builder& Code(std::string_view code) { return Append(code.rbegin(), code.rend()); }

    /// Fills up with zeros, or cuts, to the size.
    Builder& Fit(size_t size) {
        fBytes.resize(size);
        return *this;
    }

    Bytes Build() { return std::move(fBytes); }
    Bytes BuildPacket() { return Fit(kPacketBytes).Build(); }

private:
    template <typename Iterator>
    Builder& Append(Iterator begin, Iterator end) {
        for (; begin != end; ++begin) {
            fBytes.push_back(static_cast<uint8_t>(*begin));
        }
        return *this;
    }

    Bytes fBytes;
};

}  // namespace velmor::sim
