#pragma once

#include <array>
#include <cstdint>

namespace velmor {

/// Both protocol generations speak in packets of this size.
constexpr int32_t kPacketSize = 64;
using Packet = std::array<uint8_t, kPacketSize>;

}  // namespace velmor
