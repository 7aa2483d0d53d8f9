#include "device/TarrowConnection.h"

#include <cerrno>
#include <cinttypes>
#include <optional>
#include <system_error>

#include "core/ProgrammerException.h"
#include "device/DeviceProgrammer.h"
#include "device/wire/dPacket.h"
#include "device/wire/fPacket.h"

namespace velmor {
namespace {

constexpr uint32_t kTestPacketTimeoutMs = 250;
constexpr int32_t kMissesPerProbe = 5;
constexpr uint32_t kReadSliceMs = 250;  // How late ReadWhile may notice that it is no longer wanted.

// An f device that has been spoken to in the d protocol says this, in a d packet.
constexpr std::string_view kOldProtocolWarning = "<< This device does not support the old D2 protocol >>";

std::optional<DeviceKind> DecideKind(const Packet& packet) {
    const uint32_t type = LoadU32(packet, 0);
    LogMessage("UnverifiedTarrowState: got msg->type: 0x%x", type);
    if (fPacket{packet}.HasKnownKind()) {
        LogMessage("UnverifiedTarrowState - f command - looks like we have an f device");
        return DeviceKind::kFDevice;
    }
    if (type == 0) {
        LogMessage("UnverifiedTarrowState - msg->type == 0 looks like we have an f device");
        return DeviceKind::kFDevice;
    }
    if (packet[0] == 0) {
        return std::nullopt;
    }
    if (RPCMagic{type} != RPCMagic::kData) {
        LogMessage("TarrowConnection::UnverifiedTarrowState - looks like we have a d device");
        return DeviceKind::kDDevice;
    }

    LogMessage("TarrowConnection::UnverifiedTarrowState: got whacky d packet. Checking for f warning message");
    if (AsText(packet).substr(RPCPacket::kPayloadOffset).starts_with(kOldProtocolWarning)) {
        LogMessage("TarrowConnection::UnverifiedTarrowState: got warning message - we have f");
        return DeviceKind::kFDevice;
    }
    LogMessage("TarrowConnection::UnverifiedTarrowState: no warning message - we have d");
    return DeviceKind::kDDevice;
}

std::string DescribeOpenError(int error) {
    switch (error) {
        case ENODEV:
            return "";  // It has left, which is nobody's fault.
        case EACCES:
            return "no permission (is the udev rule installed?)";
        case -1:  // By this very process.
        case EBUSY:
            return "it is in use";
        case ENXIO:
            return "it has no interface with a bulk endpoint in each direction";
        default:
            return std::generic_category().message(error);
    }
}

int WholeOrFailed(int moved, int32_t length) {
    return moved == length ? 0 : -1;
}

}  // namespace

TarrowConnection::TarrowConnection(int32_t index) : fIndex(index) {
    DisableDebugLog();
}

TarrowConnection::~TarrowConnection() {
    CloseTarrow(fHandle);
}

ConnectionState TarrowConnection::GetConnectionState() const {
    const std::lock_guard lock(fLock);
    return fState;
}

DeviceKind TarrowConnection::GetDeviceKind() const {
    const std::lock_guard lock(fLock);
    return fKind;
}

std::string TarrowConnection::GetOpenFailure() const {
    const std::lock_guard lock(fLock);
    return fOpenFailure;
}

TarrowHandle TarrowConnection::GetHandle() const {
    const std::lock_guard lock(fLock);
    return fHandle;
}

void TarrowConnection::SetConnectionListener(DeviceProgrammer* listener) {
    const std::lock_guard lock(fLock);
    fListener = listener;
}

int TarrowConnection::Read(int32_t length, void* buffer, uint32_t timeoutMs) {
    TarrowHandle handle = GetTestedHandle("Read: Tarrow has disconnected...");
    return WholeOrFailed(
        timeoutMs == 0 ? ReadTarrow(handle, buffer, length) : ReadTarrowWithTimeout(handle, buffer, length, timeoutMs),
        length);
}

int TarrowConnection::ReadWhile(int32_t length, void* buffer, const std::atomic<bool>& wanted) {
    TarrowHandle handle = GetTestedHandle("Read: Tarrow has disconnected...");
    while (wanted) {
        const int count = ReadTarrowWithTimeout(handle, buffer, length, kReadSliceMs);
        if (count >= 0 || errno != ETIMEDOUT) {
            return WholeOrFailed(count, length);
        }
    }
    return -1;
}

int TarrowConnection::Write(int32_t length, const void* data) {
    return WholeOrFailed(WriteTarrow(GetTestedHandle("Write: Tarrow has disconnected..."), data, length), length);
}

void TarrowConnection::TestTarrowConnection() {
    TarrowHandle handle = GetHandle();
    if (handle == nullptr) {
        Throw<TarrowDisconnectedException>("TestTarrowConnection - no tarrow");
    }
    if (TestTarrowHandle(handle) == 0) {
        return;
    }

    LogMessage("TestTarrowConnection: Tarrow has disconnected: 0x%" PRIxPTR, AddressOf(handle));
    CloseTarrow(handle);
    {
        // The other thread may have noticed first, and even have opened the next device.
        const std::lock_guard lock(fLock);
        if (fHandle == handle) {
            fHandle = nullptr;
            fState = ConnectionState::kNoTarrowState;
        }
    }
    LogMessage("TestTarrowConnection: throwing TarrowDisconnectedException");
    Throw<TarrowDisconnectedException>("TestTarrowConnection - disconnected");
}

TarrowHandle TarrowConnection::GetTestedHandle(const char* lineIfGone) {
    // Taken before the test, so that a transfer meant for a device that has gone can never reach its successor.
    TarrowHandle handle = GetHandle();
    try {
        TestTarrowConnection();
    } catch (const TarrowDisconnectedException&) {
        LogMessage("%s", lineIfGone);
        throw;
    }
    return handle;
}

bool TarrowConnection::IsDeviceStillThere() {
    try {
        TestTarrowConnection();
        return true;
    } catch (const TarrowDisconnectedException&) {
        return false;
    }
}

void TarrowConnection::PollConnection() {
    switch (GetConnectionState()) {
        case ConnectionState::kNoTarrowState:
            NoTarrowState();
            break;
        case ConnectionState::kConnectedTarrowState:
            ConnectedTarrowState();
            break;
        case ConnectionState::kUnverifiedTarrowState:
            UnverifiedTarrowState();
            break;
    }
}

void TarrowConnection::NoTarrowState() {
    const bool present = CountTarrows() > fIndex;
    TarrowHandle handle = nullptr;
    std::string failure;
    if (present) {
        LogMessage("NoTarrowState: Tarrow has arrived at index: %d", fIndex);
        handle = OpenTarrow(fIndex);
        failure = handle == nullptr ? DescribeOpenError(errno) : "";
    }

    const std::lock_guard lock(fLock);
    fOpenFailure = failure;
    if (present && handle == nullptr) {
        LogMessage("TarrowConnection::OpenTarrow: ERROR opening tarrow index: %d", fIndex);
        if (!failure.empty()) {
            LogMessage("TarrowConnection::OpenTarrow: the device cannot be opened: %s", failure.c_str());
        }
    } else if (present) {
        LogMessage("NoTarrowState: Opened Tarrow with handle: 0x%" PRIxPTR, AddressOf(handle));
        fHandle = handle;
        fState = ConnectionState::kUnverifiedTarrowState;
        fMisses = 0;
    }
}

void TarrowConnection::ConnectedTarrowState() {
    if (IsDeviceStillThere()) {
        return;
    }
    std::unique_lock lock(fLock);
    DeviceProgrammer* listener = fListener;
    lock.unlock();
    if (listener != nullptr) {
        listener->NotifyDeviceDisconnect();
    }
    LogMessage("ConnectedTarrowState: Tarrow has disconnected...");
}

void TarrowConnection::UnverifiedTarrowState() {
    if (!IsDeviceStillThere()) {
        LogMessage("UnverifiedTarrowState: Tarrow has disconnected...");
        return;
    }
    LogMessage("UnverifiedTarrowState - reading test packet from device");
    Packet packet{};
    if (Read(kPacketSize, packet.data(), kTestPacketTimeoutMs) != 0) {
        LogMessage("UnverifiedTarrowState - no packet from device");
        CountMissAndProbe();
        return;
    }

    const auto kind = DecideKind(packet);
    const std::lock_guard lock(fLock);
    fKind = kind.value_or(fKind);
    if (fHandle != nullptr) {  // The reader thread may have seen the device go since the read.
        fState = ConnectionState::kConnectedTarrowState;
    }
}

void TarrowConnection::CountMissAndProbe() {
    {
        const std::lock_guard lock(fLock);
        if (++fMisses < kMissesPerProbe) {
            return;
        }
        LogMessage("UnverifiedTarrowState: %d failures - so sending a packet", fMisses);
        fMisses = 0;
    }
    if (Write(kPacketSize, fPacket::Control(PacketKind::RESET, 0, 0).fBytes.data()) != 0) {
        LogMessage("UnverifiedTarrowState - error writing packet...");
    }
}

}  // namespace velmor
