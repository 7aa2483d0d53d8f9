#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>

#include "settings/ProgrammerSettings.h"
#include "simulator/Memory.h"

namespace velmor {
namespace {

size_t HeapInUse() {
    const auto heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

// Every build names the same ROM of 1 MiB.
void WriteSettings(int64_t builds) {
    const sim::Bytes rom = sim::MakeRomImage({}, 1 << 20);
    std::ofstream("main.rom") << std::string(rom.begin(), rom.end());

    std::ofstream file("settings.xml");
    file
        << "<ProgrammerSettings Class='TarrowProgrammer' BuildSelectionMode='FirstEntry' ConfirmBuildSelection='no'>\n";
    for (int64_t build = 0; build < builds; ++build) {
        file << "<BuildSettings BuildCode='B" << build << R"(' Name='n' DeviceName='d' BuildPhase='p' ModelNumber='m'
                  SupplierCode='s' RevisionCode='r' Carrier='ZOL'>
  <IMEISettings BeginIMEI='1' EndIMEI='2' TestIMEI='no' CheckSerialNumber='no' IMEIRangeCode='r' SelectIMEI='DB'/>
  <ProgrammerOperationList>
    <UpdateDeviceROM ForceUpdate='true'><DeviceROM Type='Main' BuildNumber='1' File='main.rom'/></UpdateDeviceROM>
    <ProgramIMEI ValidateIMEI='true'/>
    <FinishProgramming RemoveAltROM='true' RemoveSettings='false' RebootMode='Reboot'/>
  </ProgrammerOperationList>
</BuildSettings>
)";
    }
    file << "</ProgrammerSettings>\n";
}

void LoadSettings(benchmark::State& state) {
    WriteSettings(state.range());
    for (auto _ : state) {
        const size_t before = HeapInUse();
        ProgrammerSettings settings;
        settings.Load("settings.xml");
        state.counters["MiB_held"] = static_cast<double>(HeapInUse() - before) / (1 << 20);
    }
    state.SetItemsProcessed(state.iterations() * state.range());
}

BENCHMARK(LoadSettings)->ArgName("builds")->Arg(100)->Arg(1000);

}  // namespace
}  // namespace velmor
