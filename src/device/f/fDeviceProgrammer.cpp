#include "device/f/fDeviceProgrammer.h"

#include <charconv>
#include <cinttypes>
#include <thread>

#include "core/Adler32.h"
#include "core/Deadline.h"
#include "core/ProgrammerException.h"
#include "core/Text.h"
#include "device/f/ConsoleCapture.h"
#include "device/f/ModemPort.h"
#include "device/f/fHost.h"
#include "device/transport/fCommand.h"
#include "device/transport/fTransport.h"
#include "engine/CommonUtil.h"

namespace velmor {
namespace {

constexpr int32_t kLinkTimeoutMs = 5000;
constexpr uint32_t kLinkWaitTurnMs = 250;
constexpr int32_t kChecksumTimeoutMs = 3000;
constexpr std::chrono::seconds kChecksumLookInterval(1);

int32_t Command(std::string_view text) {
    return WithUILockReleased([&] { return f_command(text); });
}

int32_t Query(std::string_view text, std::vector<uint8_t>& data) {
    return WithUILockReleased([&] { return f_command_data(text, data); });
}

bool AwaitOnline() {
    TimeStamp deadline;
    SetDeadline(kLinkTimeoutMs, deadline);
    LogMessage("NotifyDeviceReconnect - acquiring gUILock");
    while (true) {
        ReleaseUILock();
        if (DeadlineExpired(deadline)) {
            return gUIOnline.Get();
        }
        gUIOnline.WaitFor(true,
                          std::chrono::milliseconds(std::min(kLinkWaitTurnMs, MillisecondsUntilExpired(deadline))));
        TakeUILock(kLinkWaitTurnMs);
        if (gUIOnline.Get()) {
            LogMessage("fDeviceProgrammer: ui is online");
            return true;
        }
    }
}

[[noreturn]] void GiveUpLink(const char* message, SourceLocation where = SourceLocation::Here()) {
    f_stop_and_wait();
    gUIOnline.Set(false);
    ReleaseUILock();
    Throw<DeviceException>(message, where);
}

void WaitForLink() {
    LogMessage("waiting for f to come up");
    if (!AwaitOnline()) {
        LogMessage("Timeout waiting for f to come online");
        GiveUpLink("Timeout waiting for f to come online");
    }
    if (std::vector<uint8_t> unused; Query("version", unused) != 0) {
        LogMessage("fDeviceProgrammer: f protocol failed...");
        GiveUpLink("timeout waiting for f to come online");
    }
    LogMessage("fDeviceProgrammer: f protocol device online");
}

// The cursor is a ByteView of what is left of the image.
int ReadImageChunk(uint8_t* destination, void* cursor, int max) {
    ByteView& rest = *static_cast<ByteView*>(cursor);
    const size_t count = std::min<size_t>(rest.size(), max);
    std::copy_n(rest.begin(), count, destination);
    rest = rest.subspan(count);
    return static_cast<int>(count);
}

void RequireImage(const uint8_t* image, int32_t size, const char* operation, const char* failure,
                  SourceLocation where = SourceLocation::Here()) {
    if (image == nullptr || size <= 0) {
        LogMessage("%s: invalid rom ptr/size. imageBase: 0x%" PRIxPTR " imageSize: %d", operation, AddressOf(image),
                   size);
        Throw<DeviceException>(failure, where);
    }
}

void Upload(const char* name, ByteView image, const char* failure, SourceLocation where = SourceLocation::Here()) {
    if (const int32_t reply = f_upload_command_raw(name, ReadImageChunk, image.size(), &image); reply != 0) {
        LogMessage("%s: %d", failure, reply);
        Throw<DeviceException>(failure, where);
    }
}

class ScopedConsoleCapture {
public:
    ScopedConsoleCapture() { EnableConsoleCapture(true); }
    ScopedConsoleCapture(const ScopedConsoleCapture&) = delete;
    ~ScopedConsoleCapture() {
        EnableConsoleCapture(false);
        ClearConsoleCapture();
    }
};

// The checksum as far as the console has brought it. It may be split over two messages.
struct ChecksumText {
    std::string fDigits;  // Without "0x".
    char fFollower = 0;   // The character behind them, once there is one.
};

ChecksumText ScanChecksumText() {
    std::array<char, 16> number{};
    char follower = 0;
    ScanConsoleCapture("adler32 =", "adler32 = %15[0-9a-fA-FxX]%c", number.data(), &follower);
    const std::string text = number.data();
    const bool hasPrefix = text.starts_with("0x") || text.starts_with("0X");
    return {text.substr(hasPrefix ? 2 : 0), follower};
}

bool IsWhole(const ChecksumText& text, bool isLastLook, bool linkHasClosed) {
    if (text.fDigits.size() >= 8) {
        return true;
    }
    if (linkHasClosed) {
        // The rest may be lost, and what follows may be the transport's own text, which never begins with a blank.
        return text.fFollower == ' ';
    }
    return text.fFollower != 0 || isLastLook;
}

std::optional<uint32_t> ParseHex(std::string_view digits) {
    uint32_t number = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number, 16);
    return result.ec == std::errc() ? std::optional(number) : std::nullopt;
}

std::optional<uint32_t> LookForChecksum(bool isLastLook, uint32_t linkEpoch) {
    const ChecksumText text = ScanChecksumText();
    const bool linkHasClosed = f_link_epoch() != linkEpoch;  // After the scan, to know of any closing that it saw.
    return IsWhole(text, isLastLook, linkHasClosed) ? ParseHex(text.fDigits) : std::nullopt;
}

}  // namespace

