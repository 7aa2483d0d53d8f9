#pragma once

#include <algorithm>
#include <initializer_list>

#include "core/Bytes.h"
#include "device/wire/Packet.h"

// The packets of the d protocol. Numbers are little-endian, so four-character codes travel backwards.

namespace velmor {

enum class RPCMagic : uint32_t {
    kRequest = 0x25525043,    // %RPC
    kReply = 0x2541434B,      // %ACK
    kData = 0x25494F43,       // %IOC
    kEndMarker = 0x255A5A5A,  // %ZZZ
};

enum class RPCCommand : uint32_t {
    PING = 0x50494E47,
    VERS = 0x56455253,
    INFO = 0x494E464F,
    IMAG = 0x494D4147,
    DUCK = 0x4455434B,
    NOOP = 0x4E4F4F50,  ///< In a reply: it answers no request.
    D_CMD_NEWIMAGE = IMAG,
};

enum class RPCStatus : uint16_t {
    D_STATUS_OK = 0,
    D_STATUS_ERROR = 1,
    D_STATUS_BAD_STATE = 2,
    D_STATUS_UNSUPPORTED = 3,
    kUnanswered = 0xFFFF,
};

enum class RPCChannel : uint16_t { kDeviceLog = 0, kUData = 1, kNetLog = 2 };

struct RPCPacket {
    static constexpr size_t kPayloadOffset = 8;
    static constexpr size_t kMaxPayload = kPacketSize - kPayloadOffset;

    static RPCPacket Request(RPCCommand command, std::initializer_list<uint32_t> arguments = {}) {
        RPCPacket packet;
        StoreU32(packet.fBytes, 0, static_cast<uint32_t>(RPCMagic::kRequest));
        StoreU32(packet.fBytes, 4, static_cast<uint32_t>(command));
        packet.SetStatus(RPCStatus::kUnanswered);
        for (size_t offset = 12; const uint32_t argument : arguments) {
            StoreU32(packet.fBytes, offset, argument);
            offset += 4;
        }
        return packet;
    }

    /// A data packet with as much of `data` as fits.
    static RPCPacket Data(RPCChannel channel, ByteView data) {
        const size_t length = std::min(data.size(), kMaxPayload);
        RPCPacket packet;
        StoreU32(packet.fBytes, 0, static_cast<uint32_t>(RPCMagic::kData));
        StoreU16(packet.fBytes, 4, static_cast<uint16_t>(channel));
        StoreU16(packet.fBytes, 6, static_cast<uint16_t>(length));
        std::copy_n(data.begin(), length, packet.fBytes.begin() + kPayloadOffset);
        return packet;
    }

    RPCMagic GetMagic() const { return RPCMagic{LoadU32(fBytes, 0)}; }

    // Requests and replies.
    RPCCommand GetCommand() const { return RPCCommand{LoadU32(fBytes, 4)}; }
    uint16_t GetSerialNumber() const { return LoadU16(fBytes, 8); }
    void SetSerialNumber(uint16_t number) { StoreU16(fBytes, 8, number); }
    RPCStatus GetStatus() const { return RPCStatus{LoadU16(fBytes, 10)}; }
    void SetStatus(RPCStatus status) { StoreU16(fBytes, 10, static_cast<uint16_t>(status)); }

    // Data packets.
    RPCChannel GetChannel() const { return RPCChannel{LoadU16(fBytes, 4)}; }
    ByteView GetPayload() const {
        return ByteView(fBytes).subspan(kPayloadOffset, std::min<size_t>(LoadU16(fBytes, 6), kMaxPayload));
    }

    Packet fBytes{};
};

}  // namespace velmor
