// Any packets from an f device, mixed with the station's own steps. Each step is eight bytes: the first six of a
// packet, what to do, and an amount.

#include <cstdlib>
#include <vector>

#include "device/transport/fChannels.h"

namespace velmor {
namespace {

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

void RunStep(ChannelTable& table, ByteView step) {
    fPacket packet;
    std::copy_n(step.begin(), 6, packet.fBytes.begin());
    const int channel = packet.GetChannel() % kChannelCount;
    const size_t amount = step[7];

    switch (step[6] % 8) {
        case 0: {
            std::vector<uint8_t> buffer(amount * amount);
            const int count = table.Take(channel, buffer, table.GetEpoch(), 0);
            Require(count <= std::min<int>(buffer.size(), kMaxMessageSize));
            break;
        }
        case 1:
            table.BeginSend(channel, packet.GetId(), table.GetEpoch());
            break;
        case 2:
            table.AwaitAnswer(channel, table.GetEpoch(), 0);
            break;
        case 3:
            table.CloseAll();
            table.ResetAll();
            break;
        case 4:
            // The packet and the DATA packets that would follow it, or no long message would ever be completed.
            table.HandlePacket(packet);
            packet.fBytes[0] = static_cast<uint8_t>(PacketKind::DATA);
            for (size_t sent = 0; sent < amount; ++sent) {
                table.HandlePacket(packet);
                StoreU16(packet.fBytes, 2, packet.GetCount() - fPacket::kMaxPayload);
            }
            break;
        default:
            table.HandlePacket(packet);
    }
}

}  // namespace
}  // namespace velmor

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velmor;
    const auto table = std::make_unique<ChannelTable>(
        [](int channel, PacketKind, uint16_t) { Require(channel >= 0 && channel < kChannelCount); });
    table->CreateSemaphores();
    table->SetCallback(2, [](int, const char*, int length) { Require(length >= 0 && length <= kMaxMessageSize); });
    table->ResetAll();
    for (ByteView steps(data, size); steps.size() >= 8; steps = steps.subspan(8)) {
        RunStep(*table, steps.first(8));
    }
    return 0;
}
