#pragma once

#include "device/transport/fTransport.h"
#include "support/FDeviceTest.h"

namespace velmor {

/// A simulated f device whose radio can be told what to say.
class RadioTest : public FDeviceTest {
protected:
    using Lines = std::vector<std::string>;
    using FDeviceTest::FDeviceTest;

    /// The radio answers the commands that contain `which` with exactly this, and no echo.
    void RadioSays(const std::string& text, const std::string& which = "") {
        fDevice.With([&](sim::Model& model) {
            model.fFaults.fOnRadioOutput = [=](const std::string& command, std::string& output) {
                if (command.find(which) != std::string::npos) {
                    output = text;
                }
            };
        });
    }

    void RadioPausesAfter(const std::string& text, std::chrono::milliseconds pause) {
        fDevice.With([&](sim::Model& model) {
            model.fFaults.fRadioPausesAfter = text;
            model.fFaults.fRadioPause = pause;
        });
    }

    /// Returns once the station holds the text, unread.
    void RadioVolunteers(const std::string& text) {
        fDevice.SendMessage(6, ToBytes(text));
        fProgrammer->CRCDeviceFileSystem();
    }

    /// The device resets the link. What it sends from now on reaches the station once the link is open again.
    void ResetLink() {
        const uint32_t epoch = f_link_epoch();
        fDevice.SendPacket(sim::Builder().Number(0xF0, 1).BuildPacket());
        ASSERT_TRUE(Eventually([&] { return f_link_epoch() != epoch; }));
    }

    sim::Radio Radio() { return fDevice.Snapshot().fRadio; }
};

}  // namespace velmor
