#pragma once

#include <atomic>
#include <optional>

#include "device/transport/fSemaphore.h"
#include "device/wire/fPacket.h"

namespace velmor {

enum class SendState : uint16_t { kIdle = 0, kWaiting = 1, kAcknowledged = 2, kRefused = 3, kClosed = 5 };
enum class ReceiveState : uint16_t { kIdle = 0, kReceiving = 1, kComplete = 2, kRefused = 3, kClosed = 5 };

using ReceiveCallback = void (*)(int channel, const char* data, int length);

/// The states are the truth; a semaphore's count is only a reason to look at them again.
struct ChannelState {
    uint16_t send_id = 0;
    SendState send_state = SendState::kClosed;
    std::unique_ptr<Semaphore> send_sem;

    ReceiveCallback callback = nullptr;  ///< Takes the channel's messages in place of a reader.
    uint16_t recv_id = 0;
    uint16_t remaining = 0;  ///< Bytes still to come.
    uint16_t length = 0;     ///< Of the message; after a partial read, of what is left of it.
    ReceiveState recv_state = ReceiveState::kClosed;
    std::unique_ptr<Semaphore> recv_sem;
    std::array<uint8_t, kMaxMessageSize> buffer{};
    size_t cursor = 0;  ///< Where the next payload goes, or where the next read begins.
};

/// The 16 channels of an f link: where the reader thread, which feeds in packets, meets the thread that sends and
/// takes messages. It does no I/O but through the sender that it is given.
class ChannelTable {
public:
    using ControlSender = void (*)(int channel, PacketKind kind, uint16_t id);

    /// How often the channels have been closed. An operation notes it when it begins and fails once it has changed,
    /// and so cannot sleep through a closing that a reset has since undone.
    using Epoch = uint32_t;

    static constexpr int kClosed = -1;
    static constexpr int kTimedOut = -2;

    explicit ChannelTable(ControlSender sendControl) : fSendControl(sendControl) {}

    // While no reader thread runs.

    /// False, after saying so on standard error, when one cannot be created.
    bool CreateSemaphores();
    void SetCallback(int channel, ReceiveCallback callback);

    // For the reader thread.

    void ResetAll();
    void CloseAll();
    /// Takes any bytes. A RESET is the caller's business.
    void HandlePacket(const fPacket& packet);

    // For the user of a channel.

    Epoch GetEpoch() const { return fEpoch; }

    /// Makes the channel wait for the answer to a message. False when it is closed.
    bool BeginSend(int channel, uint16_t id, Epoch epoch);

    /// How the message was answered; SendState::kWaiting when the time ran out.
    SendState AwaitAnswer(int channel, Epoch epoch, uint32_t timeoutMs);

    /// Waits for a message and moves as much of it as fits into `out`. Gives the count, kClosed or kTimedOut.
    int Take(int channel, std::span<uint8_t> out, Epoch epoch, std::optional<uint32_t> timeoutMs);

    /// Drops the message that waits or is still arriving, if any. It is acknowledged, and so is a repeat of it.
    void Discard(int channel);

private:
    using Lock = std::unique_lock<std::mutex>;

    void OnRequest(Lock& lock, const fPacket& packet);
    void OnData(Lock& lock, const fPacket& packet);
    void OnAnswer(Lock& lock, const fPacket& packet, SendState answer);
    /// Frees the channel for the device's next message. Gives the lock up.
    void Acknowledge(Lock& lock, int channel);

    const ControlSender fSendControl;
    std::mutex fLock;  // Guards the states. Never held while writing, waiting or calling back.
    std::array<ChannelState, kChannelCount> fChannels;
    std::atomic<Epoch> fEpoch = 0;
};

}  // namespace velmor
