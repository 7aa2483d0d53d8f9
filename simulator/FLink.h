#pragma once

#include <array>

#include "simulator/Firmware.h"

namespace velmor::sim {

/// The device's side of the f transport: messages on 16 channels, acknowledged and sent again until they are.
class FLink {
public:
    static constexpr size_t kMaxMessage = 8192;

    class Listener {
    public:
        virtual void OnMessage(const Message& message) = 0;
        virtual void OnRefused(const Message& message) = 0;
        virtual void OnLinkReset() = 0;

    protected:
        ~Listener() = default;
    };

    FLink(Model& model, Board& board, Listener& listener) : fModel(model), fBoard(board), fListener(listener) {}

    static Bytes MakeResetPacket();

    void OnPacket(ByteSpan packet);

    /// Queues a message; Transmit sends it when its turn has come.
    void Send(uint8_t channel, Bytes data);

    /// Sends the messages that are due, for the first time or again. True while any is unacknowledged.
    bool Transmit();

    bool IsIdle(uint8_t channel) const { return fChannels[channel].fOutgoing.empty(); }

private:
    struct Channel {
        std::optional<Message> fIncoming;
        size_t fMissing = 0;
        std::optional<uint16_t> fLastTakenId;

        std::deque<Message> fOutgoing;  // Only the first is on its way.
        Clock::time_point fSendAt;
        bool fLoseNextAck = false;
    };

    void OnData(Channel& channel, ByteSpan packet);
    void OnComplete(Channel& channel, const Message& message);
    static void OnAnswer(Channel& channel, uint16_t id);
    void Deliver(Channel& channel);
    void Reset();
    void ResetAndTellStation();

    Model& fModel;
    Board& fBoard;
    Listener& fListener;
    std::array<Channel, 16> fChannels;
    uint16_t fLastId = 0;
};

}  // namespace velmor::sim
