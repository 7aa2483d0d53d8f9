#include "simulator/FLink.h"

#include <algorithm>

namespace velmor::sim {
namespace {

enum Kind : uint8_t { kReset = 0xF0, kRequest = 0xF1, kAck = 0xF2, kNak = 0xF4, kData = 0xF8 };

constexpr size_t kPayloadSize = 60;
constexpr std::chrono::milliseconds kResendInterval(250);

Bytes MakePacket(Kind kind, uint8_t channel, size_t length, uint16_t id) {
    return Builder().Number(kind, 1).Number(channel, 1).Number(length, 2).Number(id, 2).BuildPacket();
}

}  // namespace

Bytes FLink::MakeResetPacket() {
    return MakePacket(kReset, 0, 0, 0);
}

void FLink::OnPacket(ByteSpan packet) {
    const uint8_t number = packet[1];
    if (number >= fChannels.size()) {
        return;
    }
    Channel& channel = fChannels[number];
    const auto id = static_cast<uint16_t>(NumberAt(packet, 4, 2));
    const auto note = [&](const std::string& kind) {
        fModel.fHistory.fControlPackets.push_back(kind + ' ' + std::to_string(number) + ' ' + std::to_string(id));
    };

    switch (packet[0]) {
        case kReset:
            note("RESET");
            Reset();
            break;
        case kAck:
        case kNak:
            note(packet[0] == kAck ? "ACK" : "NAK");
            OnAnswer(channel, id);
            break;
        case kRequest:
            channel.fIncoming = {number, id, {}};
            channel.fMissing = NumberAt(packet, 2, 2);
            channel.fIncoming->fData.reserve(channel.fMissing);
            break;
        case kData:
            OnData(channel, packet);
            break;
        default:
            break;
    }
}

void FLink::OnData(Channel& channel, ByteSpan packet) {
    if (!channel.fIncoming || NumberAt(packet, 2, 2) != channel.fMissing) {
        return;
    }
    const ByteSpan payload = packet.subspan(4, std::min(channel.fMissing, kPayloadSize));
    channel.fIncoming->fData.insert(channel.fIncoming->fData.end(), payload.begin(), payload.end());
    channel.fMissing -= payload.size();
    if (channel.fMissing == 0) {
        const Message message = std::move(*channel.fIncoming);
        channel.fIncoming.reset();
        OnComplete(channel, message);
    }
}

void FLink::OnComplete(Channel& channel, const Message& message) {
    const auto& fault = fModel.fFaults.fOnReceive;
    const Reception reception = message.fData.size() > kMaxMessage ? Reception::kRefuse
                                : fault                            ? fault(message)
                                                                   : Reception::kTake;
    switch (reception) {
        case Reception::kLose:
            break;
        case Reception::kReset:
            ResetAndTellStation();
            break;
        case Reception::kRefuse:
            fBoard.fOutbox.push_back(MakePacket(kNak, message.fChannel, 0, message.fId));
            fListener.OnRefused(message);
            break;
        case Reception::kTake:
            fBoard.fOutbox.push_back(MakePacket(kAck, message.fChannel, 0, message.fId));
            [[fallthrough]];
        case Reception::kLoseAck:
            if (channel.fLastTakenId != message.fId) {
                channel.fLastTakenId = message.fId;
                fListener.OnMessage(message);
            }
            break;
    }
}

void FLink::OnAnswer(Channel& channel, uint16_t id) {
    if (channel.fOutgoing.empty() || channel.fOutgoing.front().fId != id) {
        return;
    }
    if (!channel.fLoseNextAck) {
        channel.fOutgoing.pop_front();
    }
    channel.fLoseNextAck = false;
    channel.fSendAt = {};
}

void FLink::Send(uint8_t channel, Bytes data) {
    fLastId = fLastId % 0xFFFF + 1;  // Never 0, which a station with a fresh link takes for a repeat.
    fChannels.at(channel).fOutgoing.push_back({channel, fLastId, std::move(data)});
}

bool FLink::Transmit() {
    bool waiting = false;
    // From the top down, so that console text goes out before the reply that follows it on channel 0.
    for (auto channel = fChannels.rbegin(); channel != fChannels.rend() && !fBoard.fLeaving; ++channel) {
        if (!channel->fOutgoing.empty() && Clock::now() >= channel->fSendAt) {
            channel->fSendAt = Clock::now() + kResendInterval;
            Deliver(*channel);
        }
        waiting = waiting || !channel->fOutgoing.empty();
    }
    return waiting;
}

void FLink::Deliver(Channel& channel) {
    const Message& message = channel.fOutgoing.front();
    const Delivery delivery = fModel.fFaults.fOnSend ? fModel.fFaults.fOnSend(message) : Delivery::kSend;
    if (delivery == Delivery::kLose) {
        return;
    }
    if (delivery == Delivery::kReset) {
        ResetAndTellStation();
        return;
    }
    fBoard.fOutbox.push_back(MakePacket(kRequest, message.fChannel, message.fData.size(), message.fId));
    if (delivery == Delivery::kUnplugHalfway) {
        fBoard.LeaveBus(std::nullopt);
        return;
    }
    channel.fLoseNextAck = delivery == Delivery::kLoseAck;

    // Even an empty message has one DATA packet.
    ByteSpan rest = message.fData;
    do {
        const ByteSpan payload = rest.first(std::min(rest.size(), kPayloadSize));
        fBoard.fOutbox.push_back(
            Builder().Number(kData, 1).Number(message.fChannel, 1).Number(rest.size(), 2).Raw(payload).BuildPacket());
        rest = rest.subspan(payload.size());
    } while (!rest.empty());
}

void FLink::Reset() {
    fChannels.fill({});
    fListener.OnLinkReset();
}

void FLink::ResetAndTellStation() {
    fBoard.fOutbox.push_back(MakeResetPacket());
    Reset();
}

}  // namespace velmor::sim
