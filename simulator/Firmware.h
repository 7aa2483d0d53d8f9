#pragma once

#include <memory>

#include "simulator/Model.h"

namespace velmor::sim {

/// What a firmware wants of the hardware.
struct Board {
    /// Leaves the bus once the station has read what was sent, and comes back running `next`, if that is given.
    void LeaveBus(std::optional<Rom> next) {
        fLeaving = true;
        fNextRom = next;
    }

    std::deque<Bytes> fOutbox;  ///< Packets on their way to the station.
    bool fLeaving = false;
    std::optional<Rom> fNextRom;
};

/// The protocol of a running ROM. Lives from one start of the device to the next.
class Firmware {
public:
    virtual ~Firmware() = default;

    virtual Bytes GetUsualGreeting() const = 0;
    virtual void OnPacket(ByteSpan packet) = 0;

    /// Does what has become due. True while there is more that will.
    virtual bool OnTime() { return false; }

    /// Sends a message of its own accord, where the protocol has messages.
    virtual void SendMessage(uint8_t /*channel*/, const Bytes& /*data*/) {}
};

std::unique_ptr<Firmware> StartDFirmware(Model& model, Board& board);
std::unique_ptr<Firmware> StartFFirmware(Model& model, Board& board);

/// A data packet of the d protocol, with at most 56 bytes.
Bytes MakeDDataPacket(uint16_t channel, ByteSpan payload);

}  // namespace velmor::sim