fDeviceProgrammer::fDeviceProgrammer(TarrowConnection* connection) : DeviceProgrammer(connection) {
    ResetModemPortState();
    fConnection->SetConnectionListener(this);
    LogMessage("fDeviceProgrammer: Starting up f");
    SetFTransportConnection(fConnection);
    CreateUILock();
    try {
        StartLink();
    } catch (...) {
        Detach();
        throw;
    }
}

fDeviceProgrammer::~fDeviceProgrammer() {
    LogMessage("Shutting down f");
    Detach();
}

void fDeviceProgrammer::StartLink() {
    TakeUILock();
    f_start();  // A failure shows as a link that does not come up.
    WaitForLink();
}

void fDeviceProgrammer::Detach() {
    SetFTransportConnection(nullptr);
    fConnection->SetConnectionListener(nullptr);
}

void fDeviceProgrammer::NotifyDeviceReconnect() {
    StartLink();
    ResetModemPortState();
}

void fDeviceProgrammer::NotifyDeviceDisconnect() {
    LogMessage("fDeviceProgrammer::NotifyDeviceDisconnect");
    DisableModemPort();
}

void fDeviceProgrammer::GetActiveRomVersion(DeviceVersion& version) {
    std::vector<uint8_t> data;
    if (const int32_t reply = Query("version", data); reply < 0) {
        LogMessage("fDeviceProgrammer::GetActiveRomVersion - error sending version command: %d", reply);
        Throw<DeviceException>("fDeviceProgrammer::GetActiveRomVersion - error sending version command");
    }
    DecodeVersionBlock(data, version);
    LogMessage("version.fPublished.fFlags: 0x%x", version.fPublished.fFlags);
    DecideROMType(data, version);
}

void fDeviceProgrammer::ReadDeviceROMVersions(DeviceVersion& recovery, DeviceVersion& main) {
    std::vector<uint8_t> data;
    if (Query("sysinfo 1 2 3 4", data) < 0) {
        Throw<DeviceException>("fDeviceProgrammer::ReadDeviceROMVersions - error sending sysinfo command");
    }
    RequireVersionBlock(data);
    GetRomVersions(data, recovery, main);
    PrintROMVersion("ReadDeviceROMVersions: deviceROM", main);
    PrintROMVersion("ReadDeviceROMVersions: recoveryROM", recovery);
}

void fDeviceProgrammer::SysDeviceROM(const uint8_t* image, int32_t size) {
    RequireImage(image, size, "SysDeviceROM", "fDeviceProgrammer::SysDeviceROM - invalid image buffer");
    Upload("sys", ByteView(image, size), "fDeviceProgrammer::SysDeviceROM - f_upload_command_raw returned err");
}

void fDeviceProgrammer::FlashDeviceROM(const uint8_t* image, int32_t size) {
    DisableModemPort();
    RequireImage(image, size, "FlashDeviceROM", "fDeviceProgrammer::FlashDeviceROM - invalid image buffer");
    VerifySquashImage(image, size);
    LogMessage("FlashDeviceROM: Uploading %d bytes", size);
    Upload("flash", ByteView(image, size), "fDeviceProgrammer::FlashDeviceROM - f_upload_command_raw returned err");
    LogMessage("FlashDeviceROM: Upload complete");
}

