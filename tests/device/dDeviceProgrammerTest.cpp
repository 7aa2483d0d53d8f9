#include "device/d/dDeviceProgrammer.h"
#include "support/DeviceTest.h"

namespace velmor {
namespace {

using Packets = std::vector<Bytes>;

class DProgrammer : public DeviceTest {
protected:
    DProgrammer() : DeviceTest(sim::Protocol::kD) { Connect(); }

    // Has the device change the packets that answer a call: the reply, any data, and the end marker.
    void OnCall(const std::string& name, const std::function<void(Packets&)>& change) {
        sim::Faults faults;
        faults.fOnCall = [=](const std::string& call, Packets& packets) {
            if (name == call || name == "any") {
                change(packets);
            }
        };
        SetFaults(faults);
    }

    void AnswerWithStatus(const std::string& name, uint8_t status) {
        OnCall(name, [status](Packets& packets) { packets[0][10] = status; });
    }

    std::string ModeFailure() {
        return FailureOf([&] { fProgrammer.GetDeviceMode(); });
    }
    std::string VersionsFailure() {
        return FailureOf([&] { fProgrammer.ReadDeviceROMVersions(fRecovery, fMain); });
    }
    std::string SysFailure() {
        return FailureOf([&] { fProgrammer.SysDeviceROM(fImage.data(), 1025); });
    }

