#include <benchmark/benchmark.h>
#include <zlib.h>

#include <numeric>
#include <vector>

#include "core/Adler32.h"

namespace velmor {
namespace {

template <auto kChecksum>
void Checksum32MiB(benchmark::State& state) {
    constexpr uint32_t kSize = 32 << 20;
    std::vector<uint8_t> data(kSize);
    std::iota(data.begin(), data.end(), uint8_t{0});
    for (auto _ : state) {
        benchmark::DoNotOptimize(kChecksum(1, data.data(), kSize));
    }
    state.SetBytesProcessed(state.iterations() * kSize);
}

BENCHMARK(Checksum32MiB<Adler32>)->Name("Adler32/ours");
BENCHMARK(Checksum32MiB<adler32>)->Name("Adler32/zlib");

}  // namespace
}  // namespace velmor
