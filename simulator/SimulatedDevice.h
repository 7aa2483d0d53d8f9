#pragma once

#include <mutex>
#include <thread>

#include "simulator/BusPort.h"
#include "simulator/Firmware.h"

namespace velmor::sim {

/// A Tarrow device on the virtual bus, running on a thread of its own. It starts out unplugged.
class SimulatedDevice {
public:
    /// `socket` is the device's place on the bus: a name ending in ".sock" in the bus's folder.
    SimulatedDevice(std::filesystem::path socket, Protocol protocol, RadioKind radio = RadioKind::kEnfora);
    ~SimulatedDevice();

    /// Appears on the bus, speaking the protocol of the ROM that it runs. Throws std::system_error when it cannot.
    void Plug();
    void Unplug();

    /// Calls `use` with the device's state, to read or change it, while the device stands still.
    template <typename Use>
    auto With(Use use) {
        const std::lock_guard lock(fLock);
        return use(fModel);
    }

    /// A copy of the device's state.
    Model Snapshot() {
        return With([](const Model& model) { return model; });
    }

    /// Sends any bytes as one packet, behind the firmware's back.
    void SendPacket(Bytes packet);

    /// Has the f firmware send a message that nothing asked for.
    void SendMessage(uint8_t channel, const Bytes& data);

private:
    void Run();
    bool Step();
    void Start();
    void Greet();
    void OnWrite(ByteSpan write);
    void LeaveBusWhenHeard();
    void Wake() const;

    const std::filesystem::path fSocket;
    const int fWakeEvent;

    std::mutex fLock;  // Guards all that follows.
    Model fModel;
    Board fBoard;
    std::optional<BusPort> fPort;
    std::unique_ptr<Firmware> fFirmware;
    bool fAwaitingProbe = false;
    std::optional<Clock::time_point> fLeaveBy;
    std::optional<Clock::time_point> fBackAt;
    bool fStopping = false;

    std::thread fThread;
};

}  // namespace velmor::sim
