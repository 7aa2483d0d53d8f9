#pragma once

#include <cstdint>

namespace velmor {

/// The Adler-32 checksum of RFC 1950. Start with a running value of 1. Null data gives 1.
uint32_t Adler32(uint32_t running, const uint8_t* data, uint32_t length);

}  // namespace velmor