void fDeviceProgrammer::FlashDeviceFileSystem(const uint8_t* image, int32_t size) {
    LogMessage("FlashDeviceFileSystem: Flashing file system buffer: 0x%" PRIxPTR " length: 0x%x", AddressOf(image),
               size);
    RequireImage(image, size, "FlashDeviceFileSystem", "FlashDeviceFileSystem - invalid image buffer");
    if (TestSquashImage(image, size) == 0) {
        LogMessage("fDeviceProgrammer::FlashDeviceFileSystem: Attempt to flash a squash image!!!");
        LogMessage("fDeviceProgrammer::FlashDeviceFileSystem: Are you insane? This will hose your device!!");
        Throw<DeviceException>("fDeviceProgrammer::FlashDeviceFileSystem: Attempt to flash a squash image!!!");
    }

    // An image shorter than a prefix has its whole checksum logged for it.
    const auto checksumOfFirst = [&](int32_t length) { return Adler32(1, image, std::min(length, size)); };
    LogMessage("0x1000: 0x%x", checksumOfFirst(0x1000));
    LogMessage("0x8000: 0x%x", checksumOfFirst(0x8000));
    LogMessage("0xB000: 0x%x", checksumOfFirst(0xB000));
    LogMessage("0xc000: 0x%x", checksumOfFirst(0xC000));
    LogMessage("0xd000: 0x%x", checksumOfFirst(0xD000));
    Upload("writefs", ByteView(image, size), "FlashDeviceFileSystem - f_upload_command_raw returned err");
}

uint32_t fDeviceProgrammer::CRCDeviceMemory(uint32_t baseAddress, uint32_t length) {
    const ScopedConsoleCapture capture;
    const uint32_t linkEpoch = f_link_epoch();
    RunTextCommand(FormatText("checksum 0x%x 0x%x", baseAddress, length), "CRCDeviceMemory",
                   "fDeviceProgrammer::CRCDeviceMemory - error sending checksum command");

    TimeStamp deadline;
    SetDeadline(kChecksumTimeoutMs, deadline);
    while (true) {
        const bool isLastLook = DeadlineExpired(deadline);
        if (const auto checksum = LookForChecksum(isLastLook, linkEpoch)) {
            return *checksum;
        }
        if (isLastLook) {
            Throw<DeviceException>("fDeviceProgrammer::CRCDeviceMemory - timeout waiting for crc reply");
        }
        std::this_thread::sleep_for(kChecksumLookInterval);
    }
}

uint32_t fDeviceProgrammer::CRCDeviceFileSystem() {
    // The reply is the checksum itself, so a negative one is no failure.
    const int32_t reply = Command("checksumfs");
    LogMessage("checksumfs returned: %d or 0x%x", reply, reply);
    if (reply == kExchangeFailed) {
        Throw<DeviceException>("fDeviceProgrammer::CRCDeviceFileSystem - error sending checksumfs command");
    }
    LogMessage("CRCDeviceFileSystem: filesystem crc: 0x%x", reply);
    return static_cast<uint32_t>(reply);
}

void fDeviceProgrammer::RunTextCommand(std::string_view text, const char* operation, const char* failure,
                                       SourceLocation where) {
    const int32_t reply = Command(text);
    LogMessage("%s - err: %d", operation, reply);
    if (reply < 0) {
        Throw<DeviceException>(failure, where);
    }
}

void fDeviceProgrammer::EraseRadioNVMem() {
    RunTextCommand("erase_nvmem", "EraseRadioNVMem", "fDeviceProgrammer::EraseRadioNVMem - error sending command");
}

void fDeviceProgrammer::HaltDevice() {
    RunTextCommand("halt", "HaltDevice", "fDeviceProgrammer::HaltDevice - error sending command");
}

void fDeviceProgrammer::ForceRecoveryMode() {
    RunTextCommand("recover", "ForceRecoveryMode", "fDeviceProgrammer::ForceRecoveryMode - error sending command");
}

void fDeviceProgrammer::RebootDevice(bool quick) {
    RunTextCommand(quick ? "rebootq" : "reboot", "RebootDevice",
                   "fDeviceProgrammer::RebootDevice - error sending command");
}

void fDeviceProgrammer::PowerOffDevice() {
    RunTextCommand("poweroff", "PowerOffDevice", "fDeviceProgrammer::PowerOffDevice - error sending command");
}

void fDeviceProgrammer::RemoveAltROM() {
    RunTextCommand("rmalt", "RemoveAltROM", "fDeviceProgrammer::RemoveAltROM - error sending command");
}

}  // namespace velmor
