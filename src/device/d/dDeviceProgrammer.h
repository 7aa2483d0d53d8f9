#pragma once

#include "core/Deadline.h"
#include "device/DeviceProgrammer.h"
#include "device/wire/dPacket.h"

namespace velmor {

/// Drives an older device, by remote procedure calls, just far enough to move it to the f protocol. A device that has
/// gone shows as a TarrowDisconnectedException or as the operation's own failure.
class dDeviceProgrammer : public DeviceProgrammer {
public:
    using DeviceProgrammer::DeviceProgrammer;

    void GetActiveRomVersion(DeviceVersion& version) override;
    void ReadDeviceROMVersions(DeviceVersion& recovery, DeviceVersion& main) override;
    void SysDeviceROM(const uint8_t* image, int32_t size) override;
    void ForceRecoveryMode() override;

private:
    // Those that give an int give 0 for success and -1 for failure.

    int VerifyDeviceComms();
    /// Sends the request and replaces it by its reply. With `noReply`, no reply counts as one with a good status.
    int SendRPC(RPCPacket& packet, bool noReply, int32_t timeoutMs);
    /// Reads until the reply and the end marker have come, or the deadline. A reply alone is a success then.
    int ReceiveUSBResponse(uint16_t serialNumber, RPCPacket& reply, const TimeStamp& deadline);
    int SendData(RPCChannel channel, ByteView data);
    int FastBufferWrite(RPCChannel channel, ByteView data);

    void StorePayload(const RPCPacket& packet);
    void ResetUData();
    /// The data of the last exchange; empty if it did not all fit.
    ByteView GetUData() const;
    int AppendUData(ByteView data);
    int AppendDeviceLog(ByteView data);
    int AppendNetLog(ByteView data);

    std::array<uint8_t, 8192> fUData{};
    size_t fUDataLength = 0;
    bool fUDataOverflow = false;
    // The unfinished line of each log. Finished lines are dropped.
    std::string fDeviceLog;
    std::string fNetLog;
};

}  // namespace velmor
