#include "device/transport/fChannels.h"

#include <cstdio>
#include <utility>

namespace velmor {

bool ChannelTable::CreateSemaphores() {
    for (int channel = 0; channel < kChannelCount; ++channel) {
        ChannelState& state = fChannels[channel];
        state.send_sem = f_sem_create(0);
        if (!state.send_sem) {
            std::fprintf(stderr, "cannot create send:%d sem\n", channel);
            return false;
        }
        state.recv_sem = f_sem_create(0);
        if (!state.recv_sem) {
            std::fprintf(stderr, "cannot create recv:%d sem\n", channel);
            return false;
        }
    }
    return true;
}

void ChannelTable::SetCallback(int channel, ReceiveCallback callback) {
    fChannels[channel].callback = callback;
}

void ChannelTable::ResetAll() {
    const Lock lock(fLock);
    for (ChannelState& state : fChannels) {
        state.send_id = 0;
        state.send_state = SendState::kIdle;
        state.recv_id = 0;
        state.recv_state = ReceiveState::kIdle;
    }
}

void ChannelTable::CloseAll() {
    const Lock lock(fLock);
    ++fEpoch;
    for (ChannelState& state : fChannels) {
        state.send_state = SendState::kClosed;
        state.recv_state = ReceiveState::kClosed;
        f_sem_post(state.send_sem);
        f_sem_post(state.recv_sem);
    }
}

void ChannelTable::HandlePacket(const fPacket& packet) {
    if (packet.GetChannel() >= kChannelCount) {
        return;
    }
    Lock lock(fLock);
    switch (packet.GetKind()) {
        case PacketKind::REQUEST:
            OnRequest(lock, packet);
            break;
        case PacketKind::DATA:
            OnData(lock, packet);
            break;
        case PacketKind::ACK:
            OnAnswer(lock, packet, SendState::kAcknowledged);
            break;
        case PacketKind::NAK:
            OnAnswer(lock, packet, SendState::kRefused);
            break;
        default:
            break;
    }
}

void ChannelTable::OnRequest(Lock& lock, const fPacket& packet) {
    ChannelState& state = fChannels[packet.GetChannel()];
    if (state.recv_state == ReceiveState::kComplete) {
        return;  // The channel's one buffer has not been read yet; the device will ask again.
    }
    if (state.recv_state == ReceiveState::kIdle && state.recv_id == packet.GetId()) {
        // A repeat: our ACK was lost. On a fresh link this is also the fate of a message with id 0.
        lock.unlock();
        fSendControl(packet.GetChannel(), PacketKind::ACK, packet.GetId());
    } else if (packet.GetCount() > kMaxMessageSize) {
        state.recv_state = ReceiveState::kRefused;
        lock.unlock();
        fSendControl(packet.GetChannel(), PacketKind::NAK, packet.GetId());
    } else {
        state.recv_id = packet.GetId();
        state.recv_state = ReceiveState::kReceiving;
        state.cursor = 0;
        state.remaining = state.length = packet.GetCount();
    }
}

void ChannelTable::OnData(Lock& lock, const fPacket& packet) {
    ChannelState& state = fChannels[packet.GetChannel()];
    if (state.recv_state != ReceiveState::kReceiving || packet.GetCount() != state.remaining) {
        return;
    }
    const ByteView payload = packet.GetPayload();
    std::copy(payload.begin(), payload.end(), state.buffer.begin() + state.cursor);
    state.cursor += payload.size();
    state.remaining -= payload.size();
    if (state.remaining > 0) {
        return;
    }

    state.cursor = 0;
    if (state.callback == nullptr) {
        state.recv_state = ReceiveState::kComplete;
        lock.unlock();
        f_sem_post(state.recv_sem);
        return;
    }
    // The buffer stays intact for the callback: only this thread ever writes to it.
    Acknowledge(lock, packet.GetChannel());
    state.callback(packet.GetChannel(), AsText(state.buffer).data(), state.length);
}

void ChannelTable::OnAnswer(Lock& lock, const fPacket& packet, SendState answer) {
    ChannelState& state = fChannels[packet.GetChannel()];
    if (state.send_state == SendState::kWaiting && state.send_id == packet.GetId()) {
        state.send_state = answer;
        lock.unlock();
        f_sem_post(state.send_sem);
    }
}

bool ChannelTable::BeginSend(int channel, uint16_t id, Epoch epoch) {
    ChannelState& state = fChannels[channel];
    const Lock lock(fLock);
    if (epoch != fEpoch || state.send_state == SendState::kClosed) {
        return false;
    }
    state.send_id = id;
    state.send_state = SendState::kWaiting;
    return true;
}

SendState ChannelTable::AwaitAnswer(int channel, Epoch epoch, uint32_t timeoutMs) {
    ChannelState& state = fChannels[channel];
    while (true) {
        const bool timedOut = f_sem_wait(state.send_sem, timeoutMs) != 0;
        const Lock lock(fLock);
        if (epoch != fEpoch) {
            return SendState::kClosed;
        }
        if (state.send_state != SendState::kWaiting) {
            return std::exchange(state.send_state, SendState::kIdle);
        }
        if (timedOut) {
            return SendState::kWaiting;
        }
    }
}

int ChannelTable::Take(int channel, std::span<uint8_t> out, Epoch epoch, std::optional<uint32_t> timeoutMs) {
    ChannelState& state = fChannels[channel];
    Lock lock(fLock);
    while (epoch != fEpoch || state.recv_state != ReceiveState::kComplete) {
        if (epoch != fEpoch || state.recv_state == ReceiveState::kClosed) {
            return kClosed;
        }
        lock.unlock();
        if (!timeoutMs) {
            state.recv_sem->Wait();
        } else if (f_sem_wait(state.recv_sem, *timeoutMs) != 0) {
            return kTimedOut;
        }
        lock.lock();
    }

    const size_t count = std::min<size_t>(state.length, out.size());
    std::copy_n(state.buffer.begin() + state.cursor, count, out.begin());
    state.cursor += count;
    state.length -= count;
    // Acknowledged only once fully read: the ACK is what lets the device reuse this channel's one buffer.
    if (state.length == 0) {
        Acknowledge(lock, channel);
    }
    return static_cast<int>(count);
}

void ChannelTable::Discard(int channel) {
    Lock lock(fLock);
    const ReceiveState state = fChannels[channel].recv_state;
    if (state == ReceiveState::kReceiving || state == ReceiveState::kComplete) {
        Acknowledge(lock, channel);
    }
}

void ChannelTable::Acknowledge(Lock& lock, int channel) {
    ChannelState& state = fChannels[channel];
    state.recv_state = ReceiveState::kIdle;
    const uint16_t id = state.recv_id;
    lock.unlock();
    fSendControl(channel, PacketKind::ACK, id);
}

}  // namespace velmor
