#include <future>

#include "device/DeviceProgrammer.h"
#include "support/DeviceTest.h"

namespace velmor {
namespace {

using enum ConnectionState;
using enum DeviceKind;

class Connection : public DeviceTest {
protected:
    Connection() : DeviceTest(sim::Protocol::kF) {}

    void SetGreeting(sim::Greeting greeting) {
        fDevice.With([&](sim::Model& model) { model.fGreeting = greeting; });
    }

    Bytes fBuffer = Bytes(64);
};

struct CountingListener : DeviceProgrammer {
    using DeviceProgrammer::DeviceProgrammer;
    void NotifyDeviceDisconnect() override { ++fDisconnects; }
    int fDisconnects = 0;
};

TEST_F(Connection, TellsTheKindFromEachGreeting) {
    using enum sim::Greeting;
    for (const auto& [greeting, kind] : {std::pair(kUsual, kFDevice),
                                         {kLogText, kDDevice},
                                         {kZeros, kFDevice},
                                         {kLogText, kDDevice},
                                         {kWarning, kFDevice}}) {
        SetGreeting(greeting);
        Replug();
        EXPECT_EQ(fConnection.GetDeviceKind(), kind) << static_cast<int>(greeting);
    }
}

TEST_F(Connection, KeepsThePreviousKindAfterAPacketThatDecidesNothing) {
    SetGreeting(sim::Greeting::kNone);
    const std::pair<Bytes, DeviceKind> arrivals[] = {
        {{0x00, 0x01}, kUndecided}, {{0xF8}, kFDevice}, {{0x00, 0, 0, 1}, kFDevice}, {{0xF3}, kDDevice},
        {{0x00, 0x01}, kDDevice},   {{0xF1}, kFDevice}, {{0x25}, kDDevice},          {{0xF2}, kFDevice},
        {{0xFF}, kDDevice},         {{0xF4}, kFDevice},
    };
    for (auto [packet, kind] : arrivals) {
        packet.resize(64);
        fDevice.Plug();
        fDevice.SendPacket(packet);
        PollUntil(kConnectedTarrowState);
        EXPECT_EQ(fConnection.GetDeviceKind(), kind) << int{packet[0]};
        fDevice.Unplug();
        PollUntil(kNoTarrowState);
    }
}

TEST_F(Connection, ProbesAfterEveryFifthMissAndTakesAShortPacketForOne) {
    SetGreeting(sim::Greeting::kNone);
    fDevice.Plug();
    fDevice.SendPacket({0xF0});
    PollUntil(kUnverifiedTarrowState);
    for (size_t misses = 1; misses <= 10; ++misses) {
        fConnection.PollConnection();
        EXPECT_EQ(CountOf(LogText(), "UnverifiedTarrowState: 5 failures - so sending a packet"), misses / 5);
    }
    EXPECT_TRUE(Eventually([&] { return History().fControlPackets == std::vector<std::string>(2, "RESET 0 0"); }));

    SetGreeting(sim::Greeting::kProbed);
    Replug();
    EXPECT_EQ(fConnection.GetDeviceKind(), kFDevice);
}

TEST_F(Connection, TellsItsListenerOnlyWhenAPollFindsAConnectedDeviceGone) {
    CountingListener listener(&fConnection);
    fConnection.SetConnectionListener(&listener);

    fDevice.Plug();
    PollUntil(kUnverifiedTarrowState);
    Replug();
    EXPECT_THAT(LogText(), HasSubstr("UnverifiedTarrowState: Tarrow has disconnected..."));

    fDevice.Unplug();
    EXPECT_EQ(FailureOf([&] { fConnection.Write(64, fBuffer.data()); }),
              "TarrowDisconnectedException: TestTarrowConnection - disconnected");
    EXPECT_EQ(fConnection.GetConnectionState(), kNoTarrowState);
    EXPECT_EQ(FailureOf([&] { fConnection.Read(64, fBuffer.data(), 0); }),
              "TarrowDisconnectedException: TestTarrowConnection - no tarrow");
    EXPECT_EQ(listener.fDisconnects, 0);

    Connect();
    Replug();
    EXPECT_EQ(listener.fDisconnects, 1);
}

TEST_F(Connection, WaitsForItsOwnIndexAndRetriesADeviceThatWillNotOpen) {
    TarrowConnection second(1);
    TarrowConnection rival(0);
    Connect();
    second.PollConnection();
    rival.PollConnection();
    EXPECT_EQ(second.GetConnectionState(), kNoTarrowState);
    EXPECT_EQ(second.GetOpenFailure(), "");
    EXPECT_EQ(rival.GetOpenFailure(), "it is in use");

    fDevice.Unplug();
    PollUntil(kNoTarrowState);
    fDevice.Plug();
    rival.PollConnection();
    EXPECT_EQ(rival.GetConnectionState(), kUnverifiedTarrowState);
}

TEST_F(Connection, AWaitingReadEndsByDataByRequestOrByTheDeviceGoing) {
    Connect();
    EXPECT_EQ(fConnection.Read(64, fBuffer.data(), 20), -1);

    std::atomic<bool> wanted;
    const auto resultAfter = [&](const std::function<void()>& event) {
        wanted = true;
        auto read = std::async(std::launch::async, [&] { return fConnection.ReadWhile(64, fBuffer.data(), wanted); });
        EXPECT_EQ(read.wait_for(600ms), std::future_status::timeout);
        event();
        return read.get();
    };
    EXPECT_EQ(resultAfter([&] { wanted = false; }), -1);
    EXPECT_EQ(resultAfter([&] { fDevice.SendPacket(Bytes(64)); }), 0);
    EXPECT_EQ(resultAfter([&] { Replug(); }), -1);
    EXPECT_NO_THROW(fConnection.TestTarrowConnection());
}

}  // namespace
}  // namespace velmor
