#include "device/d/dDeviceProgrammer.h"

#include <cinttypes>

#include "core/Adler32.h"
#include "core/ProgrammerException.h"

namespace velmor {
namespace {

constexpr int32_t kCallTimeoutMs = 1500;
constexpr int32_t kNewImageTimeoutMs = 10000;
constexpr int kPingTries = 8;
constexpr size_t kChunkSize = 1024;
constexpr size_t kLogCapacity = 131072;
constexpr size_t kLogWarningMargin = 1000;

// The firmware obeys DUCK only with this argument, so that a stray packet cannot restart it.
constexpr uint32_t kDuckGuard = TARROW_DUCK_GUARD;

uint16_t gRPCSerialNumber = 1;

int AppendLogText(std::string& line, ByteView data, const char* whenFull, const char* whenNearlyFull) {
    if (data.empty()) {
        return 0;
    }
    const size_t room = kLogCapacity - line.size();
    if (data.size() + kLogWarningMargin > room) {
        const bool full = data.size() > room;
        LogMessage("%s: need %zu bytes, have %zu", full ? whenFull : whenNearlyFull, data.size(), room);
        if (full) {
            return -1;
        }
    }
    for (const char c : AsText(data.back() == 0 ? data.first(data.size() - 1) : data)) {
        if (c == '\r' || c == '\n') {
            line.clear();
        } else {
            line += c;
        }
    }
    return 0;
}

void RequireImageAccepted(RPCStatus status) {
    switch (status) {
        case RPCStatus::D_STATUS_OK:
            LogMessage("dDeviceProgrammer::SysDeviceROM - RPC status OK");
            break;
        case RPCStatus::D_STATUS_ERROR:
            LogAndThrow<DeviceException>("dDeviceProgrammer::SysDeviceROM - RPC status error");
        case RPCStatus::D_STATUS_BAD_STATE:
            LogAndThrow<DeviceException>("dDeviceProgrammer::SysDeviceROM - RPC status bad state");
        case RPCStatus::D_STATUS_UNSUPPORTED:
            LogAndThrow<DeviceException>("dDeviceProgrammer::SysDeviceROM - RPC status unsupported");
        default:
            LogMessage("dDeviceProgrammer::SysDeviceROM - RPC error 0x%x", static_cast<unsigned>(status));
            Throw<DeviceException>("dDeviceProgrammer::SysDeviceROM - RPC error");
    }
}

}  // namespace

void dDeviceProgrammer::GetActiveRomVersion(DeviceVersion& version) {
    RPCPacket packet = RPCPacket::Request(RPCCommand::VERS);
    if (SendRPC(packet, false, kCallTimeoutMs) != 0 || packet.GetStatus() != RPCStatus::D_STATUS_OK) {
        LogMessage("dDeviceProgrammer::GetActiveRomVersion: ERROR");
        Throw<DeviceException>("Error querying device version");
    }
    DecodeVersionBlock(GetUData(), version);
    DecideROMType(GetUData(), version);
}

void dDeviceProgrammer::ReadDeviceROMVersions(DeviceVersion& recovery, DeviceVersion& main) {
    recovery.SetVersionType(VersionType::kNumbers);
    main.SetVersionType(VersionType::kNumbers);
    if (VerifyDeviceComms() != 0) {
        LogAndThrow<DeviceException>("Cannot verify comms with device");
    }

    RPCPacket packet = RPCPacket::Request(RPCCommand::INFO, {4, 1, 2, 3, 4});  // A count, then that many record kinds.
    if (SendRPC(packet, false, kCallTimeoutMs) != 0) {
        LogAndThrow<DeviceException>("dDeviceProgrammer::ReadDeviceROMVersions: error back from sysinfo");
    }
    const ByteView records = GetUData();
    LogMessage("dDeviceProgrammer::ReadDeviceROMVersions: GetRomVersions: Got %zu bytes of udata at 0x%" PRIxPTR,
               records.size(), AddressOf(records.data()));
    if (records.empty()) {
        LogAndThrow<DeviceException>("dDeviceProgrammer::ReadDeviceROMVersions: No udata!");
    }

    GetRomVersions(records, recovery, main);
    PrintROMVersion("dDeviceProgrammer::ReadDeviceROMVersions:  deviceROM", main);
    PrintROMVersion("dDeviceProgrammer::ReadDeviceROMVersions:  recoveryROM", recovery);
}

void dDeviceProgrammer::SysDeviceROM(const uint8_t* image, int32_t size) {
    if (size < 0 || (image == nullptr && size > 0)) {
        LogAndThrow<DeviceException>("dDeviceProgrammer::SysDeviceROM - invalid image buffer");
    }
    if (VerifyDeviceComms() != 0) {
        LogAndThrow<DeviceException>("dDeviceProgrammer::SysDeviceROMCannot verify comms with device");
    }

    LogMessage("dDeviceProgrammer::SysDeviceROM - Issuing the D_CMD_NEWIMAGE command");
    const auto length = static_cast<uint32_t>(size);
    RPCPacket packet = RPCPacket::Request(RPCCommand::D_CMD_NEWIMAGE, {length, Adler32(1, image, length)});
    const int result = SendRPC(packet, false, kNewImageTimeoutMs);
    LogMessage("dDeviceProgrammer::SysDeviceROMCannot - RPC returned: %d", result);
    if (result != 0) {
        LogAndThrow<DeviceException>(VerifyDeviceComms() == 0
                                         ? "dDeviceProgrammer::SysDeviceROM: error back from newimage"
                                         : "dDeviceProgrammer::SysDeviceROM: device unplugged");
    }
    RequireImageAccepted(packet.GetStatus());

    if (const int error = SendData(RPCChannel::kUData, {image, length}); error != 0) {
        LogMessage("dDeviceProgrammer::SysDeviceROM - SendData failed: %d", error);
        Throw<DeviceException>("dDeviceProgrammer::SysDeviceROM - SendData failed");
    }
    LogMessage("dDeviceProgrammer::SysDeviceROM - Done sending device data");
}

void dDeviceProgrammer::ForceRecoveryMode() {
    LogMessage("dDeviceProgrammer::ForceRecoveryMode");
    if (VerifyDeviceComms() != 0) {
        LogAndThrow<DeviceException>("EnterRecoveryMode - Cannot verify comms with device");
    }
    RPCPacket packet = RPCPacket::Request(RPCCommand::DUCK, {kDuckGuard});
    const int result = SendRPC(packet, true, kCallTimeoutMs);
    LogMessage("EnterRecoveryMode - Force device recovery result: %d", result);
    if (const int error = result != 0 ? result : static_cast<int>(packet.GetStatus()); error != 0) {
        LogMessage("ForceRecoveryMode - error: %d", error);
        Throw<DeviceException>("ForceRecoveryMode - error");
    }
}

int dDeviceProgrammer::VerifyDeviceComms() {
    for (int tries = 0; tries < kPingTries; ++tries) {
        LogMessage("Sending a ping command to the device");
        RPCPacket packet = RPCPacket::Request(RPCCommand::PING);
        if (SendRPC(packet, false, kCallTimeoutMs) == 0) {
            LogMessage("Device comms verified");
            return 0;
        }
        LogMessage("Device comms not verified");
    }
    return -1;
}

int dDeviceProgrammer::SendRPC(RPCPacket& packet, bool noReply, int32_t timeoutMs) {
    ResetUData();
    const uint16_t serialNumber = gRPCSerialNumber++;
    packet.SetSerialNumber(serialNumber);
    if (const int error = fConnection->Write(kPacketSize, packet.fBytes.data()); error != 0) {
        LogMessage("SendRPC: usb write error: %d", error);
        return -1;
    }

    TimeStamp deadline;
    SetDeadline(timeoutMs, deadline);
    try {
        if (ReceiveUSBResponse(serialNumber, packet, deadline) == 0) {
            LogMessage("SendRPC: Received USB response no err");
            return 0;
        }
    } catch (const TarrowDisconnectedException&) {
        // A request that expects no reply asks the device to restart, so its going is no failure.
        if (!noReply) {
            throw;
        }
    }

    LogMessage("SendRPC: TIMEOUT or error on reply read");
    if (!noReply) {
        return -1;
    }
    if (packet.GetMagic() != RPCMagic::kReply) {  // A refusal stands, whatever came of the reads after it.
        LogMessage("SendRPC: noReply set so returning no error and D_STATUS_OK");
        packet.SetStatus(RPCStatus::D_STATUS_OK);
    }
    return 0;
}

int dDeviceProgrammer::ReceiveUSBResponse(uint16_t serialNumber, RPCPacket& reply, const TimeStamp& deadline) {
    bool replied = false;
    do {
        RPCPacket packet;
        if (const int error = fConnection->Read(kPacketSize, packet.fBytes.data(), MillisecondsUntilExpired(deadline));
            error != 0) {
            if (DeadlineExpired(deadline)) {
                break;  // Only the clock tells a time-out from a failure.
            }
            LogMessage("ReceiveUSBResponse: read problem. err: %d, len: %lu", error, 1UL * kPacketSize);
            return -1;
        }

        switch (packet.GetMagic()) {
            case RPCMagic::kReply:
                if (packet.GetCommand() == RPCCommand::NOOP) {
                    LogMessage("ReceiveUSBResponse: Got nop for serial number: %d", packet.GetSerialNumber());
                } else if (packet.GetSerialNumber() != serialNumber) {
                    LogMessage("ReceiveUSBResponse: out-of-sync reply. Got: %d exepected: %d", packet.GetSerialNumber(),
                               serialNumber);
                } else {
                    reply = packet;
                    replied = true;
                }
                break;
            case RPCMagic::kData:
                StorePayload(packet);
                break;
            case RPCMagic::kEndMarker:
                if (replied) {
                    return 0;
                }
                break;
            default:
                LogMessage("ReceiveUSBResponse: HUH: %08x", static_cast<unsigned>(packet.GetMagic()));
        }
    } while (!DeadlineExpired(deadline));

    LogMessage("ReceiveUSBResponse - timeout (may have response though)");
    if (!replied) {
        LogMessage("ReceiveUSBResponse - no response - timeout error");
    }
    return replied ? 0 : -1;
}

int dDeviceProgrammer::SendData(RPCChannel channel, ByteView data) {
    for (size_t sent = 0; sent < data.size(); sent += kChunkSize) {
        if (const int error = FastBufferWrite(channel, data.subspan(sent, std::min(kChunkSize, data.size() - sent)));
            error < 0) {
            LogMessage("dDeviceProgrammer::SendData: FastBufferWrite returned err: %d", error);
            return error;
        }
    }
    return 0;
}

// All the packets of a chunk go out in one write, which is much faster on the bus than one write each.
int dDeviceProgrammer::FastBufferWrite(RPCChannel channel, ByteView data) {
    std::array<uint8_t, (kChunkSize / RPCPacket::kMaxPayload + 1) * kPacketSize> packets{};
    int32_t length = 0;
    for (size_t packed = 0; packed < data.size(); packed += RPCPacket::kMaxPayload, length += kPacketSize) {
        const RPCPacket packet = RPCPacket::Data(channel, data.subspan(packed));
        std::copy_n(packet.fBytes.begin(), kPacketSize, Slice<uint8_t>(packets, length, kPacketSize).begin());
    }
    try {
        return fConnection->Write(length, packets.data());
    } catch (const ProgrammerException& exception) {
        LogCaught(exception);
        return -1;
    }
}

void dDeviceProgrammer::StorePayload(const RPCPacket& packet) {
    switch (packet.GetChannel()) {
        case RPCChannel::kDeviceLog:
            AppendDeviceLog(packet.GetPayload());
            break;
        case RPCChannel::kUData:
            AppendUData(packet.GetPayload());
            break;
        case RPCChannel::kNetLog:
            AppendNetLog(packet.GetPayload());
            break;
    }
}

void dDeviceProgrammer::ResetUData() {
    fUDataLength = 0;
    fUDataOverflow = false;
}

ByteView dDeviceProgrammer::GetUData() const {
    return fUDataOverflow || fUDataLength == 0 ? ByteView() : ByteView(fUData).first(fUDataLength);
}

int dDeviceProgrammer::AppendUData(ByteView data) {
    if (const size_t room = fUData.size() - fUDataLength; data.size() > room) {
        LogMessage("Out of UDATA space: need %zu bytes, have %zu", data.size(), room);
        fUDataOverflow = true;
        return -1;
    }
    std::copy(data.begin(), data.end(), fUData.begin() + fUDataLength);
    fUDataLength += data.size();
    return 0;
}

int dDeviceProgrammer::AppendDeviceLog(ByteView data) {
    return AppendLogText(fDeviceLog, data, "Out of LOG DATA space", "Close to end of log space");
}

int dDeviceProgrammer::AppendNetLog(ByteView data) {
    return AppendLogText(fNetLog, data, "Out of NET LOG DATA space", "Close to end of net log space");
}

}  // namespace velmor
