// velmor-station: loads the settings, waits for a device and says what it is. It changes nothing on the device.

#include <iostream>
#include <thread>

#include "core/Utilities.h"
#include "device/d/dDeviceProgrammer.h"
#include "device/f/fDeviceProgrammer.h"
#include "settings/ProgrammerSettings.h"

namespace velmor {
namespace {

constexpr const char* kDefaultSettingsFile = "VelmorSettings.xml";
constexpr std::chrono::milliseconds kPollInterval(50);

constexpr const char* kUsage = R"(Usage: velmor-station [SETTINGS-FILE]
Loads the settings (default: VelmorSettings.xml) and lists their builds, then waits for a Tarrow device and prints its
versions and IMEI. Changes nothing on the device. The log goes to the folder "Logs" of the working directory.

  --help  show this text

Environment:
  TARROW_VIRTUAL_BUS   a folder of simulated devices, to use in place of USB
  VELMOR_DEBUG_OUTPUT  when set, the log also goes to standard error
)";

void LogFailure(const std::exception& failure, SourceLocation where = SourceLocation::Here()) {
    if (const auto* ours = dynamic_cast<const ProgrammerException*>(&failure)) {
        LogCaught(*ours, where);
    } else {
        LogMessage("Exception caught at: %s: %d: %s", where.fFile, where.fLine, failure.what());
    }
}

bool LoadSettings(ProgrammerSettings& settings, const char* path) {
    try {
        LogMessage("Loading settings file: %s", path);
        settings.Load(path);
        if (settings.GetProgrammerClass() == ProgrammerClass::kNone) {
            Throw<SettingsException>("Unknown programmer class");
        }
        return true;
    } catch (const std::exception& failure) {
        LogMessage("Exception loading settings file");
        LogFailure(failure);
        std::cerr << "SETTINGS ERROR: " << failure.what() << '\n';
        return false;
    }
}

void ListBuilds(const ProgrammerSettings& settings) {
    for (const auto& build : settings.GetBuilds()) {
        std::cout << "Build " << build->GetBuildCode() << ": " << build->GetName() << '\n';
        for (const auto& operation : build->GetOperationList().GetOperations()) {
            std::cout << "    " << operation->GetElementName() << '\n';
        }
    }
}

void WaitForDevice(TarrowConnection& connection) {
    std::cout << "Waiting for Devices" << std::endl;
    std::string failureSaid;
    while (true) {
        try {
            connection.PollConnection();
        } catch (const TarrowDisconnectedException& gone) {
            LogCaught(gone);  // It went before it had said what it is. Wait for the next.
        }
        if (connection.GetConnectionState() == ConnectionState::kConnectedTarrowState) {
            return;
        }
        if (const std::string failure = connection.GetOpenFailure(); !failure.empty() && failure != failureSaid) {
            std::cerr << "A device is present but cannot be opened: " << failure << '\n';
            failureSaid = failure;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

std::unique_ptr<DeviceProgrammer> CreateProgrammer(TarrowConnection& connection) {
    switch (connection.GetDeviceKind()) {
        case DeviceKind::kDDevice:
            return std::make_unique<dDeviceProgrammer>(&connection);
        case DeviceKind::kFDevice:
            return std::make_unique<fDeviceProgrammer>(&connection);
        default:
            Throw<DeviceException>("Unknown device kind: its first packet belongs to neither protocol");
    }
}

void Report(const char* label, const std::string& value) {
    LogMessage("%s: %s", label, value.c_str());
    std::cout << label << ": " << value << std::endl;
}

std::string Describe(const DeviceVersion& rom) {
    return rom.GetROMType() == ROMType::kNone ? "none" : rom.GetVersionText();
}

void ReportDevice(DeviceProgrammer& device) {
    const bool speaksF = device.GetDeviceKind() == DeviceKind::kFDevice;
    Report("Device kind", speaksF ? "f" : "d");
    const bool runsMainROM = device.GetDeviceMode() == ROMType::kMain;
    Report("Device mode", runsMainROM ? "main" : "recovery");

    DeviceVersion recovery;
    DeviceVersion main;
    device.ReadDeviceROMVersions(recovery, main);
    Report("Recovery ROM", Describe(recovery));
    Report("Main ROM", Describe(main));

    if (speaksF && runsMainROM) {
        RadioVersion radio;
        device.ReadRadioVersion(radio);
        Report("Radio version", radio.GetStringVersion());
        Report("IMEI", device.ReadRadioIMEI());
    }
}

int RunStation(const char* settingsFile) {
    if (CheckOSVersion() != 0) {
        std::cerr
            << "This Computer is not running a compatible version of Microsoft Windows - only 2000 or XP is supported\n"
            << "Proceed at your own risk\n";
    }

    ProgrammerSettings settings;
    if (!LoadSettings(settings, settingsFile)) {
        return 1;
    }
    ListBuilds(settings);
    if (settings.GetProgrammerClass() == ProgrammerClass::kLabelPrinter) {
        return 0;
    }

    try {
        TarrowConnection connection(0);
        WaitForDevice(connection);
        ReportDevice(*CreateProgrammer(connection));
        return 0;
    } catch (const std::exception& failure) {
        LogFailure(failure);
        std::cerr << failure.what() << '\n';
        return 1;
    }
}

}  // namespace
}  // namespace velmor

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << velmor::kUsage;
        return 2;
    }
    const char* argument = argc == 2 && *argv[1] != '\0' ? argv[1] : velmor::kDefaultSettingsFile;
    if (std::string_view(argument) == "--help") {
        std::cout << velmor::kUsage;
        return 0;
    }
    return velmor::RunStation(argument);
}
