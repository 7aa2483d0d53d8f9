#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

// Little-endian fields in bytes from a device or a file. Callers check lengths first, so std::out_of_range from here
// means a mistake in the program, never in the data.

namespace velmor {

using ByteView = std::span<const uint8_t>;

template <typename Byte>
std::span<Byte> Slice(std::span<Byte> bytes, size_t offset, size_t length) {
    if (offset > bytes.size() || length > bytes.size() - offset) {
        throw std::out_of_range("field outside its record");
    }
    return bytes.subspan(offset, length);
}

inline uint16_t LoadU16(ByteView bytes, size_t offset) {
    const ByteView field = Slice(bytes, offset, 2);
    return static_cast<uint16_t>(field[0] | field[1] << 8);
}

inline uint32_t LoadU32(ByteView bytes, size_t offset) {
    return LoadU16(bytes, offset) | uint32_t{LoadU16(bytes, offset + 2)} << 16;
}

inline int32_t LoadS32(ByteView bytes, size_t offset) {
    return static_cast<int32_t>(LoadU32(bytes, offset));
}

inline void StoreU16(std::span<uint8_t> bytes, size_t offset, uint16_t value) {
    const auto field = Slice(bytes, offset, 2);
    field[0] = static_cast<uint8_t>(value);
    field[1] = static_cast<uint8_t>(value >> 8);
}

inline void StoreU32(std::span<uint8_t> bytes, size_t offset, uint32_t value) {
    StoreU16(bytes, offset, static_cast<uint16_t>(value));
    StoreU16(bytes, offset + 2, static_cast<uint16_t>(value >> 16));
}

inline std::string_view AsText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// The text in a field of fixed width: up to the first NUL, or all of it.
inline std::string_view LoadText(ByteView bytes, size_t offset, size_t width) {
    const std::string_view field = AsText(Slice(bytes, offset, width));
    return field.substr(0, field.find('\0'));
}

}  // namespace velmor
