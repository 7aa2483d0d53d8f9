#pragma once

#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/DeviceVersion.h"
#include "core/PLMNCode.h"
#include "core/RadioVersion.h"
#include "core/SourceLocation.h"
#include "device/TarrowConnection.h"

namespace velmor {

/// How one AT command exchange ended.
enum class ModemResult : uint8_t { kNone = 0, kTimeout = 1, kOK = 2, kError = 3 };

/// Everything that can be asked of a connected device and its radio, whichever protocol it speaks.
///
/// All calls come from the thread that polls the connection, one at a time. Failures are thrown. An operation that
/// the device's protocol lacks throws a DeviceException saying that it is not implemented.
class DeviceProgrammer {
public:
    /// The connection must outlive the programmer.
    explicit DeviceProgrammer(TarrowConnection* connection) : fConnection(connection) {}
    DeviceProgrammer(const DeviceProgrammer&) = delete;
    DeviceProgrammer& operator=(const DeviceProgrammer&) = delete;
    virtual ~DeviceProgrammer() = default;

    virtual DeviceKind GetDeviceKind();
    virtual void NotifyDeviceDisconnect() {}
    /// To be called when the device is connected again after a reboot and still speaks the same protocol.
    virtual void NotifyDeviceReconnect() {}

    /// Which ROM is running.
    virtual ROMType GetDeviceMode();
    virtual void GetActiveRomVersion(DeviceVersion& version);
    /// The versions of the ROMs in flash. One that the device lacks gets ROMType::kNone.
    virtual void ReadDeviceROMVersions(DeviceVersion& recovery, DeviceVersion& main);

    // The device's system-information records (SystemInformation.cpp). GetRomVersions and DumpUDataRecord take any
    // bytes; the others must be given their whole layout.

    virtual void DecodeComponentVersion(ComponentType type, ComponentVersion& out, ByteView record);
    virtual void DecodeDeviceVersion(ByteView imageInfo, DeviceVersion& out);
    /// Logs every record of the list, and picks the recovery and the main ROM from its images.
    virtual void GetRomVersions(ByteView list, DeviceVersion& recovery, DeviceVersion& main);
    /// `buffer` holds at least 64 characters.
    virtual void FormatComponentVersion(char* buffer, ByteView record);
    virtual void PrintComponentVersion(ByteView record);
    virtual void PrintVersionInfo(ByteView block);
    virtual void PrintImageInfo(ByteView data, uint32_t address);
    virtual void PrintBootInfo(ByteView data, uint32_t address);
    virtual void PrintAreaInfo(ByteView data, uint32_t address);
    virtual void PrintExtendedFlashInfo(ByteView data, uint32_t address);
    virtual void DumpUDataRecord(uint32_t kind, ByteView data, uint32_t address);

    // The device.

    /// Loads an image into the device's memory; the device then restarts to run it.
    virtual void SysDeviceROM(const uint8_t* image, int32_t size);
    /// Writes an image that has a section header to the flash.
    virtual void FlashDeviceROM(const uint8_t* image, int32_t size);
    /// Writes a file system image, which must not have a section header.
    virtual void FlashDeviceFileSystem(const uint8_t* image, int32_t size);
    virtual void EraseRadioNVMem();
    /// The Adler-32 checksum of a range of the device's memory.
    virtual uint32_t CRCDeviceMemory(uint32_t baseAddress, uint32_t length);
    virtual uint32_t CRCDeviceFileSystem();
    virtual void HaltDevice();
    /// Makes the device restart into its recovery ROM.
    virtual void ForceRecoveryMode();
    virtual void RebootDevice(bool quick);
    virtual void PowerOffDevice();
    virtual void RemoveAltROM();
    virtual void RemoveSettings();

    // The radio. `radio` is what ReadRadioVersion gave for this device; only its kind is used.

    /// Throws ModemTimeoutException for a radio that does not answer.
    virtual void ReadRadioVersion(RadioVersion& version);
    virtual std::string ReadRadioIMEI();
    virtual void SetRadioIMEI(const RadioVersion& radio, const std::string& imei);
    virtual void EraseZelmoIMEI();
    virtual void ReadZelmoCalibrationData();
    virtual void WriteZelmoCalibrationData();
    virtual void ReadNetPersonalizationCodes(const RadioVersion& radio, PLMNList& codes, bool& locked);
    virtual void AddNetPersonalizationCodes(const RadioVersion& radio, const PLMNList& codes);
    virtual void RemoveNetPersonalizationCodes(const RadioVersion& radio, const PLMNList& codes);
    virtual void UnlockEnforaCalibration();
    virtual std::string ReadEnforaRadioIMEI();
    virtual void SetEnforaRadioIMEI(const std::string& imei);
    virtual bool TestNetPersonaliationLocked(const RadioVersion& radio);
    virtual void SetNetPersonalizationLock(const RadioVersion& radio, const std::string& code);
    /// `tryEmptyFirst` is for a radio that is taken to have no code yet.
    virtual void SetEnforaPersonalizationCode(bool tryEmptyFirst, const std::string& oldCode,
                                              const std::string& newCode);
    virtual void ClearNetPersonalizationLock(const std::string& code);
    virtual void SaveEnforaFactoryDefaults();

    // One AT command. Any retry count above 0 makes exactly one attempt: repeating an IMEI or lock command is not safe.

    /// Gives the first line of the answer. Without "OK" or without a line, `response` stays as it was.
    virtual ModemResult SendModemCommand(const std::string& command, std::string& response, int retries);
    /// Gives all lines of the answer but the echo and the final one.
    virtual ModemResult SendModemCommand(const std::string& command, std::vector<std::string>& responses, int retries);

protected:
    /// Throws for data that is shorter than a version block.
    static void RequireVersionBlock(ByteView data, SourceLocation where = SourceLocation::Here());
    /// Decodes the version block that a version reply begins with. Throws if the reply is too short for one.
    void DecodeVersionBlock(ByteView reply, DeviceVersion& version, SourceLocation where = SourceLocation::Here());
    /// Sets the ROM type from the decoded flags and from the tag that may follow the version block.
    static void DecideROMType(ByteView reply, DeviceVersion& version);
    /// Logs an empty line, the heading and the version.
    static void PrintROMVersion(const char* heading, const DeviceVersion& version);

    TarrowConnection* const fConnection;
};

}  // namespace velmor
