#pragma once

#include <algorithm>

#include "core/Bytes.h"
#include "device/wire/Packet.h"

// The packets of the f protocol. A message is one REQUEST followed by DATA packets, and is answered by ACK or NAK.

namespace velmor {

enum class PacketKind : uint8_t { RESET = 0xF0, REQUEST = 0xF1, ACK = 0xF2, NAK = 0xF4, DATA = 0xF8 };

constexpr int kChannelCount = 16;
constexpr int kMaxMessageSize = 8192;

struct fPacket {
    static constexpr size_t kPayloadOffset = 4;
    static constexpr size_t kMaxPayload = kPacketSize - kPayloadOffset;

    /// Room for the packets of the longest message.
    using MessageBuffer = std::array<uint8_t, (1 + (kMaxMessageSize + kMaxPayload - 1) / kMaxPayload) * kPacketSize>;

    /// A RESET, ACK or NAK.
    static fPacket Control(PacketKind kind, int channel, uint16_t id);

    /// Writes all packets of a message into the buffer, and returns the stretch that they fill.
    static ByteView EncodeMessage(int channel, uint16_t id, ByteView message, MessageBuffer& buffer);

    PacketKind GetKind() const { return PacketKind{fBytes[0]}; }
    bool HasKnownKind() const;
    int GetChannel() const { return fBytes[1]; }

    /// REQUEST: the message's length. DATA: the bytes still to come, this packet's included.
    uint16_t GetCount() const { return LoadU16(fBytes, 2); }

    /// Not for DATA.
    uint16_t GetId() const { return LoadU16(fBytes, 4); }

    /// Only for DATA.
    ByteView GetPayload() const {
        return ByteView(fBytes).subspan(kPayloadOffset, std::min<size_t>(GetCount(), kMaxPayload));
    }

    Packet fBytes{};
};

}  // namespace velmor
