#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

// Runs the benchmarks in a folder of their own, for the log, the bus and the files that they make.
int main(int argc, char** argv) {
    benchmark::SetDefaultTimeUnit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    std::string folder = std::filesystem::temp_directory_path() / "velmor-bench-XXXXXX";
    if (benchmark::ReportUnrecognizedArguments(argc, argv) || mkdtemp(folder.data()) == nullptr) {
        return 1;
    }
    std::filesystem::current_path(folder);
    benchmark::RunSpecifiedBenchmarks();
    std::filesystem::remove_all(folder);
}