    dDeviceProgrammer fProgrammer{&fConnection};
    DeviceVersion fRecovery;
    DeviceVersion fMain;
    const Bytes fImage = sim::MakeRomImage({}, 1025);
};

TEST_F(DProgrammer, ReadsItsVersionsWhateverTheStatusOfTheInformationCall) {
    AnswerWithStatus("INFO", 1);
    fProgrammer.ReadDeviceROMVersions(fRecovery, fMain);
    EXPECT_EQ(fRecovery.GetVersionText() + " " + fMain.GetVersionText(), "1.4/12 2.3/17");
    EXPECT_EQ(fProgrammer.GetDeviceMode(), ROMType::kMain);
    EXPECT_THAT(History().fCommands, ElementsAre("PING", "INFO", "VERS"));
}

TEST_F(DProgrammer, EachRequestHasTheNextSerialNumberAndNoStatusYet) {
    std::vector<uint32_t> serialNumbers;
    fConnection.fAfterWrite = [&](sim::ByteSpan request) {
        serialNumbers.push_back(sim::NumberAt(request, 8, 2));
        EXPECT_EQ(sim::NumberAt(request, 10, 2), 0xFFFFu);
    };
    fProgrammer.GetDeviceMode();
    dDeviceProgrammer(&fConnection).GetDeviceMode();
    EXPECT_THAT(serialNumbers, ElementsAre(testing::_, serialNumbers.at(0) + 1));
}

TEST_F(DProgrammer, PassesOverEverythingThatIsNotItsAnswer) {
    OnCall("VERS", [](Packets& packets) {
        Bytes stale = packets[0];
        stale[8] ^= 0x55;
        stale[10] = 1;
        packets[1][6] = 100;  // A payload length that no packet can have.
        std::swap(packets[0], packets[1]);
        packets.insert(packets.begin(),
                       {packets.back(), stale, sim::Builder().Code("%ACK").Code("NOOP").BuildPacket(), Bytes(64, 0xEE),
                        sim::MakeDDataPacket(0, ToBytes("log\r\n")), sim::MakeDDataPacket(9, ToBytes("other"))});
    });
    fProgrammer.GetActiveRomVersion(fMain);
    EXPECT_EQ(fMain.GetVersionText() + " " + std::to_string(fMain.fBuildNumber), "2.3/17 17");
    for (const char* line : {"out-of-sync reply", "Got nop for serial number: 0", "HUH: eeeeeeee"}) {
        EXPECT_THAT(LogText(), HasSubstr(line));
    }
}

TEST_F(DProgrammer, AReplyWithoutAnEndMarkerSucceedsAtTheDeadline) {
    OnCall("VERS", [](Packets& packets) { packets.pop_back(); });
    EXPECT_EQ(fProgrammer.GetDeviceMode(), ROMType::kMain);
    EXPECT_THAT(LogText(), HasSubstr("ReceiveUSBResponse - timeout (may have response though)"));
}

TEST_F(DProgrammer, FailsOnABadStatusAShortPacketOrTooLittleData) {
    AnswerWithStatus("VERS", 1);
    EXPECT_EQ(ModeFailure(), "DeviceException: Error querying device version");
    OnCall("VERS", [](Packets& packets) { packets.erase(packets.end() - 2); });
    EXPECT_EQ(ModeFailure(), "DeviceException: Not enough udata for component_version");
    OnCall("INFO", [](Packets& packets) { packets.back().resize(63); });
    EXPECT_EQ(VersionsFailure(), "DeviceException: dDeviceProgrammer::ReadDeviceROMVersions: error back from sysinfo");
}

TEST_F(DProgrammer, HoldsExactly8192BytesOfDataAndCountsMoreAsNone) {
    for (const size_t lastPayload : {17, 16}) {
        OnCall("INFO", [lastPayload](Packets& packets) {
            packets.erase(packets.begin() + 1, packets.end() - 1);
            packets.insert(packets.end() - 1, 146, sim::MakeDDataPacket(1, Bytes(56)));
            packets.insert(packets.end() - 1, sim::MakeDDataPacket(1, Bytes(lastPayload)));
        });
        EXPECT_EQ(VersionsFailure(), lastPayload == 16
                                         ? "no exception"
                                         : "DeviceException: dDeviceProgrammer::ReadDeviceROMVersions: No udata!");
    }
    EXPECT_THAT(LogText(), HasSubstr("Out of UDATA space: need 17 bytes, have 16"));
}

TEST_F(DProgrammer, OnlyALogLineThatNeverEndsRunsOutOfSpace) {
    OnCall("VERS", [](Packets& packets) {
        packets.insert(packets.end() - 1, 60, sim::MakeDDataPacket(0, ToBytes(std::string(55, 'x') + '\n')));
        packets.insert(packets.end() - 1, 60, sim::MakeDDataPacket(2, Bytes(56, 'x')));
    });
    for (int call = 0; call < 41; ++call) {
        fProgrammer.GetDeviceMode();
    }
    EXPECT_THAT(LogText(), HasSubstr("Close to end of net log space: need 56 bytes, have 1040"));
    EXPECT_THAT(LogText(), HasSubstr("Out of NET LOG DATA space: need 56 bytes, have 32"));
    EXPECT_THAT(LogText(), Not(HasSubstr("end of log space")));
}

TEST_F(DProgrammer, GivesUpAfterEightUnansweredPings) {
    OnCall("any", [](Packets& packets) { packets.clear(); });
    EXPECT_EQ(VersionsFailure(), "DeviceException: Cannot verify comms with device");
    EXPECT_EQ(History().fCommands, std::vector<std::string>(8, "PING"));
}

TEST_F(DProgrammer, SendsAnImageInWritesOf1024Bytes) {
    EXPECT_EQ(SysFailure(), "no exception");
    AwaitReturn();
    EXPECT_EQ(fDevice.Snapshot().fMemory.fRamRom, fImage);
    EXPECT_EQ(fConnection.GetDeviceKind(), DeviceKind::kFDevice);
    EXPECT_EQ(History().fWrites, 4u);  // PING, IMAG, 19 packets, one packet.
}

TEST_F(DProgrammer, SendsNoDataForAnImageThatIsNotAccepted) {
    const char* reasons[] = {"RPC status error", "RPC status bad state", "RPC status unsupported", "RPC error"};
    for (uint8_t status = 1; status <= 4; ++status) {
        AnswerWithStatus("IMAG", status);
        EXPECT_EQ(SysFailure(),
                  std::string("DeviceException: dDeviceProgrammer::SysDeviceROM - ") + reasons[status - 1]);
    }
    OnCall("IMAG", [](Packets& packets) { packets = {Bytes(1)}; });
    EXPECT_EQ(SysFailure(), "DeviceException: dDeviceProgrammer::SysDeviceROM: error back from newimage");
    EXPECT_EQ(History().fWrites, History().fCommands.size());
}

TEST_F(DProgrammer, AnUnplugAtAnyStageOfAnImageFailsIt) {
    const Bytes image = sim::MakeRomImage({}, 1 << 20);  // More than the bus can hold for a device that has gone.
    for (const int writes : {0, 1, 2, 500}) {
        sim::Faults faults;
        faults.fUnplugAfterWrites = writes;
        SetFaults(faults);
        EXPECT_THAT(FailureOf([&] { fProgrammer.SysDeviceROM(image.data(), 1 << 20); }),
                    HasSubstr(writes < 2 ? "TarrowDisconnectedException" : "SysDeviceROM - SendData failed"));
        Replug();
    }
    EXPECT_EQ(SysFailure(), "no exception");
}

// Lets the device go before the station starts to read, as a fast one does.
struct SlowToRead : TarrowConnection {
    using TarrowConnection::TarrowConnection;
    int Read(int32_t length, void* buffer, uint32_t timeoutMs) override {
        fBeforeRead();
        return TarrowConnection::Read(length, buffer, timeoutMs);
    }
    std::function<void()> fBeforeRead = [] {};
};

TEST_F(DProgrammer, ForcingRecoverySucceedsWhetherTheDeviceGoesBeforeOrDuringTheWaitForItsReply) {
    fProgrammer.ForceRecoveryMode();
    AwaitReturn();
    EXPECT_EQ(fProgrammer.GetDeviceMode(), ROMType::kRecovery);

    fDevice.Unplug();
    PollUntil(ConnectionState::kNoTarrowState);
    fDevice.Plug();
    SlowToRead connection(0);
    ASSERT_TRUE(Eventually([&] {
        connection.PollConnection();
        return connection.GetConnectionState() == ConnectionState::kConnectedTarrowState;
    }));
    ClearLog();
    connection.fBeforeRead = [&] {
        if (CountOf(LogText(), "Device comms verified") > 0) {
            fDevice.Unplug();
        }
    };
    dDeviceProgrammer(&connection).ForceRecoveryMode();
    EXPECT_THAT(LogText(), HasSubstr("Read: Tarrow has disconnected..."));
}

TEST_F(DProgrammer, ForcingRecoveryFailsWhenTheDeviceRefusesButNotWhenItIsSilent) {
    fDevice.With([](sim::Model& model) { model.fDuckGuard ^= 1; });
    const auto failure = [&] { return FailureOf([&] { fProgrammer.ForceRecoveryMode(); }); };
    EXPECT_EQ(failure(), "DeviceException: ForceRecoveryMode - error");
    EXPECT_THAT(LogText(), HasSubstr("ForceRecoveryMode - error: 1\n"));

    OnCall("DUCK", [](Packets& packets) { packets.back().resize(63); });  // The read after the refusal fails.
    EXPECT_EQ(failure(), "DeviceException: ForceRecoveryMode - error");
    OnCall("DUCK", [](Packets& packets) { packets.clear(); });
    EXPECT_EQ(failure(), "no exception");
}

TEST_F(DProgrammer, SaysWhichOperationItsProtocolLacks) {
    std::string response;
    EXPECT_EQ(FailureOf([&] { fProgrammer.FlashDeviceROM(nullptr, 0); }),
              "DeviceException: FlashDeviceROM is not implemented");
    EXPECT_EQ(FailureOf([&] { fProgrammer.SendModemCommand("at", response, 1); }),
              "DeviceException: SendModemCommand is not implemented");
}

}  // namespace
}  // namespace velmor
