#pragma once

#include <optional>

#include "device/f/fDeviceProgrammer.h"
#include "support/DeviceTest.h"

namespace velmor {

/// A simulated f device with its link up.
class FDeviceTest : public DeviceTest {
protected:
    explicit FDeviceTest(sim::RadioKind radio = sim::RadioKind::kEnfora) : DeviceTest(sim::Protocol::kF, radio) {}

    void SetUp() override { NextDevice(); }

    /// Ends the present device's run, clears its faults and history, and starts on it as on a new one.
    void NextDevice() {
        fProgrammer.reset();
        SetFaults({});
        Replug();
        fProgrammer.emplace(&fConnection);
        // The last acknowledgement of the link's first command may still be on its way.
        ASSERT_TRUE(Eventually([&] { return History().fControlPackets.back().starts_with("ACK 0 "); }));
        fDevice.With([](sim::Model& model) { model.fHistory = {}; });
    }

    /// Has the device change its answer to every command.
    void OnCommand(const std::function<void(sim::Answer&)>& change) {
        fDevice.With([&](sim::Model& model) {
            model.fFaults.fOnCommand = [change](const std::string&, sim::Answer& answer) { change(answer); };
        });
    }

    void ReplyWith(const std::string& reply) {
        OnCommand([reply](sim::Answer& answer) { answer.fReply = reply; });
    }

    std::optional<fDeviceProgrammer> fProgrammer;
};

}  // namespace velmor
