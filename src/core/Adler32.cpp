#include "core/Adler32.h"

#include <algorithm>
#include <array>

namespace velmor {
namespace {

constexpr uint32_t kModulus = 65521;
constexpr uint32_t kLanes = 16;
constexpr uint32_t kBlockSize = 5552;  // The sums are reduced only once per block.
static_assert(kBlockSize % kLanes == 0);

struct Sums {
    uint64_t fFirst;
    uint64_t fSecond;
};

// Adds `rows` rows of 16 bytes. Each column keeps sums of its own, so that no addition waits for its neighbour and the
// compiler can use vector instructions.
void AddRows(Sums& sums, const uint8_t* data, uint32_t rows) {
    std::array<uint32_t, kLanes> first{};
    std::array<uint32_t, kLanes> second{};
    for (uint32_t row = 0; row < rows; ++row, data += kLanes) {
        // Unrolled early, the loop would no longer be recognised as one vector operation.
#pragma GCC unroll 1
        for (uint32_t lane = 0; lane < kLanes; ++lane) {
            second[lane] += first[lane];
            first[lane] += data[lane];
        }
    }

    // A byte counts in the second sum once for every byte from itself to the end: 16 times for each later row, and
    // 16 - lane times for its own.
    sums.fSecond += sums.fFirst * rows * kLanes;
    for (uint32_t lane = 0; lane < kLanes; ++lane) {
        sums.fFirst += first[lane];
        sums.fSecond += uint64_t{kLanes} * second[lane] + uint64_t{kLanes - lane} * first[lane];
    }
}

}  // namespace

uint32_t Adler32(uint32_t running, const uint8_t* data, uint32_t length) {
    if (data == nullptr) {
        return 1;
    }
    Sums sums{running & 0xFFFF, running >> 16};
    while (length > 0) {
        const uint32_t block = std::min(length, kBlockSize);
        AddRows(sums, data, block / kLanes);
        for (uint32_t i = block - block % kLanes; i < block; ++i) {
            sums.fFirst += data[i];
            sums.fSecond += sums.fFirst;
        }
        sums = {sums.fFirst % kModulus, sums.fSecond % kModulus};
        data += block;
        length -= block;
    }
    return static_cast<uint32_t>(sums.fSecond << 16 | sums.fFirst);
}

}  // namespace velmor
