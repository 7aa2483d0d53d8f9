#include "device/DeviceProgrammer.h"

#include "core/ProgrammerException.h"

namespace velmor {
namespace {

[[noreturn]] void NotImplemented(const char* operation = __builtin_FUNCTION(),
                                 SourceLocation where = SourceLocation::Here()) {
    Throw<DeviceException>((std::string(operation) + " is not implemented").c_str(), where);
}

}  // namespace

DeviceKind DeviceProgrammer::GetDeviceKind() {
    return fConnection->GetDeviceKind();
}

ROMType DeviceProgrammer::GetDeviceMode() {
    DeviceVersion version;
    GetActiveRomVersion(version);
    return version.GetROMType();
}

ModemResult DeviceProgrammer::SendModemCommand(const std::string& command, std::string& response, int retries) {
    ModemResult result = ModemResult::kNone;
    std::vector<std::string> responses;
    for (int attempt = 1; result == ModemResult::kNone && attempt <= retries; ++attempt) {
        LogMessage("SendModemCommand: try %d; %d retries left", attempt, retries - attempt);
        result = SendModemCommand(command, responses, 1);
    }
    if (result == ModemResult::kOK && !responses.empty()) {
        if (responses.size() > 1) {
            LogMessage("SendModemCommand: Got more than one response (%zu), only returning first", responses.size());
        }
        response = responses.front();
    }
    return result;
}

// clang-format off
void DeviceProgrammer::GetActiveRomVersion(DeviceVersion&) { NotImplemented(); }
void DeviceProgrammer::ReadDeviceROMVersions(DeviceVersion&, DeviceVersion&) { NotImplemented(); }
void DeviceProgrammer::SysDeviceROM(const uint8_t*, int32_t) { NotImplemented(); }
void DeviceProgrammer::FlashDeviceROM(const uint8_t*, int32_t) { NotImplemented(); }
void DeviceProgrammer::FlashDeviceFileSystem(const uint8_t*, int32_t) { NotImplemented(); }
void DeviceProgrammer::EraseRadioNVMem() { NotImplemented(); }
uint32_t DeviceProgrammer::CRCDeviceMemory(uint32_t, uint32_t) { NotImplemented(); }
uint32_t DeviceProgrammer::CRCDeviceFileSystem() { NotImplemented(); }
void DeviceProgrammer::HaltDevice() { NotImplemented(); }
void DeviceProgrammer::ForceRecoveryMode() { NotImplemented(); }
void DeviceProgrammer::RebootDevice(bool) { NotImplemented(); }
void DeviceProgrammer::PowerOffDevice() { NotImplemented(); }
void DeviceProgrammer::RemoveAltROM() { NotImplemented(); }
void DeviceProgrammer::RemoveSettings() { NotImplemented(); }
void DeviceProgrammer::ReadRadioVersion(RadioVersion&) { NotImplemented(); }
std::string DeviceProgrammer::ReadRadioIMEI() { NotImplemented(); }
void DeviceProgrammer::SetRadioIMEI(const RadioVersion&, const std::string&) { NotImplemented(); }
void DeviceProgrammer::EraseZelmoIMEI() { NotImplemented(); }
void DeviceProgrammer::ReadZelmoCalibrationData() { NotImplemented(); }
void DeviceProgrammer::WriteZelmoCalibrationData() { NotImplemented(); }
void DeviceProgrammer::ReadNetPersonalizationCodes(const RadioVersion&, PLMNList&, bool&) { NotImplemented(); }
void DeviceProgrammer::AddNetPersonalizationCodes(const RadioVersion&, const PLMNList&) { NotImplemented(); }
void DeviceProgrammer::RemoveNetPersonalizationCodes(const RadioVersion&, const PLMNList&) { NotImplemented(); }
void DeviceProgrammer::UnlockEnforaCalibration() { NotImplemented(); }
std::string DeviceProgrammer::ReadEnforaRadioIMEI() { NotImplemented(); }
void DeviceProgrammer::SetEnforaRadioIMEI(const std::string&) { NotImplemented(); }
bool DeviceProgrammer::TestNetPersonaliationLocked(const RadioVersion&) { NotImplemented(); }
void DeviceProgrammer::SetNetPersonalizationLock(const RadioVersion&, const std::string&) { NotImplemented(); }
void DeviceProgrammer::SetEnforaPersonalizationCode(bool, const std::string&, const std::string&) { NotImplemented(); }
void DeviceProgrammer::ClearNetPersonalizationLock(const std::string&) { NotImplemented(); }
void DeviceProgrammer::SaveEnforaFactoryDefaults() { NotImplemented(); }
ModemResult DeviceProgrammer::SendModemCommand(const std::string&, std::vector<std::string>&, int) { NotImplemented(); }
// clang-format on

}  // namespace velmor
