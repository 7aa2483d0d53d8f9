#include "device/wire/fPacket.h"

namespace velmor {
namespace {

fPacket BeginPacket(PacketKind kind, int channel, size_t count) {
    fPacket packet{{static_cast<uint8_t>(kind), static_cast<uint8_t>(channel)}};
    StoreU16(packet.fBytes, 2, static_cast<uint16_t>(count));
    return packet;
}

}  // namespace

fPacket fPacket::Control(PacketKind kind, int channel, uint16_t id) {
    fPacket packet = BeginPacket(kind, channel, 0);
    StoreU16(packet.fBytes, 4, id);
    return packet;
}

ByteView fPacket::EncodeMessage(int channel, uint16_t id, ByteView message, MessageBuffer& buffer) {
    size_t used = 0;
    const auto append = [&](const fPacket& packet) {
        std::copy_n(packet.fBytes.begin(), kPacketSize, Slice<uint8_t>(buffer, used, kPacketSize).begin());
        used += kPacketSize;
    };

    fPacket request = BeginPacket(PacketKind::REQUEST, channel, message.size());
    StoreU16(request.fBytes, 4, id);
    append(request);
    while (!message.empty()) {
        fPacket data = BeginPacket(PacketKind::DATA, channel, message.size());
        const size_t length = std::min(message.size(), kMaxPayload);
        std::copy_n(message.begin(), length, data.fBytes.begin() + kPayloadOffset);
        append(data);
        message = message.subspan(length);
    }
    return {buffer.data(), used};
}

bool fPacket::HasKnownKind() const {
    using enum PacketKind;
    const PacketKind kind = GetKind();
    return kind == RESET || kind == REQUEST || kind == ACK || kind == NAK || kind == DATA;
}

}  // namespace velmor
