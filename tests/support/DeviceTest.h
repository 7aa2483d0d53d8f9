#pragma once

#include "device/TarrowConnection.h"
#include "simulator/SimulatedDevice.h"
#include "support/TestSupport.h"

namespace velmor {

/// Lets a test see each write, and hold up the thread that made it.
struct WatchedConnection : TarrowConnection {
    using TarrowConnection::TarrowConnection;

    int Write(int32_t length, const void* data) override {
        const int result = TarrowConnection::Write(length, data);
        fAfterWrite(sim::ByteSpan(static_cast<const uint8_t*>(data), length));
        return result;
    }

    std::function<void(sim::ByteSpan)> fAfterWrite = [](sim::ByteSpan) {};
};

/// A simulated device, still unplugged, on a bus of its own, and a connection that waits for it.
class DeviceTest : public testing::Test {
protected:
    explicit DeviceTest(sim::Protocol protocol, sim::RadioKind radio = sim::RadioKind::kEnfora)
        : fDevice("bus/device.sock", protocol, radio) {
        std::filesystem::create_directory("bus");
        setenv("TARROW_VIRTUAL_BUS", "bus", 1);
    }

    /// Polls the connection until it is in the state.
    void PollUntil(ConnectionState state) {
        ASSERT_TRUE(Eventually([&] {
            fConnection.PollConnection();
            return fConnection.GetConnectionState() == state;
        }));
    }

    void Connect() {
        fDevice.Plug();
        PollUntil(ConnectionState::kConnectedTarrowState);
    }

    /// Follows a restarting device off the bus and back.
    void AwaitReturn() {
        // A poll that finds the device gone leaves the state at "no device", so the departure cannot be missed.
        ASSERT_TRUE(Eventually([&] {
            if (fConnection.GetConnectionState() == ConnectionState::kConnectedTarrowState) {
                fConnection.PollConnection();
            }
            return fConnection.GetConnectionState() == ConnectionState::kNoTarrowState;
        }));
        PollUntil(ConnectionState::kConnectedTarrowState);
    }

    /// Pulls the device out, if it is still there, and connects it again.
    void Replug() {
        fDevice.Unplug();
        PollUntil(ConnectionState::kNoTarrowState);
        Connect();
    }

    void SetFaults(const sim::Faults& faults) {
        fDevice.With([&](sim::Model& model) { model.fFaults = faults; });
    }

    sim::History History() {
        return fDevice.With([](const sim::Model& model) { return model.fHistory; });
    }

    sim::SimulatedDevice fDevice;
    WatchedConnection fConnection{0};
};

}  // namespace velmor
